#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/board/ColorData.h"

namespace Engine {
class AudioClip;
class MeshRenderer;
}  // namespace Engine

namespace Common::GameLogic::DefaultMode::ObjectSystem {

class BubbleItem;

// The board: owns the bubbles of both faces and reports every press the player makes to the
// game. In Free mode the faces are two-sided: the up face (bubbles at local y >= 0) starts pressed
// in, and pressing a bubble pushes its twin, directly behind it along the bubble's down
// direction, back out. The mode is the game manager's current mode (Classic when none is awake).
class FidgetModel : public Engine::Component {
public:
    using GetPopAction = std::function<void(Engine::Vector3 worldPosition, Engine::Color color, bool isFreeMode)>;

    // How far behind a pressed bubble its twin is looked for.
    static constexpr float TwinRayLength = 2.0f;
    static constexpr const char* BubbleLayerName = "FidgetItem";

    bool TakesUpdates() const override { return false; }

    // Classic passes restore time -1 and false, Free its board's restore time and true.
    void Init(float restoreTime, bool isFreeMode, GetPopAction onGetPopAction);
    int CountFidget() const { return static_cast<int>(_bubblesItem.size()); }

    void SetColor(const LevelSystem::ColorData& mainColorData, const LevelSystem::ColorData& secondColorData,
                  const LevelSystem::ColorData& colorBurstData);
    void SetColor();
    // Free mode: refills the face turned away from the main camera (nothing in Classic, or when the
    // board is seen edge-on or there is no camera).
    void RestoreBubbles();

    GetPopAction OnGetPopAction;

    // Set by the board template.
    void SetBubbles(std::vector<BubbleItem*> bubbles);
    void SetBodyRenderer(Engine::MeshRenderer* renderer);
    void SetButtonClickAudioClip(std::shared_ptr<const Engine::AudioClip> clip) { _buttonClickAudioClip = std::move(clip); }

    // Bubbles that are gone (destroyed on their own) read as null.
    std::vector<BubbleItem*> Bubbles() const;
    std::vector<BubbleItem*> BottomSide() const;
    std::vector<BubbleItem*> UpSide() const;
    bool IsInited() const { return _inited; }
    bool IsFreeMode() const { return _isFreeMode; }
    Engine::MeshRenderer* BodyRenderer() const;

private:
    static bool IsCurrentModeFree();
    void OnBubblePop(BubbleItem& bubble);

    std::vector<Engine::Handle<BubbleItem>> _bubblesItem;
    Engine::Handle<Engine::MeshRenderer> _meshRenderer;
    std::shared_ptr<const Engine::AudioClip> _buttonClickAudioClip;
    std::vector<Engine::Handle<BubbleItem>> _bottomSide;
    std::vector<Engine::Handle<BubbleItem>> _upSide;
    bool _inited = false;
    bool _isFreeMode = false;
};

}  // namespace Common::GameLogic::DefaultMode::ObjectSystem
