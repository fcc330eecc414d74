// Feeds arbitrary bytes to the level-table and score-configuration readers. A reader either
// accepts the text, giving records that keep the documented rules, or refuses it with a reason;
// it never crashes, so a broken config file always ends on the built-in tables.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/modes/classic/LevelsConfig.h"
#include "game/modes/shared/ScoreBonusConfig.h"

using namespace Common::GameLogic::DefaultMode::LevelSystem;
using Common::GameLogic::ScoreSystem::ScoreBonusConfig;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;

    std::vector<LevelData> levels;
    if (LevelsConfig::ParseLevelsData(text, levels, error)) {
        if (levels.empty()) std::abort();
        for (const auto& level : levels) {
            const auto type = static_cast<int32_t>(level.FidgetType());
            if (level.LevelIndex() < 0 || type < 0 || type >= FidgetTypeCount || level.TimeLevel() < 0) std::abort();
        }
    } else if (error.empty()) {
        std::abort();
    }

    std::vector<FreeLevelData> boards;
    error.clear();
    if (LevelsConfig::ParseFreeLevelsData(text, boards, error)) {
        if (boards.empty()) std::abort();
        for (const auto& board : boards)
            if (board.LevelIndex() < 0) std::abort();
    } else if (error.empty()) {
        std::abort();
    }

    ScoreBonusConfig score;
    error.clear();
    if (ScoreBonusConfig::Parse(text, score, error)) {
        const auto& steps = score.GetScoreData().ScoreBonusDatas();
        if (steps.empty() || score.GetScoreData().TimerReset() <= 0 || score.GetScoreData().AddScorePop() < 0) std::abort();
        for (const auto& step : steps)
            if (step.Time() <= 0 || step.Multi() < 1) std::abort();
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}
