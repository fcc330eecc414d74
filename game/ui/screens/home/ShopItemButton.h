#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Engine {
class Texture;
}

namespace Common::BaseLogic::UISystem::GameScreen::GUIElements {

// What the shop's wallpaper and avatar buttons share: a picture in a frame, a selection marker,
// a lock badge, the locked look (grey picture, lock shown) and the roulette's two effects. The
// parts are found below the button's object by name when it wakes: "selectButton" (a Button),
// the picture (PictureNodeName of the subclass, an Image), "selectImage" and "lockTransform".
// The effects' tweens and waits belong to the button: they end with it.
class ShopItemButton : public Engine::Component {
public:
    static constexpr float LockedTint = 0.45f;

    void SetButtonClickAudioClip(std::string clip) { _buttonClickAudioClip = std::move(clip); }
    // Finds the parts (also done when the button wakes); after it the parts may be renamed.
    void BindParts();
    Engine::Button* SelectButton() const { return _selectButton.Get(); }
    bool IsMarked() const;
    bool IsLockShown() const;
    Engine::Color PictureColor() const;

    // A roulette step: a squeeze of the button and its lock, the marker for `durationSec` of game
    // time, then the marker goes.
    Engine::Task<void> PlayRandomSelectEffect(double durationSec);
    // The roulette's end on the won button: the marker, the lock opening, a squeeze and an
    // elastic return while the picture brightens (1 s).
    Engine::Task<void> PlayUnlockEffect();
    static constexpr double UnlockEffectSec = 1.0;

protected:
    void Awake() override { BindParts(); }
    virtual const char* PictureNodeName() const = 0;
    void SetPicture(std::shared_ptr<Engine::Texture> picture);
    // Lock badge shown exactly when locked; the picture white when available, grey when not.
    void ShowLocked(bool locked);
    void SetMarked(bool marked);
    void PlayClick() const;

    Engine::Handle<Engine::Button> _selectButton;
    Engine::Handle<Engine::Image> _picture;
    Engine::Handle<Engine::GameObject> _selectImage;
    Engine::Handle<Engine::GameObject> _lockTransform;
    std::string _buttonClickAudioClip = "click";

private:
    void StopTweens();
    bool _bound = false;
};

}  // namespace Common::BaseLogic::UISystem::GameScreen::GUIElements
