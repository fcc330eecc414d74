/*
 * Reads, checks and supplies the settings of Battle mode. Load fetches the resource's text and
 * hands it to Parse, which fills a fresh object through the small Read helpers, runs Validate on
 * it and replaces the caller's object once everything has passed. A refusal carries a reason that
 * names the field; Load logs it and falls back to Default. WaitTime and CountBallInRound make a
 * new random draw on each call, so a caller that needs a stable value has to keep the result.
 */
#include "game/services/BattleConfig.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/assets/ContentJson.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Common::GameLogic::BattleSystem {

namespace {

// The index of a name is cast straight to TypeDifficultyBotEnum, so the order here must be that of
// the enum's values.
constexpr const char* kDifficultyNames[] = {"Easy", "Middle", "Hard"};

// Takes either the number or the exact name: 1 and "Middle" give the same difficulty, while
// "middle", 3 and 1.0 are refused.
bool ReadDifficulty(const nlohmann::json& value, TypeDifficultyBotEnum& out) {
    if (value.is_number_integer()) {
        const int64_t n = value.get<int64_t>();
        if (n < 0 || n > 2) return false;
        out = static_cast<TypeDifficultyBotEnum>(n);
        return true;
    }
    if (!value.is_string()) return false;
    for (int i = 0; i < 3; ++i)
        if (value.get<std::string>() == kDifficultyNames[i]) {
            out = static_cast<TypeDifficultyBotEnum>(i);
            return true;
        }
    return false;
}

bool ReadNumber(const nlohmann::json& object, const char* key, double& out, std::string& error) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number() || !std::isfinite(it->get<double>())) {
        error = std::string(key) + " is missing or not a finite number";
        return false;
    }
    out = it->get<double>();
    return true;
}

bool ReadWhole(const nlohmann::json& object, const char* key, int32_t& out, std::string& error) {
    double value = 0;
    if (!ReadNumber(object, key, value, error)) return false;
    // A double holds every 32-bit integer exactly, so 3 and 3.0 both pass as 3 and 3.5 is refused.
    // The bounds are tested before the cast because converting a double outside the target's range
    // is undefined; a number too large gets the same message.
    if (value != std::floor(value) || value < -2147483648.0 || value > 2147483647.0) {
        error = std::string(key) + " must be a whole number";
        return false;
    }
    out = static_cast<int32_t>(value);
    return true;
}

template <class T>
bool ReadPair(const nlohmann::json& object, const char* key, std::pair<T, T>& out, std::string& error) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_object()) {
        error = std::string(key) + " is missing or not an {\"x\", \"y\"} pair";
        return false;
    }
    // Whole-number pairs go through ReadWhole so that a fraction is refused, not cut off. A bad
    // "y" can leave the first half of the pair already written; Parse discards its local object in
    // that case.
    if constexpr (std::is_integral_v<T>) {
        if (!ReadWhole(*it, "x", out.first, error) || !ReadWhole(*it, "y", out.second, error)) {
            // The inner reason names just x or y, so the pair's key goes in front. For an opponent
            // Parse adds the index as well: "_battleBotDataset[0]: _rewardWin: x must be a whole
            // number".
            error = std::string(key) + ": " + error;
            return false;
        }
    } else {
        double x = 0, y = 0;
        if (!ReadNumber(*it, "x", x, error) || !ReadNumber(*it, "y", y, error)) {
            error = std::string(key) + ": " + error;
            return false;
        }
        out = {static_cast<T>(x), static_cast<T>(y)};
    }
    return true;
}

}  // namespace

float BattleConfig::WaitTime() const { return Engine::Runtime::Current().Rng().Range(_waitTime.first, _waitTime.second); }

int32_t BattleConfig::CountBallInRound() const {
    return Engine::Runtime::Current().Rng().Range(_countBallInRound.first, _countBallInRound.second);
}

BattleConfig BattleConfig::Default() {
    BattleConfig config;
    using D = TypeDifficultyBotEnum;
    // The ladder holds no Hard rung: a rung repeats until it is won, so a player who cannot yet beat
    // a Hard opponent would meet nothing else.
    config._typeDifficultyBots = {D::Easy, D::Easy, D::Middle, D::Easy, D::Middle, D::Middle};
    // The weights 30, 45 and 25 add up to 100, so each can be read as a percentage. The fields not
    // set here keep the initial values of the class.
    config._battleBotDataset = {BattleBotData(D::Easy, {52.0f, 64.0f}, 30, {100, 160}),
                                BattleBotData(D::Middle, {36.0f, 44.0f}, 45, {150, 230}),
                                BattleBotData(D::Hard, {22.0f, 28.0f}, 25, {250, 360})};
    return config;
}

// Stops at the first broken rule and puts its reason in error. Parse ends with this check, so a
// rule added here also applies to the authored resource, and Default must keep to it too.
bool BattleConfig::Validate(std::string& error) const {
    if (_battleBotDataset.empty()) {
        error = "_battleBotDataset must hold at least one opponent";
        return false;
    }
    // Summed in 64 bits, as several 32-bit weights can add up to more than 32 bits hold. A single
    // weight of 0 is allowed while the total stays positive.
    int64_t weights = 0;
    for (size_t i = 0; i < _battleBotDataset.size(); ++i) {
        const BattleBotData& bot = _battleBotDataset[i];
        const std::string at = "_battleBotDataset[" + std::to_string(i) + "]: ";
        // The first test is written as "not above zero" so that a NaN lower end is refused as
        // well.
        if (!(bot.TimeLevelBotRange().first > 0.0f) || bot.TimeLevelBotRange().second < bot.TimeLevelBotRange().first) {
            error = at + "_timeLevelBot must be above zero seconds with x <= y";
            return false;
        }
        if (bot.ChanceBot() < 0) {
            error = at + "_chanceBot must not be negative";
            return false;
        }
        if (bot.RewardWinRange().first < 0 || bot.RewardWinRange().second < bot.RewardWinRange().first) {
            error = at + "_rewardWin must not be negative, with x <= y";
            return false;
        }
        weights += bot.ChanceBot();
    }
    if (weights <= 0) {
        error = "_battleBotDataset needs at least one opponent with a positive _chanceBot";
        return false;
    }
    // Each rung needs an opponent of its difficulty, but not the other way round: Default has a
    // Hard opponent and no Hard rung. An empty ladder passes.
    for (size_t i = 0; i < _typeDifficultyBots.size(); ++i) {
        bool found = false;
        for (const BattleBotData& bot : _battleBotDataset) found = found || bot.TypeDifficultyBot() == _typeDifficultyBots[i];
        if (!found) {
            error = "_typeDifficultyBots[" + std::to_string(i) + "] names " + TypeDifficultyBotName(_typeDifficultyBots[i]) +
                    ", which no opponent of _battleBotDataset has";
            return false;
        }
    }
    if (_idBotName.first < 0 || _idBotName.second < _idBotName.first) {
        error = "_idBotName must not be negative, with x <= y";
        return false;
    }
    if (_waitTime.first < 0.0f || _waitTime.second < _waitTime.first) {
        error = "_waitTime must not be negative, with x <= y";
        return false;
    }
    if (_maxTicket < 1) {
        error = "_maxTicket must be at least 1";
        return false;
    }
    // The refill counts whole seconds: a wait under one second would earn without end.
    if (!(_timeWaitGetTicket >= 1.0f) || !std::isfinite(_timeWaitGetTicket)) {
        error = "_timeWaitGetTicket must be at least one second";
        return false;
    }
    if (_countRound < 1 || _countRound > MaxCountRound) {
        error = "_countRound must be from 1 to " + std::to_string(MaxCountRound);
        return false;
    }
    // The upper end is left out of the draw, so x and y must differ here, unlike in the other
    // ranges, and y may be one above the largest count: {3, 6} draws 3, 4 or 5, and y = 65 still
    // draws at most 64.
    if (_countBallInRound.first < 1 || _countBallInRound.second <= _countBallInRound.first || _countBallInRound.second > MaxBallsInRound + 1) {
        error = "_countBallInRound must have 1 <= x < y <= " + std::to_string(MaxBallsInRound + 1);
        return false;
    }
    return true;
}

bool BattleConfig::Parse(const std::string& text, BattleConfig& out, std::string& error) {
    std::string why;
    const nlohmann::json json = Engine::ContentJson::Parse(text, why);
    if (json.is_discarded() || !json.is_object()) {
        error = json.is_discarded() ? why : "not a JSON object";
        return false;
    }
    BattleConfig read;
    auto ladder = json.find("_typeDifficultyBots");
    if (ladder == json.end() || !ladder->is_array()) {
        error = "_typeDifficultyBots is missing or not a list";
        return false;
    }
    for (size_t i = 0; i < ladder->size(); ++i) {
        TypeDifficultyBotEnum difficulty{};
        if (!ReadDifficulty((*ladder)[i], difficulty)) {
            error = "_typeDifficultyBots[" + std::to_string(i) + "] is not Easy, Middle or Hard";
            return false;
        }
        read._typeDifficultyBots.push_back(difficulty);
    }
    auto dataset = json.find("_battleBotDataset");
    if (dataset == json.end() || !dataset->is_array()) {
        error = "_battleBotDataset is missing or not a list";
        return false;
    }
    for (size_t i = 0; i < dataset->size(); ++i) {
        const nlohmann::json& entry = (*dataset)[i];
        const std::string at = "_battleBotDataset[" + std::to_string(i) + "]: ";
        TypeDifficultyBotEnum difficulty{};
        std::pair<float, float> time;
        std::pair<int32_t, int32_t> reward;
        int32_t chance = 0;
        // The order of the tests matters: entry is const, and the const [] of nlohmann::json must
        // not be given a key that is absent.
        if (!entry.is_object() || !entry.contains("_typeDifficultyBot") || !ReadDifficulty(entry["_typeDifficultyBot"], difficulty)) {
            error = at + "_typeDifficultyBot is missing or not Easy, Middle or Hard";
            return false;
        }
        if (!ReadPair(entry, "_timeLevelBot", time, error) || !ReadWhole(entry, "_chanceBot", chance, error) ||
            !ReadPair(entry, "_rewardWin", reward, error)) {
            error = at + error;
            return false;
        }
        read._battleBotDataset.emplace_back(difficulty, time, chance, reward);
    }
    double wait = 0;
    // All six keys are required; the initial values of the class do not stand in for a missing
    // one. The chain stops at the first failure, so error holds that field's reason.
    if (!ReadPair(json, "_idBotName", read._idBotName, error) || !ReadPair(json, "_waitTime", read._waitTime, error) ||
        !ReadWhole(json, "_maxTicket", read._maxTicket, error) || !ReadNumber(json, "_timeWaitGetTicket", wait, error) ||
        !ReadWhole(json, "_countRound", read._countRound, error) || !ReadPair(json, "_countBallInRound", read._countBallInRound, error))
        return false;
    // Tested on the double, before it is narrowed to float; 1e9 seconds is more than 31 years. The
    // lower end is left to Validate.
    if (wait > 1e9) {
        error = "_timeWaitGetTicket is beyond any wait a player could sit out";
        return false;
    }
    read._timeWaitGetTicket = static_cast<float>(wait);
    // The types are right by now; this checks the ranges and how the values fit together, such as
    // rungs against opponents.
    if (!read.Validate(error)) return false;
    out = std::move(read);
    return true;
}

BattleConfig BattleConfig::Load(const Engine::Resources& resources, const std::string& name) {
    // Asked first so that a missing resource gets a message of its own, apart from a malformed
    // one.
    if (!resources.FindPath(name)) {
        Engine::Log::Error("Battle configuration " + name + " is missing; using the built-in battle values");
        return Default();
    }
    auto text = resources.LoadText(name);
    // A resource that is found but gives no text also ends in the built-in values, so the caller
    // gets a usable configuration on every path.
    if (!text) return Default();
    BattleConfig config;
    std::string error;
    if (!Parse(*text, config, error)) {
        Engine::Log::Error("Battle configuration " + name + " is malformed (" + error + "); using the built-in battle values");
        return Default();
    }
    return config;
}

}  // namespace Common::GameLogic::BattleSystem
