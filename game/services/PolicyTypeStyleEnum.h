/*
 * Selects the consent window style that PolicyManager::ChooseStyle looks for first.
 */
#pragma once
#include <cstdint>

namespace PolicyPopup {

enum class PolicyTypeStyleEnum : int32_t { Dark = 0, Light = 1 };

}  // namespace PolicyPopup
