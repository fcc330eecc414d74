#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/IScoreListener.h"
#include "game/localization/ITextTarget.h"
#include "game/util/SmoothInt64Changer.h"

namespace Common::BaseLogic::UISystem::GameScreen::GUIElements {

// Mirrors the player's total score on a label in the short notation, catching up a fifth of the gap
// per frame. A plain object owned by its screen, which calls Init once, UpdateRate every frame and
// Release when it goes away. The label is any component that is an ITextTarget (may be absent).
class RateViewer : public Interface::IScoreListener {
public:
    RateViewer() = default;
    explicit RateViewer(Engine::Component* text) { SetRateText(text); }
    ~RateViewer() override;
    RateViewer(const RateViewer&) = delete;
    RateViewer& operator=(const RateViewer&) = delete;

    // Throws std::logic_error when the component is no ITextTarget.
    void SetRateText(Engine::Component* text);
    QTools::ITextTarget* RateText() const;
    // Jump to each new score instead of easing towards it.
    void SetFast(bool isFast) { _isFast = isFast; }

    void Init();
    void OnScoreChange(int64_t newScore, int64_t oldScore) override;
    void UpdateRate();
    // Unregisters, but only while the data manager still exists (never creates one in teardown).
    void Release();

    int64_t ShownValue() const { return _smoothIntChanger.CurValue(); }

private:
    void ShowValue();

    Engine::Handle<Engine::Component> _rateText;
    SmoothInt64Changer _smoothIntChanger;
    bool _registered = false;
    bool _isFast = false;
};

}  // namespace Common::BaseLogic::UISystem::GameScreen::GUIElements
