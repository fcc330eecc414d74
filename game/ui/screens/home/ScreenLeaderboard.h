#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/services/ILeaderboard.h"
#include "game/ui/framework/GUIScreen.h"
#include "game/ui/screens/ButtonBindings.h"
#include "game/ui/screens/home/ScreenListRows.h"

namespace Common::BaseLogic::UISystem::MenuScreen {

// The games service's leaderboard, drawn in the game's style: tabs for today, this week and all
// time, the top rows of the chosen span with the player's row highlighted, and the player's own
// rank and score pinned below (also when they are not among the top rows). Only the answer to
// the latest tab asked for is shown: an earlier tab's answer that comes late is dropped.
class ScreenLeaderboard : public GUIScreen {
public:
    static constexpr const char* Address = "ScreenLeaderboard";

    struct Row {
        int32_t rank = -1;
        std::string name;
        int64_t value = 0;
        bool isPlayer = false;
    };
    // The rows of a span and the player's row (absent without a score); none: it could not load.
    struct Page {
        std::vector<Row> rows;
        std::optional<Row> player;
    };
    using Loader = std::function<void(GameServices::TimeScope, std::function<void(std::optional<Page>)>)>;
    struct Actions {
        Loader load;
        std::function<void()> onOpenAchievements;
        std::function<void()> onOpenAccount;
    };

    // Stores the actions and loads `scope`.
    void Init(Actions actions, GameServices::TimeScope scope = GameServices::TimeScope::AllTime);
    void SelectScope(GameServices::TimeScope scope);

    void OnToday() { Tab(GameServices::TimeScope::Today); }
    void OnWeek() { Tab(GameServices::TimeScope::Week); }
    void OnAllTime() { Tab(GameServices::TimeScope::AllTime); }
    void OnClose();
    void OnAchievements();
    void OnAccount();

    GameServices::TimeScope Scope() const { return _scope; }
    const std::optional<Page>& ShownPage() const { return _page; }
    bool IsLoading() const { return _loading; }

    void BackButton() override { OnClose(); }
    void BindTemplate(ScreenBinder& binder) override;

private:
    void Tab(GameServices::TimeScope scope);
    void Show(std::optional<Page> page);
    void PaintTabs();
    void SetStatus(const std::string& key);

    Engine::Handle<Engine::Button> _closeButton;
    Engine::Handle<Engine::Button> _achievementsButton;
    Engine::Handle<Engine::Button> _accountButton;
    Engine::Handle<Engine::Button> _todayTab;
    Engine::Handle<Engine::Button> _weekTab;
    Engine::Handle<Engine::Button> _allTimeTab;
    Engine::Handle<Engine::GameObject> _content;
    Engine::Handle<Engine::Label> _statusText;
    Engine::Handle<Engine::GameObject> _playerPanel;
    Engine::Handle<Engine::Label> _playerRankText;
    Engine::Handle<Engine::Label> _playerName;
    Engine::Handle<Engine::Label> _playerScore;
    std::string _keyEmpty = "leaderboard_empty";
    std::string _keyFailed = "leaderboard_failed";
    std::string _keyLoading = "leaderboard_loading";
    int32_t _visibleRows = 8;
    std::vector<float> _selectedTabColor, _tabColor, _selectedTabTextColor, _tabTextColor;
    std::vector<float> _playerRowColor, _rowColor, _playerTextColor, _rowTextColor;
    ScreenListRows _rows;
    ButtonBindings _buttons;

    Actions _actions;
    GameServices::TimeScope _scope = GameServices::TimeScope::AllTime;
    uint64_t _request = 0;  // the latest load asked for; answers to earlier ones are dropped
    bool _loading = false;
    std::optional<Page> _page;
};

}  // namespace Common::BaseLogic::UISystem::MenuScreen
