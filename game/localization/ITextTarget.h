#pragma once
#include "engine/ui/ITextTarget.h"

namespace QTools {

// What the localization components write to: a label on a UI object. The engine's Label
// implements it (a plain label answers false to IsRichText, a rich-text label true); a component
// that implements it is found on its object by type. It is the engine's interface, so that the
// engine's labels can be targets without the engine knowing about localization.
using ITextTarget = Engine::ITextTarget;

}  // namespace QTools
