#pragma once
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Label.h"
#include "game/services/AchievementData.h"
#include "game/ui/framework/GUIScreen.h"
#include "game/ui/screens/ButtonBindings.h"
#include "game/ui/screens/home/ScreenListRows.h"

namespace Common::BaseLogic::UISystem::MenuScreen {

// The games service's achievements list, drawn in the game's style: one row per achievement in
// table order with its icon, title and description, earned ones marked, the others with their
// progress (value of limit and a bar).
class ScreenAchievements : public GUIScreen {
public:
    static constexpr const char* Address = "ScreenAchievements";

    void Init(const std::vector<GameServices::AchievementData>& table);
    void OnClose();
    size_t RowCount() const { return _rowCount; }

    void BackButton() override { OnClose(); }
    void BindTemplate(ScreenBinder& binder) override;

private:
    void FillRow(Engine::GameObject& row, const GameServices::AchievementData& data) const;

    Engine::Handle<Engine::Button> _closeButton;
    Engine::Handle<Engine::Label> _countText;
    Engine::Handle<Engine::GameObject> _content;
    std::string _keyCount = "achievements_count";
    std::vector<float> _earnedColor;
    std::vector<float> _lockedColor;
    ScreenListRows _rows;
    size_t _rowCount = 0;
    ButtonBindings _buttons;
};

}  // namespace Common::BaseLogic::UISystem::MenuScreen
