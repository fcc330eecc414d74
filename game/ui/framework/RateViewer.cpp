/*
 * Eases a label towards the player's score, or jumps to it in fast mode. Init seeds the shown
 * value and registers for changes; after that OnScoreChange sets the target and UpdateRate steps
 * towards it, rewriting the label when the step reports a change.
 */
#include "game/ui/framework/RateViewer.h"

#include <stdexcept>

#include "game/data/DataManager.h"
#include "game/util/ShortNumberText.h"

namespace Common::BaseLogic::UISystem::GameScreen::GUIElements {

using Common::BaseLogic::Managers::DataSystem::DataManager;

RateViewer::~RateViewer() { Release(); }

void RateViewer::SetRateText(Engine::Component* text) {
    if (text && !dynamic_cast<QTools::ITextTarget*>(text))
        throw std::logic_error("RateViewer: the text component is no ITextTarget; give it a label");
    // Reached only with null or a valid text target, so a throw above keeps the previous label.
    _rateText = Engine::Handle<Engine::Component>(text);
}

QTools::ITextTarget* RateViewer::RateText() const { return dynamic_cast<QTools::ITextTarget*>(_rateText.Get()); }

void RateViewer::Init() {
    DataManager& data = DataManager::Instance();
    _smoothIntChanger.Init(data.Score());
    ShowValue();
    data.AddScoreListener(this);
    _registered = true;
}

void RateViewer::OnScoreChange(int64_t newScore, int64_t oldScore) {
    // Restarts the changer at the new score and writes the label at once, without waiting for
    // UpdateRate. The mode is read only here, so switching it on does not cut short an easing
    // already under way.
    if (_isFast) {
        _smoothIntChanger.Init(newScore);
        ShowValue();
        return;
    }
    _smoothIntChanger.SetNewValue(newScore);
}

void RateViewer::UpdateRate() {
    if (_smoothIntChanger.UpdateValue()) ShowValue();
}

void RateViewer::Release() {
    if (!_registered) return;
    // Cleared so that the destructor's call after an explicit Release does nothing.
    _registered = false;
    if (DataManager::IsAwake()) DataManager::Instance().RemoveScoreListener(this);
}

void RateViewer::ShowValue() {
    if (QTools::ITextTarget* text = RateText()) text->SetText(ShortNumberText::Format(_smoothIntChanger.CurValue()));
}

}  // namespace Common::BaseLogic::UISystem::GameScreen::GUIElements
