#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace Engine

namespace Platform {

class HouseAdNetwork;

// What the house network draws: its banner in the bottom zone and the full-screen ad above every
// screen of the game (its own canvas, kept across scene loads). It ticks the network on real
// time, so ads load and play while the game stands still under them. The full-screen layer takes
// every touch while shown; its one way out is the close button, which ends the ad as the network
// says (skipped or watched).
class HouseAdOverlay : public Engine::Component {
public:
    // Above the game's screens and its toast.
    static constexpr int SortingOrder = 3000;
    static constexpr int BoardBubbles = 12;

    void Build(HouseAdNetwork& network);
    // The network is going away: the overlay stops ticking it and hides.
    void Detach();
    void OnShowStarted();
    void OnShowEnded();
    float CanvasHeight() const;

    void Update() override;

private:
    Engine::GameObject* AddCard(Engine::GameObject& parent);
    void AddBanner(Engine::GameObject& root);
    void ShowPromo(int promoIndex, bool rewarded);
    void AnimateBoard(double elapsedSec, double durationSec, bool rewarded);
    void SyncBanner();
    void SetText(Engine::Handle<Engine::Label>& label, const std::string& text);
    void OnCloseClicked();

    HouseAdNetwork* _network = nullptr;
    Engine::Handle<Engine::GameObject> _fullScreen;
    Engine::Handle<Engine::GameObject> _banner;
    Engine::Handle<Engine::GameObject> _closeButton;
    Engine::Handle<Engine::GameObject> _closeCountdown;
    Engine::Handle<Engine::GameObject> _progressTrack;
    Engine::Handle<Engine::GameObject> _progressFill;
    Engine::Handle<Engine::Label> _closeCountdownText;
    Engine::Handle<Engine::Label> _title;
    Engine::Handle<Engine::Label> _body;
    Engine::Handle<Engine::Label> _action;
    Engine::Handle<Engine::Label> _status;
    std::vector<Engine::Handle<Engine::Image>> _bubbles;
    int _shownSecond = -1;
    bool _wasBannerVisible = false;
};

}  // namespace Platform
