/*
 * Eases a label towards the player's money. Init seeds the shown value and registers for changes,
 * OnMoneyChange only moves the target, and UpdateMoney steps towards it and rewrites the label
 * when the step reports a change.
 */
#include "game/ui/framework/MoneyViewer.h"

#include <stdexcept>

#include "game/data/DataManager.h"
#include "game/util/ShortNumberText.h"

namespace Common::BaseLogic::UISystem::GameScreen::GUIElements {

using Common::BaseLogic::Managers::DataSystem::DataManager;

MoneyViewer::~MoneyViewer() { Release(); }

// Null is accepted and leaves the viewer without a label. The type is checked before the handle is
// assigned, so a throw keeps the previous label.
void MoneyViewer::SetMoneyText(Engine::Component* text) {
    if (text && !dynamic_cast<QTools::ITextTarget*>(text))
        throw std::logic_error("MoneyViewer: the text component is no ITextTarget; give it a label");
    _moneyText = Engine::Handle<Engine::Component>(text);
}

QTools::ITextTarget* MoneyViewer::MoneyText() const { return dynamic_cast<QTools::ITextTarget*>(_moneyText.Get()); }

void MoneyViewer::Init() {
    DataManager& data = DataManager::Instance();
    _smoothIntChanger.Init(data.Money());
    ShowValue();
    data.AddMoneyListener(this);
    _registered = true;
}

void MoneyViewer::OnMoneyChange(int64_t newMoney, int64_t oldMoney) {
    _smoothIntChanger.SetNewValue(newMoney);
}

void MoneyViewer::UpdateMoney() {
    if (_smoothIntChanger.UpdateValue()) ShowValue();
}

// The flag makes a second call do nothing, so the destructor may follow an explicit Release.
void MoneyViewer::Release() {
    if (!_registered) return;
    _registered = false;
    if (DataManager::IsAwake()) DataManager::Instance().RemoveMoneyListener(this);
}

void MoneyViewer::ShowValue() {
    if (QTools::ITextTarget* text = MoneyText()) text->SetText(ShortNumberText::Format(_smoothIntChanger.CurValue()));
}

}  // namespace Common::BaseLogic::UISystem::GameScreen::GUIElements
