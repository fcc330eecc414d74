#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/screens/home/PolicyViewStyle.h"

namespace PolicyPopup {

// One layout of the consent window (the view holds a landscape and a portrait one). Its parts are
// the nodes "windowImage", "headerText", "mainText", "okText" and "okButton" under its object;
// a missing part is left out.
class PolicyWindow : public Engine::Component {
public:
    // Finds the parts under this object.
    void BindParts();
    // Applies a style to the parts that exist.
    void SetStyle(const PolicyViewStyle& style);

    Engine::Handle<Engine::Image> windowImage;
    Engine::Handle<Engine::Label> headerText;
    Engine::Handle<Engine::Label> mainText;
    Engine::Handle<Engine::Label> okText;
    Engine::Handle<Engine::Button> okButton;
};

}  // namespace PolicyPopup
