/*
 * Layout choice that PolicyManager passes to its consent window's Init.
 */
#pragma once
#include <cstdint>

namespace PolicyPopup {

enum class PolicyViewOrientation : int32_t { Landscape = 0, Portrait = 1 };

}  // namespace PolicyPopup
