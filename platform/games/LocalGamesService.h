#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"
#include "platform/common/PendingAnswers.h"
#include "platform/games/IGamesPlatform.h"
#include "platform/games/LocalRivals.h"

namespace Platform {

// The games service of desktop, web, headless runs and tests: one player on this device, their
// achievements and their best scores per day kept in one JSON file in the data folder (replaced
// atomically on every change; an empty path keeps everything in memory), and leaderboards of
// that player among the made-up rivals of LocalRivals. Answers arrive AnswerDelaySec after the
// request, through Update. Two switches make it refuse: sign-ins, and every other answer (a
// refused report changes nothing). A file that cannot be read is moved aside with one log line
// and the service starts afresh: the game re-reports what it has.
class LocalGamesService final : public IGamesPlatform {
public:
    static constexpr double AnswerDelaySec = 0.3;
    static constexpr int32_t MaxRows = 100;
    static constexpr int32_t KeptDays = 8;

    // One request as it reached the service, for the console and tests.
    struct Request {
        std::string Kind;  // "signin", "progress", "score", "scores", "achievements"
        std::string Id;
        double Value = 0;
        uint64_t Number = 0;  // 1 for the first request of the run
    };

    explicit LocalGamesService(std::string filePath = {}, std::function<Engine::DateTime()> now = {});

    void Authenticate(bool silent, std::function<void(bool)> onDone) override;
    bool IsAuthenticated() const override { return _signedIn; }
    std::string LocalUserId() const override { return _signedIn ? _playerId : std::string(); }
    std::string LocalUserName() const override { return _signedIn ? _playerName : std::string(); }
    bool SetLocalUserName(const std::string& name) override;
    std::string MakeUpName() override;
    void SignOut() override;
    void SetSignInPrompt(SignInPrompt prompt) override { _prompt = std::move(prompt); }

    void ReportProgress(const std::string& achievementId, double percent, std::function<void(bool)> onDone) override;
    void LoadAchievements(std::function<void(bool, std::vector<std::pair<std::string, double>>)> onDone) override;
    void ReportScore(const std::string& leaderboardId, int64_t score, std::function<void(bool)> onDone) override;
    void LoadScores(const std::string& leaderboardId, LeaderboardTimeScope scope, int32_t maxRows, bool onlyFriends,
                    std::function<void(std::optional<LeaderboardScores>)> onDone) override;
    void Update(double realNowSec) override { _answers.Deliver(realNowSec); }

    // Switches: while set, sign-ins (or the other answers) are refused.
    void SetSignInFails(bool fails) { _signInFails = fails; }
    void SetAnswersFail(bool fails) { _answersFail = fails; }
    bool SignInFails() const { return _signInFails; }
    bool AnswersFail() const { return _answersFail; }

    // What the service holds now, answered at once (for the console and tests; the game asks
    // through the requests above).
    LeaderboardScores Standings(const std::string& leaderboardId, LeaderboardTimeScope scope, int32_t maxRows, bool onlyFriends) const;
    const std::map<std::string, double>& Achievements() const { return _achievements; }
    const std::vector<Request>& RecentRequests() const { return _requests; }
    uint64_t RequestCount() const { return _requestCount; }
    size_t PendingCount() const { return _answers.Count(); }
    const std::string& FilePath() const { return _filePath; }
    const LocalRivals& Rivals() const { return _rivals; }

private:
    struct Board {
        int64_t best = 0;
        std::map<std::string, int64_t> days;  // "YYYY-MM-DD" -> the best score reported that day
    };

    void Record(const std::string& kind, const std::string& id, double value);
    void SignIn(const std::string& name);
    int64_t DayIndex() const;
    int64_t PlayerScoreIn(const Board& board, LeaderboardTimeScope scope, int64_t dayIndex) const;
    static std::string DayKey(int64_t dayIndex);
    void Load();
    void Store() const;

    std::string _filePath;
    std::function<Engine::DateTime()> _now;
    LocalRivals _rivals;
    PendingAnswers _answers;
    SignInPrompt _prompt;
    bool _signedIn = false;
    bool _signedOut = false;  // the player chose to sign out; silent sign-ins fail until they sign in again
    std::string _playerId;
    std::string _playerName;
    std::map<std::string, double> _achievements;
    std::map<std::string, Board> _boards;
    bool _signInFails = false;
    bool _answersFail = false;
    bool _promptOpen = false;
    std::vector<Request> _requests;
    uint64_t _requestCount = 0;
    uint64_t _nameDraws = 0;
};

}  // namespace Platform
