#pragma once
#include "game/board/ColorData.h"
#include "game/board/TypeDifficultyEnum.h"
#include "game/modes/classic/BaseLevelData.h"

namespace Common::GameLogic::DefaultMode::LevelSystem {

// A Classic level. The level time and the colours are kept for the screens; Classic levels are
// not timed and the board keeps its template's colours.
class LevelData : public BaseLevelData {
public:
    LevelData() = default;
    LevelData(int32_t levelIndex, FidgetTypeEnum fidgetType, TypeDifficultyEnum typeDifficulty, float timeLevelSec)
        : BaseLevelData(levelIndex, fidgetType), _typeDifficulty(typeDifficulty), _timeLevel(timeLevelSec) {}

    TypeDifficultyEnum TypeDifficulty() const { return _typeDifficulty; }
    float TimeLevel() const { return _timeLevel; }
    const ColorData& ColorMainData() const { return _colorMainData; }
    const ColorData& ColorSecondData() const { return _colorSecondData; }
    const ColorData& ColorBurstData() const { return _colorBurstData; }
    void SetColors(const ColorData& main, const ColorData& second, const ColorData& burst) {
        _colorMainData = main;
        _colorSecondData = second;
        _colorBurstData = burst;
    }

private:
    TypeDifficultyEnum _typeDifficulty = TypeDifficultyEnum::Simple;
    float _timeLevel = 0;  // seconds
    ColorData _colorMainData;
    ColorData _colorSecondData;
    ColorData _colorBurstData;
};

}  // namespace Common::GameLogic::DefaultMode::LevelSystem
