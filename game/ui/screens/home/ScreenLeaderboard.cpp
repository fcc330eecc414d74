/*
 * Shows one page of ranks at a time for the chosen time span. Init and the tab handlers lead to
 * SelectScope, which empties the screen, numbers the request and gives the loader a callback; the
 * callback passes the page to Show, which builds the rows and fills the player's panel. The shared
 * _request counter ties these together: SelectScope and OnClose raise it, and an answer carrying
 * an older number is ignored. The status label reports loading, failure and an empty list in turn.
 */
#include "game/ui/screens/home/ScreenLeaderboard.h"

#include "engine/core/GameObject.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/framework/ScreenBinder.h"

namespace Common::BaseLogic::UISystem::MenuScreen {

namespace {
using Rows = ScreenListRows;
std::string Text(const std::string& key) { return Rows::Text(key); }


// Ranks start at 1, so 12 gives "12", while 0 or the default of -1 gives a dash.
std::string RankText(int32_t rank) { return rank > 0 ? std::to_string(rank) : "-"; }

// These colours stand in when the template's own value does not have exactly four components.
const Engine::Color kPink{0.96f, 0.45f, 0.58f, 1.0f};
const Engine::Color kSoft{0.96f, 0.93f, 0.98f, 1.0f};
const Engine::Color kPurple{0.42f, 0.3f, 0.56f, 1.0f};
const Engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

void ScreenLeaderboard::BindTemplate(ScreenBinder& binder) {
    GUIScreen::BindTemplate(binder);
    binder.BindOptional("closeButton", _closeButton);
    binder.BindOptional("achievementsButton", _achievementsButton);
    binder.BindOptional("accountButton", _accountButton);
    binder.Bind("todayTab", _todayTab);
    binder.Bind("weekTab", _weekTab);
    binder.Bind("allTimeTab", _allTimeTab);
    binder.Bind("content", _content);
    binder.BindOptional("statusText", _statusText);
    binder.BindOptional("playerPanel", _playerPanel);
    binder.BindOptional("playerRankText", _playerRankText);
    binder.BindOptional("playerName", _playerName);
    binder.BindOptional("playerScore", _playerScore);
    binder.Value("keyEmpty", _keyEmpty);
    binder.Value("keyFailed", _keyFailed);
    binder.Value("keyLoading", _keyLoading);
    binder.Value("visibleRows", _visibleRows);
    binder.Value("selectedTabColor", _selectedTabColor);
    binder.Value("tabColor", _tabColor);
    binder.Value("selectedTabTextColor", _selectedTabTextColor);
    binder.Value("tabTextColor", _tabTextColor);
    binder.Value("playerRowColor", _playerRowColor);
    binder.Value("rowColor", _rowColor);
    binder.Value("playerTextColor", _playerTextColor);
    binder.Value("rowTextColor", _rowTextColor);
    _rows.BindTemplate(binder, "ScreenLeaderboard");
    _buttons.Clear();
    _buttons.Bind(*this, _closeButton.Get(), &ScreenLeaderboard::OnClose);
    _buttons.Bind(*this, _achievementsButton.Get(), &ScreenLeaderboard::OnAchievements);
    _buttons.Bind(*this, _accountButton.Get(), &ScreenLeaderboard::OnAccount);
    _buttons.Bind(*this, _todayTab.Get(), &ScreenLeaderboard::OnToday);
    _buttons.Bind(*this, _weekTab.Get(), &ScreenLeaderboard::OnWeek);
    _buttons.Bind(*this, _allTimeTab.Get(), &ScreenLeaderboard::OnAllTime);
}

void ScreenLeaderboard::Init(Actions actions, GameServices::TimeScope scope) {
    _actions = std::move(actions);
    SelectScope(scope);
}

void ScreenLeaderboard::Tab(GameServices::TimeScope scope) {
    PlayClick();
    SelectScope(scope);
}

// Everything of the previous span is cleared before the load starts, so old rows never stand under
// the newly selected tab.
void ScreenLeaderboard::SelectScope(GameServices::TimeScope scope) {
    _scope = scope;
    PaintTabs();
    _page.reset();
    _rows.Clear();
    if (_playerPanel) _playerPanel->SetActive(false);
    // If Today is request 1 and Week is request 2, the answer to 1 arrives with 1 != 2 and is
    // dropped. The number rises even when no loader is set, so that older answers are void in that
    // case as well.
    const uint64_t request = ++_request;
    if (!_actions.load) {
        _loading = false;
        SetStatus(_keyFailed);
        return;
    }
    // Set before the loader is called, because a loader may answer at once; set afterwards, the
    // flag would overwrite the false that Show has just stored.
    _loading = true;
    SetStatus(_keyLoading);
    // The answer can outlive the screen, so the callback checks a handle before it reads the
    // request number.
    const Engine::Handle<ScreenLeaderboard> self(this);
    _actions.load(scope, [self, request](std::optional<Page> page) {
        // The screen may be gone, or showing another tab by now.
        if (!self || self->_request != request) return;
        self->Show(std::move(page));
    });
}

// Repaints all three tabs from _scope, so the one selected before returns to the plain colours
// without being remembered.
void ScreenLeaderboard::PaintTabs() {
    const std::pair<Engine::Button*, GameServices::TimeScope> tabs[] = {
        {_todayTab.Get(), GameServices::TimeScope::Today}, {_weekTab.Get(), GameServices::TimeScope::Week}, {_allTimeTab.Get(), GameServices::TimeScope::AllTime}};
    for (const auto& [tab, scope] : tabs) {
        if (!tab) continue;
        const bool selected = scope == _scope;
        if (auto* image = tab->Owner().GetComponent<Engine::Image>())
            image->SetColor(selected ? ScreenListRows::ColorOf(_selectedTabColor, kPink) : ScreenListRows::ColorOf(_tabColor, kSoft));
        // Only direct children are looked at; a label nested deeper in the tab keeps its colour.
        for (size_t i = 0; i < tab->Owner().ChildCount(); ++i)
            if (auto* text = tab->Owner().Child(i)->GetComponent<Engine::Label>())
                text->SetColor(selected ? ScreenListRows::ColorOf(_selectedTabTextColor, kWhite) : ScreenListRows::ColorOf(_tabTextColor, kPurple));
    }
}

void ScreenLeaderboard::SetStatus(const std::string& key) {
    Engine::Label* status = _statusText.Get();
    if (!status) return;
    // An empty key hides the label, which is how Show clears the loading text once rows are there.
    status->Owner().SetActive(!key.empty());
    if (!key.empty()) status->SetText(Text(key));
}

void ScreenLeaderboard::Show(std::optional<Page> page) {
    _loading = false;
    _page = std::move(page);
    // No page means that the load failed, which differs from a page without rows. SelectScope has
    // already removed the old rows, so only the message is needed.
    if (!_page) {
        SetStatus(_keyFailed);
        return;
    }
    // The limit is raised to 0 before the cast, because -1 as a size_t would be a huge count. With
    // a limit of 8, a page of 20 rows shows 8 and a page of 3 shows 3.
    const size_t count = std::min(_page->rows.size(), static_cast<size_t>(std::max(_visibleRows, 0)));
    SetStatus(count == 0 ? _keyEmpty : std::string());
    bool playerListed = false;
    if (_content) {
        const std::vector<Engine::GameObject*> rows = _rows.Fill(*_content.Get(), count);
        // Fill may build fewer rows than asked for, so the loop follows what it returned. The
        // player counts as listed only if their row was really built.
        for (size_t i = 0; i < rows.size(); ++i) {
            const Row& data = _page->rows[i];
            playerListed = playerListed || data.isPlayer;
            const Engine::Color text = data.isPlayer ? ScreenListRows::ColorOf(_playerTextColor, kWhite) : ScreenListRows::ColorOf(_rowTextColor, kPurple);
            if (auto* background = rows[i]->GetComponent<Engine::Image>())
                background->SetColor(data.isPlayer ? ScreenListRows::ColorOf(_playerRowColor, kPink) : ScreenListRows::ColorOf(_rowColor, kWhite));
            for (const auto& [part, value] : {std::pair<const char*, std::string>{"rankText", RankText(data.rank)},
                                              {"nameText", data.name},
                                              {"scoreText", std::to_string(data.value)}})
                if (auto* label = Rows::Part<Engine::Label>(*rows[i], part)) {
                    label->SetText(value);
                    // The player's rank takes the row's colour instead of the text colour, because
                    // its bubble turns white below and the default white text would vanish on it.
                    label->SetColor(std::string(part) == "rankText" && data.isPlayer ? ScreenListRows::ColorOf(_playerRowColor, kPink) : text);
                }
            if (data.isPlayer)
                if (auto* bubble = Rows::Part<Engine::Image>(*rows[i], "rankBubble")) bubble->SetColor(kWhite);
        }
    }
    // The player's own row stays in sight below the list when the top rows leave it out.
    if (_playerPanel) _playerPanel->SetActive(_page->player.has_value() && !playerListed);
    // The texts are filled even when the panel is hidden; the line above alone decides whether it
    // is seen.
    if (_page->player) {
        if (Engine::Label* rank = _playerRankText.Get()) rank->SetText(RankText(_page->player->rank));
        if (Engine::Label* name = _playerName.Get()) name->SetText(_page->player->name);
        if (Engine::Label* score = _playerScore.Get()) score->SetText(std::to_string(_page->player->value));
    }
}

void ScreenLeaderboard::OnClose() {
    PlayClick();
    ++_request;  // an answer still on its way changes nothing
    // With a controller awake the hiding goes through it; a screen used without one hides itself.
    if (GUIController::IsAwake()) GUIController::Instance().HideScreen(*this);
    else Hide();
}

void ScreenLeaderboard::OnAchievements() {
    PlayClick();
    // A copy runs, so the action may call Init and replace _actions without destroying the
    // function being executed.
    if (std::function<void()> open = _actions.onOpenAchievements) open();
}

void ScreenLeaderboard::OnAccount() {
    PlayClick();
    if (std::function<void()> open = _actions.onOpenAccount) open();
}

}  // namespace Common::BaseLogic::UISystem::MenuScreen
