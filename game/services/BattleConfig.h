#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/services/BattleBotData.h"

namespace Engine {
class Resources;
}

namespace Common::GameLogic::BattleSystem {

// The tunables of Battle mode, authored as the JSON resource "config/BattleConfig":
//   { "_typeDifficultyBots": ["Easy", "Easy", "Middle"],
//     "_battleBotDataset": [ { "_typeDifficultyBot": "Easy", "_timeLevelBot": { "x": 55, "y": 70 },
//                              "_chanceBot": 30, "_rewardWin": { "x": 100, "y": 160 } }, ... ],
//     "_idBotName": { "x": 0, "y": 506 }, "_waitTime": { "x": 2, "y": 4 }, "_maxTicket": 3,
//     "_timeWaitGetTicket": 14400, "_countRound": 10, "_countBallInRound": { "x": 3, "y": 6 } }
// Parse refuses what the battle could not run on: an empty opponent list, a ladder rung with no
// opponent of its difficulty, no positive weight, negative or reversed ranges, a cap below 1, a
// wait under one second, no rounds, a round without targets.
class BattleConfig {
public:
    static constexpr const char* ResourceName = "config/BattleConfig";
    static constexpr int32_t MaxCountRound = 100;
    static constexpr int32_t MaxBallsInRound = 64;

    BattleConfig() = default;

    const std::vector<TypeDifficultyBotEnum>& TypeDifficultyBots() const { return _typeDifficultyBots; }
    const std::vector<BattleBotData>& BattleBotDataset() const { return _battleBotDataset; }
    const std::pair<int32_t, int32_t>& IDBotName() const { return _idBotName; }
    // A uniformly random staged search time in seconds, both ends included.
    float WaitTime() const;
    const std::pair<float, float>& WaitTimeRange() const { return _waitTime; }
    int32_t MaxTicket() const { return _maxTicket; }
    float TimeWaitGetTicket() const { return _timeWaitGetTicket; }
    int32_t CountRound() const { return _countRound; }
    // Targets of one round, drawn from x included to y excluded.
    int32_t CountBallInRound() const;
    const std::pair<int32_t, int32_t>& CountBallInRoundRange() const { return _countBallInRound; }

    // The built-in values, used when the resource is absent or malformed.
    static BattleConfig Default();
    static BattleConfig Load(const Engine::Resources& resources, const std::string& name = ResourceName);
    // False with a reason when the text is not a valid configuration; `out` is then untouched.
    static bool Parse(const std::string& text, BattleConfig& out, std::string& error);

    // For tests and tools that build a configuration in code; Validate states what Parse refuses.
    void SetTypeDifficultyBots(std::vector<TypeDifficultyBotEnum> ladder) { _typeDifficultyBots = std::move(ladder); }
    void SetBattleBotDataset(std::vector<BattleBotData> dataset) { _battleBotDataset = std::move(dataset); }
    void SetIdBotName(std::pair<int32_t, int32_t> range) { _idBotName = range; }
    void SetWaitTime(std::pair<float, float> rangeSec) { _waitTime = rangeSec; }
    void SetMaxTicket(int32_t maxTicket) { _maxTicket = maxTicket; }
    void SetTimeWaitGetTicket(float seconds) { _timeWaitGetTicket = seconds; }
    void SetCountRound(int32_t countRound) { _countRound = countRound; }
    void SetCountBallInRound(std::pair<int32_t, int32_t> range) { _countBallInRound = range; }
    bool Validate(std::string& error) const;

private:
    std::vector<TypeDifficultyBotEnum> _typeDifficultyBots;
    std::vector<BattleBotData> _battleBotDataset;
    std::pair<int32_t, int32_t> _idBotName{0, 506};
    std::pair<float, float> _waitTime{2.0f, 4.0f};  // seconds
    int32_t _maxTicket = 3;
    float _timeWaitGetTicket = 14400.0f;  // seconds: 4 hours
    int32_t _countRound = 10;
    std::pair<int32_t, int32_t> _countBallInRound{3, 6};
};

}  // namespace Common::GameLogic::BattleSystem
