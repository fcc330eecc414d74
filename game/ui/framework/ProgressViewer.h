#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "game/core/IProgressListener.h"
#include "game/util/SmoothFloatChanger.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class Slider;
}  // namespace Engine

namespace Common::BaseLogic::UISystem::GameScreen::GUIElements {

class PartProgressUI;

// Mirrors a level's progress on a bar (0..1), closing a fifteenth of the gap per frame, with one
// marker per segment in a container over the bar. A plain object owned by its screen, which
// registers the listener Init returns, calls UpdateProgress every frame and unregisters
// OnDestroyProgress's result. Every part may be absent: the bar, the marker container (no markers
// then), the glow shown while the bar moves and the red overlay flashed on damage.
//
// Markers are copies of a template (a Prefab whose copy carries a PartProgressUI); marker i of n
// is anchored at (i + 1) / n along the container's width, so each marks the end of its segment
// and the last one, at the bar's end, is not drawn.
class ProgressViewer : public Interface::IProgressListener {
public:
    static constexpr float GlowOnSec = 0.1f;
    static constexpr float GlowOffSec = 1.0f;
    static constexpr float FlashStepSec = 0.15f;

    ProgressViewer() = default;
    ProgressViewer(const ProgressViewer&) = delete;
    ProgressViewer& operator=(const ProgressViewer&) = delete;

    void SetProgressSlider(Engine::Slider* progressSlider);
    // The template is checked when markers are made.
    void SetPartTemplate(Engine::Prefab partTemplate) { _partTemplate = std::move(partTemplate); }
    // Throws std::logic_error when the container is no UI object.
    void SetContent(Engine::GameObject* content);
    void SetEffectTransform(Engine::CanvasGroup* effectTransform);
    void SetRedCanvasGroup(Engine::CanvasGroup* redCanvasGroup);

    Interface::IProgressListener* Init(float startValue);
    // Replaces the markers with countParts new ones (a negative count logs and makes none).
    // Throws std::logic_error when countParts > 0 and the template is empty or its copy has no
    // PartProgressUI.
    void InitPart(int32_t countParts);
    void UpdateProgress();
    Interface::IProgressListener* OnDestroyProgress() { return this; }

    void OnProgressChange(float newProgress, int32_t currentPart) override;
    void DamageEffect() override;

    float ShownProgress() const { return _smoothFloatChanger.CurValue(); }
    int32_t CurrentPart() const { return _currentPart; }
    bool IsEffectActive() const { return _isActivateEffect; }
    // The live markers, in order.
    std::vector<PartProgressUI*> Parts() const;

private:
    void SetEffect(bool isActive);
    void ClearParts();

    Engine::Handle<Engine::Slider> _progressSlider;
    Engine::Prefab _partTemplate;
    Engine::Handle<Engine::GameObject> _content;
    Engine::Handle<Engine::CanvasGroup> _effectTransform;
    Engine::Handle<Engine::CanvasGroup> _redCanvasGroup;
    SmoothFloatChanger _smoothFloatChanger;
    std::vector<Engine::Handle<PartProgressUI>> _countParts;
    int32_t _currentPart = 0;
    bool _isActivateEffect = false;
};

}  // namespace Common::BaseLogic::UISystem::GameScreen::GUIElements
