/*
 * Plays an online games service from memory and one JSON file. Requests that take a callback are
 * noted by Record, decided and applied at once, and answered through _answers, so IsAuthenticated
 * or Standings can show a change before the caller hears of it; only a sign-in that prompts waits
 * for the player first. Changes are saved through Store, which rewrites the whole file, and the
 * constructor reads it back with Load. Scores are kept as an all-time best and a best per day,
 * from which Standings builds each time span and places the player among the rivals.
 */
#include "platform/games/LocalGamesService.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/AtomicFile.h"
#include "engine/time/WallClock.h"

namespace Platform {

namespace {

using Json = nlohmann::json;

constexpr size_t kKeptRequests = 64;
constexpr size_t kMaxNameBytes = 40;

LocalGamesService& Fallback() {
    static LocalGamesService service;
    return service;
}
IGamesPlatform*& Installed() {
    static IGamesPlatform* service = nullptr;
    return service;
}

// Without a runtime the date is fixed, so such runs see a single, unchanging day.
Engine::DateTime RuntimeNow() {
    return Engine::Runtime::HasCurrent() ? Engine::Runtime::Current().Wall().LocalNow() : Engine::DateTime::FromParts(2026, 1, 1);
}

// A name as the player may keep it: trimmed, control characters dropped, at most kMaxNameBytes
// bytes without splitting a character.
std::string CleanName(const std::string& name) {
    std::string clean;
    for (unsigned char c : name)
        if (c >= 0x20 && c != 0x7F) clean.push_back(static_cast<char>(c));
    const size_t first = clean.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    clean = clean.substr(first, clean.find_last_not_of(' ') - first + 1);
    // UTF-8 continuation bytes look like 10xxxxxx, so the cut steps back until it stands on the
    // start of a character. With a two-byte character at bytes 39 and 40, the cut moves from 40 to
    // 39 and the character is dropped whole.
    if (clean.size() > kMaxNameBytes) {
        size_t cut = kMaxNameBytes;
        while (cut > 0 && (static_cast<unsigned char>(clean[cut]) & 0xC0) == 0x80) --cut;
        clean.resize(cut);
    }
    return clean;
}

}  // namespace

IGamesPlatform& IGamesPlatform::Current() {
    IGamesPlatform* service = Installed();
    return service ? *service : Fallback();
}

void IGamesPlatform::Install(IGamesPlatform* service) { Installed() = service; }

LocalGamesService::LocalGamesService(std::string filePath, std::function<Engine::DateTime()> now)
    : _filePath(std::move(filePath)), _now(now ? std::move(now) : std::function<Engine::DateTime()>(RuntimeNow)) {
    // Needs _filePath and _now already set, because Load hashes both into a new player's id.
    Load();
}

// Keeps the newest kKeptRequests entries, while the numbering runs on: the 65th request pushes out
// number 1 and leaves 2 to 65.
void LocalGamesService::Record(const std::string& kind, const std::string& id, double value) {
    if (_requests.size() == kKeptRequests) _requests.erase(_requests.begin());
    _requests.push_back({kind, id, value, ++_requestCount});
}

// The draw counter changes the seed on each call, so asking again under the same player id does
// not repeat the seed.
std::string LocalGamesService::MakeUpName() {
    return LocalRivals::MakeUpName(std::hash<std::string>{}(_playerId) ^ (++_nameDraws * 0x9E3779B97F4A7C15ull));
}

// An empty `name` keeps the name already held, and one is made up only when there is none. Signing
// in also lifts the block that SignOut puts on silent sign-ins.
void LocalGamesService::SignIn(const std::string& name) {
    _signedIn = true;
    _signedOut = false;
    if (!name.empty()) _playerName = name;
    if (_playerName.empty()) _playerName = MakeUpName();
    Store();
}

void LocalGamesService::Authenticate(bool silent, std::function<void(bool)> onDone) {
    Record("signin", silent ? "silent" : "interactive", 0);
    // Shared by every outcome below and copied into the prompt's callback, so the delay after a
    // prompt counts from when the player answers, not from the request.
    auto answer = [this, onDone = std::move(onDone)](bool ok) {
        _answers.Post(AnswerDelaySec, [onDone, ok] {
            if (onDone) onDone(ok);
        });
    };
    if (_signInFails) {
        answer(false);
        return;
    }
    if (silent) {
        // A player who signed out stays signed out until they sign in themselves.
        if (_signedOut) {
            answer(false);
            return;
        }
        SignIn({});
        answer(true);
        return;
    }
    // With no prompt to show, or a player already signed in, there is nothing to ask.
    if (!_prompt || _signedIn) {
        SignIn({});
        answer(true);
        return;
    }
    if (_promptOpen) {  // one prompt at a time: a second request while it shows is declined
        answer(false);
        return;
    }
    // Set before the prompt is called, because the prompt may answer within that call and the
    // callback ignores answers while the flag is off. The flag stays on until an answer comes, so
    // a dismissed prompt has to answer too, or later prompts are declined.
    _promptOpen = true;
    const std::string proposed = _playerName.empty() ? MakeUpName() : _playerName;
    _prompt(proposed, [this, answer](bool accepted, std::string name) {
        if (!_promptOpen) return;  // answered once already
        _promptOpen = false;
        const std::string clean = CleanName(name);
        // The switch is checked again because it may have been set while the prompt was open. A
        // blank name is still accepted: SignIn then keeps the old name or makes one up.
        if (accepted && !_signInFails) SignIn(clean);
        answer(accepted && !_signInFails);
    });
}

bool LocalGamesService::SetLocalUserName(const std::string& name) {
    const std::string clean = CleanName(name);
    if (!_signedIn || clean.empty()) return false;
    _playerName = clean;
    Store();
    return true;
}

// Does nothing for a player who is not signed in, so they are not marked as having chosen to
// leave. The mark is saved and blocks silent sign-ins in later runs as well.
void LocalGamesService::SignOut() {
    if (!_signedIn) return;
    _signedIn = false;
    _signedOut = true;
    Store();
}

void LocalGamesService::ReportProgress(const std::string& achievementId, double percent, std::function<void(bool)> onDone) {
    Record("progress", achievementId, percent);
    // Decided now, not at delivery: changing the switch or signing out later does not alter an
    // answer already queued.
    const bool ok = _signedIn && !_answersFail && !achievementId.empty() && std::isfinite(percent);
    if (ok) {
        // A first report creates the entry at 0. With 40 kept, a report of 150 is saved as 100,
        // and a later 60 changes nothing but is still answered true.
        double& kept = _achievements[achievementId];
        const double clamped = std::clamp(percent, 0.0, 100.0);
        if (clamped > kept) {
            kept = clamped;
            Store();
        }
    }
    _answers.Post(AnswerDelaySec, [onDone = std::move(onDone), ok] {
        if (onDone) onDone(ok);
    });
}

void LocalGamesService::LoadAchievements(std::function<void(bool, std::vector<std::pair<std::string, double>>)> onDone) {
    Record("achievements", {}, 0);
    const bool ok = _signedIn && !_answersFail;
    // Copied at the time of the request, so progress reported before delivery is not in this
    // answer.
    std::vector<std::pair<std::string, double>> list;
    if (ok) list.assign(_achievements.begin(), _achievements.end());
    _answers.Post(AnswerDelaySec, [onDone = std::move(onDone), ok, list = std::move(list)] {
        if (onDone) onDone(ok, list);
    });
}

void LocalGamesService::ReportScore(const std::string& leaderboardId, int64_t score, std::function<void(bool)> onDone) {
    // The double is only for the request list and may round scores beyond 2^53; the board keeps
    // the exact integer.
    Record("score", leaderboardId, static_cast<double>(score));
    const bool ok = _signedIn && !_answersFail && !leaderboardId.empty() && score >= 0;
    if (ok) {
        Board& board = _boards[leaderboardId];
        int64_t& today = board.days[DayKey(DayIndex())];
        // Compared before both values are raised, or it would never be true. With a best of 500
        // and nothing yet today, 300 leaves the best alone but is saved as today's score.
        const bool better = score > board.best || score > today;
        board.best = std::max(board.best, score);
        // Day keys sort by date, so the loop below drops the oldest days first: a ninth day pushes
        // out the earliest.
        today = std::max(today, score);
        while (board.days.size() > static_cast<size_t>(KeptDays)) board.days.erase(board.days.begin());
        if (better) Store();
    }
    _answers.Post(AnswerDelaySec, [onDone = std::move(onDone), ok] {
        if (onDone) onDone(ok);
    });
}

void LocalGamesService::LoadScores(const std::string& leaderboardId, LeaderboardTimeScope scope, int32_t maxRows, bool onlyFriends,
                                   std::function<void(std::optional<LeaderboardScores>)> onDone) {
    Record("scores", leaderboardId, static_cast<double>(scope));
    std::optional<LeaderboardScores> scores;
    // A refused request is answered with no value. A board the player never scored on still gives
    // the rivals' rows, without a local row.
    if (_signedIn && !_answersFail && !leaderboardId.empty()) scores = Standings(leaderboardId, scope, maxRows, onlyFriends);
    _answers.Post(AnswerDelaySec, [onDone = std::move(onDone), scores = std::move(scores)] {
        if (onDone) onDone(scores);
    });
}

// Ranks and PlayerCount cover everyone left after the friends filter and are set before the cut to
// `maxRows`, so a player ranked 30th still gets their own row when ten rows are asked for.
LeaderboardScores LocalGamesService::Standings(const std::string& leaderboardId, LeaderboardTimeScope scope, int32_t maxRows, bool onlyFriends) const {
    LeaderboardScores result;
    result.LeaderboardId = leaderboardId;
    result.Scope = scope;
    const int64_t day = DayIndex();
    std::vector<LeaderboardRow> rows;
    for (const LocalRivals::Rival& rival : _rivals.All()) {
        if (onlyFriends && !rival.Friend) continue;
        const int64_t value = _rivals.ScoreIn(rival, scope, day);
        if (value > 0) rows.push_back({rival.Id, rival.Name, value, -1, false});
    }
    const auto board = _boards.find(leaderboardId);
    // Zero stands for no score, so a signed-out player gets no row. Looking up with find keeps a
    // mere query from creating a board.
    const int64_t own = _signedIn && board != _boards.end() ? PlayerScoreIn(board->second, scope, day) : 0;
    // Among equal scores the rivals, who got there first, rank above the player.
    std::stable_sort(rows.begin(), rows.end(), [](const LeaderboardRow& a, const LeaderboardRow& b) { return a.Value > b.Value; });
    if (own > 0) {
        // The first row strictly below the player's score: with rivals at 900, 500 and 300, a
        // score of 500 goes before the 300 and ranks third. When no row is lower, the player goes
        // last.
        const auto at = std::find_if(rows.begin(), rows.end(), [own](const LeaderboardRow& r) { return r.Value < own; });
        rows.insert(at, {_playerId, _playerName, own, -1, true});
    }
    for (size_t i = 0; i < rows.size(); ++i) rows[i].Rank = static_cast<int32_t>(i + 1);
    result.PlayerCount = static_cast<int32_t>(rows.size());
    for (const LeaderboardRow& row : rows)
        if (row.IsLocalUser) result.LocalUserRow = row;
    // A request for 0 or fewer rows gives one, and a request for 1000 gives MaxRows.
    const size_t keep = static_cast<size_t>(std::clamp(maxRows, 1, MaxRows));
    if (rows.size() > keep) rows.resize(keep);
    result.Rows = std::move(rows);
    return result;
}

// Whole days of 86400000 ms in the time _now gives; DayKey multiplies back and keeps the ten
// characters of the date.
int64_t LocalGamesService::DayIndex() const { return _now().Milliseconds() / 86400000; }

std::string LocalGamesService::DayKey(int64_t dayIndex) { return Engine::DateTime::FromMilliseconds(dayIndex * 86400000).ToIso().substr(0, 10); }

int64_t LocalGamesService::PlayerScoreIn(const Board& board, LeaderboardTimeScope scope, int64_t dayIndex) const {
    if (scope == LeaderboardTimeScope::AllTime) return board.best;
    if (scope == LeaderboardTimeScope::Today) {
        const auto it = board.days.find(DayKey(dayIndex));
        return it == board.days.end() ? 0 : it->second;
    }
    int64_t best = 0;
    // Stops at `dayIndex`, so days dated later, as after the clock was set back, do not count.
    // Days without a score are skipped.
    for (int64_t d = LocalRivals::WeekStart(dayIndex); d <= dayIndex; ++d) {
        const auto it = board.days.find(DayKey(d));
        if (it != board.days.end()) best = std::max(best, it->second);
    }
    return best;
}

// ---- the file ----------------------------------------------------------------------------------

void LocalGamesService::Load() {
    // Made before the file is looked at, so a player without a file has an id too. A stored id
    // replaces it below; a new one is first saved by the next Store.
    _playerId = "player-" + std::to_string(std::hash<std::string>{}(_filePath + _now().ToIso()) % 1000000000ull);
    if (_filePath.empty() || !Engine::AtomicFile::Exists(_filePath)) return;
    const std::optional<std::string> text = Engine::AtomicFile::Read(_filePath);
    // A missing "player" or "id" throws and sets the whole file aside, as does a board that is not
    // an object. Missing names, flags and sections fall back to defaults, and unusable achievement
    // values or day scores are skipped one by one.
    try {
        if (!text) throw std::runtime_error("unreadable");
        const Json root = Json::parse(*text);
        const Json& player = root.at("player");
        _playerId = player.at("id").get<std::string>();
        _playerName = CleanName(player.value("name", std::string()));
        _signedOut = player.value("signedOut", false);
        // Each section is held in a local: iterating a temporary's items() would dangle.
        const Json achievements = root.value("achievements", Json::object());
        const Json boards = root.value("boards", Json::object());
        for (const auto& [id, value] : achievements.items())
            if (value.is_number() && std::isfinite(value.get<double>())) _achievements[id] = std::clamp(value.get<double>(), 0.0, 100.0);
        for (const auto& [id, value] : boards.items()) {
            Board board;
            board.best = std::max<int64_t>(0, value.value("best", int64_t{0}));
            const Json days = value.value("days", Json::object());
            for (const auto& [day, score] : days.items())
                if (score.is_number_integer() && day.size() == 10) board.days[day] = std::max<int64_t>(0, score.get<int64_t>());
            _boards[id] = std::move(board);
        }
        if (_playerId.empty()) throw std::runtime_error("no player id");
    } catch (const std::exception& e) {
        const std::string aside = _filePath + ".corrupt";
        // Moved away first, because the next Store writes to _filePath again.
        Engine::AtomicFile::Rename(_filePath, aside);
        Engine::Log::Warning(fmt::format("Games service: {} could not be read ({}); moved to {}, starting afresh", _filePath, e.what(), aside));
        // Reading may have filled some of these before it failed, so they are cleared to keep half
        // a file from mixing with the fresh start.
        _achievements.clear();
        _boards.clear();
        _playerName.clear();
        _signedOut = false;
        _playerId = "player-" + std::to_string(std::hash<std::string>{}(aside + _now().ToIso()) % 1000000000ull);
    }
}

// Whether the player is signed in is not written, so each run starts signed out and needs a
// sign-in, silent or not.
void LocalGamesService::Store() const {
    if (_filePath.empty()) return;
    Json boards = Json::object();
    for (const auto& [id, board] : _boards) boards[id] = {{"best", board.best}, {"days", board.days}};
    const Json root{{"version", 1},
                    {"player", {{"id", _playerId}, {"name", _playerName}, {"signedOut", _signedOut}}},
                    {"achievements", _achievements},
                    {"boards", boards}};
    if (!Engine::AtomicFile::Write(_filePath, root.dump()))
        Engine::Log::Warning("Games service: " + _filePath + " could not be written; the change is kept for this run");
}

}  // namespace Platform
