/*
 * Draws one daily-quest row from a quest object. BindParts looks up the row's parts once, and
 * Awake, Init and UpdateInformation all call it, so whichever comes first does the work. Init
 * writes the title and reward and leaves everything that changes with progress to
 * UpdateInformation. That method also stores the quest, which lets SetLooks redraw the row when
 * the colours or badges change later.
 */
#include "game/ui/screens/home/QuestElementUI.h"

#include "engine/core/GameObject.h"
#include "game/util/ShortNumberText.h"

namespace Common::BaseLogic::UISystem::GameScreen::GUIElements {

namespace {

// Finds a descendant by name and returns a handle to its component; a missing node gives an empty
// handle, which the callers test before use.
template <class T>
Engine::Handle<T> Part(Engine::GameObject& root, const char* name) {
    Engine::GameObject* node = root.FindDeep(name);
    return Engine::Handle<T>(node ? node->GetComponent<T>() : nullptr);
}

}  // namespace

QuestElementUI::BadgeLook QuestElementUI::ModeLook(GameLogic::DailyQuestSystem::DailyQuestTypeEnum type) const {
    using GameLogic::DailyQuestSystem::DailyQuestTypeEnum;
    switch (type) {
        case DailyQuestTypeEnum::CompleteLevelClassicMode: return {{0.36f, 0.78f, 0.5f, 1.0f}, "play_arrow"};
        case DailyQuestTypeEnum::CompleteLevelArcadeMode: return {{1.0f, 0.7f, 0.35f, 1.0f}, "emoji_events"};
        case DailyQuestTypeEnum::CompleteLevelBattleMode: return {{0.6f, 0.47f, 0.86f, 1.0f}, "confirmation_number"};
    }
    // Reached for a quest type without a case above, so such a quest still gets a badge.
    return _defaultSprite;
}

void QuestElementUI::BindParts() {
    // The lookup happens once per row: parts added or renamed afterwards are not picked up.
    if (_bound) return;
    _bound = true;
    Engine::GameObject& root = Owner();
    _progressSlider = Part<Engine::Slider>(root, "progressSlider");
    if (Engine::Slider* slider = _progressSlider.Get())
        if (Engine::GameObject* fill = slider->Owner().FindDeep("fill")) slider->SetFillRect(fill);
    _questTitleText = Part<Engine::Label>(root, "questTitleText");
    _rewardCountText = Part<Engine::Label>(root, "rewardCountText");
    _counterText = Part<Engine::Label>(root, "counterText");
    _backGroundColor = Part<Engine::Image>(root, "backGroundColor");
    _stateBadge = Part<Engine::Image>(root, "stateBadge");
    _stateIcon = Part<Engine::Label>(root, "stateIcon");
}

void QuestElementUI::SetLooks(BadgeLook defaultSprite, BadgeLook completeSprite, BadgeLook getSprite, Engine::Color defaultColor,
                              Engine::Color completeColor) {
    _defaultSprite = std::move(defaultSprite);
    _completeSprite = std::move(completeSprite);
    _getSprite = std::move(getSprite);
    _defaultColor = defaultColor;
    _completeColor = completeColor;
    // Redraws with the new looks if a quest has been shown already; before that the looks are just
    // stored for the first update.
    if (_currentDailyQuest) UpdateInformation(*_currentDailyQuest);
}

void QuestElementUI::Init(const DailyQuest& currentDailyQuest, const std::string& title) {
    BindParts();
    UpdateInformation(currentDailyQuest);
    if (Engine::Label* reward = _rewardCountText.Get()) reward->SetText(ShortNumberText::Format(currentDailyQuest.Reward()));
    if (Engine::Label* text = _questTitleText.Get()) text->SetText(title);
}

void QuestElementUI::UpdateInformation(const DailyQuest& currentDailyQuest) {
    BindParts();
    // When SetLooks calls, the argument is this stored quest itself, so the line assigns it to
    // itself.
    _currentDailyQuest = currentDailyQuest;
    const int32_t need = currentDailyQuest.NeedProgress();
    // A quest needing 3 steps with 2 done fills about 0.67 of the bar. A need of 0 or less skips
    // the division and shows a full bar. The value is set without notifying the slider's
    // listeners.
    if (Engine::Slider* slider = _progressSlider.Get())
        slider->SetValueWithoutNotify(need > 0 ? static_cast<float>(currentDailyQuest.CurrentProgress()) / static_cast<float>(need) : 1.0f);
    if (Engine::Label* counter = _counterText.Get())
        counter->SetText(std::to_string(currentDailyQuest.CurrentProgress()) + "/" + std::to_string(need));
    // A claimed flag on an incomplete quest does not count as collected.
    const bool collected = currentDailyQuest.IsComplete() && currentDailyQuest.IsRewardClaimed();
    // In progress, the badge shows the quest's mode.
    const BadgeLook modeLook = ModeLook(currentDailyQuest.DailyQuestType());
    // All three choices are existing objects, so the reference stays valid to the end of the
    // method; modeLook is a named local for that reason.
    const BadgeLook& badge = !currentDailyQuest.IsComplete() ? modeLook : collected ? _getSprite : _completeSprite;
    if (Engine::Image* back = _backGroundColor.Get()) back->SetColor(collected ? _completeColor : _defaultColor);
    if (Engine::Image* image = _stateBadge.Get()) image->SetColor(badge.color);
    if (Engine::Label* icon = _stateIcon.Get()) {
        // The label is switched back on as well as off, since the same row can go from a look
        // without an icon to one that has one.
        icon->Owner().SetActive(!badge.icon.empty());
        if (!badge.icon.empty()) icon->SetIcon(badge.icon);
    }
}

// Without a background image the answer is fully transparent black.
Engine::Color QuestElementUI::BackgroundColor() const {
    const Engine::Image* back = _backGroundColor.Get();
    return back ? back->GetColor() : Engine::Color{0, 0, 0, 0};
}

}  // namespace Common::BaseLogic::UISystem::GameScreen::GUIElements
