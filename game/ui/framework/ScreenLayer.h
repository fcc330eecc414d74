#pragma once
#include <cstdint>

namespace Common::BaseLogic::UISystem {

// Drawing layer of a screen; a higher layer is drawn above a lower one.
enum class ScreenLayer : int32_t { None = 0, Bottom = 1, Main = 2, Top = 3, Popup = 4, Message = 5 };

}  // namespace Common::BaseLogic::UISystem
