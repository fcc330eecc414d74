#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/IMoneyListener.h"
#include "game/localization/ITextTarget.h"
#include "game/util/SmoothInt64Changer.h"

namespace Common::BaseLogic::UISystem::GameScreen::GUIElements {

// Mirrors the player's coins on a label in the short notation, catching up a fifth of the gap
// per frame. A plain object owned by the top bar, which calls Init once, UpdateMoney every frame and
// Release when it goes away. The label is any component that is an ITextTarget (may be absent).
class MoneyViewer : public Interface::IMoneyListener {
public:
    MoneyViewer() = default;
    explicit MoneyViewer(Engine::Component* text) { SetMoneyText(text); }
    ~MoneyViewer() override;
    MoneyViewer(const MoneyViewer&) = delete;
    MoneyViewer& operator=(const MoneyViewer&) = delete;

    // Throws std::logic_error when the component is no ITextTarget.
    void SetMoneyText(Engine::Component* text);
    QTools::ITextTarget* MoneyText() const;

    void Init();
    void OnMoneyChange(int64_t newMoney, int64_t oldMoney) override;
    void UpdateMoney();
    // Unregisters, but only while the data manager still exists (never creates one in teardown).
    void Release();

    int64_t ShownValue() const { return _smoothIntChanger.CurValue(); }

private:
    void ShowValue();

    Engine::Handle<Engine::Component> _moneyText;
    SmoothInt64Changer _smoothIntChanger;
    bool _registered = false;
};

}  // namespace Common::BaseLogic::UISystem::GameScreen::GUIElements
