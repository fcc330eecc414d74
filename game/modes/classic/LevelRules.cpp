/*
 * Turns a level number into a record and a board template in two steps. ChooseClassic and
 * ChooseFree first pick or make the record, then pass the half-filled choice to Complete, which
 * looks up the board data of its type and adds the template. The record is copied into the choice,
 * but the template stays a pointer into the board configuration passed in. Nothing is kept between
 * calls, though making up a Classic level advances the caller's random generator.
 */
#include "game/modes/classic/LevelRules.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Common::GameLogic::DefaultMode::LevelSystem {

// An authored record draws nothing from random. A made-up level draws twice, record first and type
// second, so swapping the draws changes the levels that a given seed yields.
std::optional<LevelData> LevelRules::PickLevelData(const LevelsConfig& levelsConfig, int32_t indexLevel, Engine::Random& random) {
    const auto& levels = levelsConfig.LevelsData();
    for (const LevelData& level : levels)
        if (level.LevelIndex() == indexLevel) return level;
    // Has to come before the draws: the lines below index the table and call back(), which need at
    // least one record.
    if (levels.empty()) {
        Engine::Log::Error("Classic level " + std::to_string(indexLevel) + " cannot be made: the Classic level table is empty");
        return std::nullopt;
    }
    // A position in the table, which then becomes the new level's LevelIndex. With 20 records and
    // level 57 requested, a draw of 4 gives a level with index 4 and the colours of levels[4].
    const int32_t a = random.Range(0, static_cast<int32_t>(levels.size()));
    const auto type = static_cast<FidgetTypeEnum>(random.Range(0, RandomFidgetTypeCount));
    const LevelData& source = levels[static_cast<size_t>(a)];
    LevelData madeUp(a, type, TypeDifficultyEnum::Hard, levels.back().TimeLevel());
    madeUp.SetColors(source.ColorMainData(), source.ColorSecondData(), source.ColorBurstData());
    return madeUp;
}

// The result points into levelsConfig and lasts only as long as that table is left unchanged;
// ChooseFree copies the record straight away.
const FreeLevelData* LevelRules::PickFreeLevelData(const LevelsConfig& levelsConfig, int32_t indexLevel) {
    const auto& boards = levelsConfig.FreeLevelsData();
    for (const FreeLevelData& board : boards)
        if (board.LevelIndex() == indexLevel) return &board;
    if (boards.empty()) {
        Engine::Log::Error("Free board " + std::to_string(indexLevel) + " cannot be shown: the Free board table is empty");
        return nullptr;
    }
    // Last in table order, which need not be the highest index.
    return &boards.back();
}

const ObjectSystem::FidgetData* LevelRules::FindFidgetData(const ObjectSystem::FidgetInformationsConfig& config, FidgetTypeEnum type) {
    for (const auto& data : config._fidgetsData)
        if (data._fidgetType == type) return &data;
    return nullptr;
}

// A matching variant wins even when its template is empty: Complete then rejects the choice
// instead of falling back to the type's own template.
const Engine::Prefab& LevelRules::PickFidgetTemplate(const ObjectSystem::FidgetData& fidgetData, std::optional<TypeDifficultyEnum> difficulty) {
    if (difficulty)
        for (const auto& variant : fidgetData._variants)
            if (variant.typeDifficulty == *difficulty) return variant._fidgetModelTemplate;
    return fidgetData._fidgetModelTemplate;
}

namespace {

// The what and indexLevel arguments serve the log lines only. The number logged is the one
// requested, which can differ from the record's LevelIndex when the level is made up.
std::optional<LevelChoice> Complete(LevelChoice choice, const ObjectSystem::FidgetInformationsConfig& fidgets,
                                    std::optional<TypeDifficultyEnum> difficulty, const char* what, int32_t indexLevel) {
    const ObjectSystem::FidgetData* data = LevelRules::FindFidgetData(fidgets, choice.fidgetType);
    if (!data) {
        Engine::Log::Error(std::string(what) + " " + std::to_string(indexLevel) + " cannot be set up: board type " +
                           LevelsConfig::FidgetTypeName(choice.fidgetType) + " has no board data");
        return std::nullopt;
    }
    const Engine::Prefab& fidgetTemplate = LevelRules::PickFidgetTemplate(*data, difficulty);
    if (!fidgetTemplate.IsValid()) {
        Engine::Log::Error(std::string(what) + " " + std::to_string(indexLevel) + " cannot be set up: board type " +
                           LevelsConfig::FidgetTypeName(choice.fidgetType) + " has an empty board template");
        return std::nullopt;
    }
    // The reference leads into fidgets, not to a local copy, so the address still holds after the
    // return.
    choice.fidgetModelTemplate = &fidgetTemplate;
    return choice;
}

}  // namespace

std::optional<LevelChoice> LevelRules::ChooseClassic(const LevelsConfig& levelsConfig, const ObjectSystem::FidgetInformationsConfig& fidgets,
                                                     int32_t indexLevel, Engine::Random& random) {
    std::optional<LevelData> level = PickLevelData(levelsConfig, indexLevel, random);
    if (!level) return std::nullopt;
    LevelChoice choice;
    choice.fidgetType = level->FidgetType();
    choice.isMadeUp = true;
    // Searches the table again, because comparing the record's own index would not do: a made-up
    // level carries its random position, which may happen to equal indexLevel.
    for (const LevelData& authored : levelsConfig.LevelsData())
        if (authored.LevelIndex() == indexLevel) choice.isMadeUp = false;
    // Read before level is moved from on the next line. A made-up level is Hard and so gets the
    // type's Hard variant where there is one.
    const TypeDifficultyEnum difficulty = level->TypeDifficulty();
    // Held through the base class but created as LevelData, so that the dynamic_cast in
    // LevelController::StartLevel can recover it.
    choice.levelData = std::make_shared<const LevelData>(std::move(*level));
    return Complete(std::move(choice), fidgets, difficulty, "Classic level", indexLevel);
}

std::optional<LevelChoice> LevelRules::ChooseFree(const LevelsConfig& levelsConfig, const ObjectSystem::FidgetInformationsConfig& fidgets,
                                                  int32_t indexLevel) {
    const FreeLevelData* board = PickFreeLevelData(levelsConfig, indexLevel);
    if (!board) return std::nullopt;
    LevelChoice choice;
    choice.fidgetType = board->FidgetType();
    // A copy, so the record in play does not depend on the table it came from.
    choice.levelData = std::make_shared<const FreeLevelData>(*board);
    return Complete(std::move(choice), fidgets, std::nullopt, "Free board", indexLevel);
}

}  // namespace Common::GameLogic::DefaultMode::LevelSystem
