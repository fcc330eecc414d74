#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/core/IProgressListener.h"
#include "game/ui/framework/GUIScreen.h"
#include "game/ui/framework/ProgressViewer.h"

namespace Common::BaseLogic::UISystem::BattleScreen {

// The race panel: the player's name and bar over the opponent's name and bar, one marker per
// round on each. The level controller fills the bars through the listeners this screen hands it;
// a decoy press flashes the player's bar red.
class ScreenGameBattleMode : public GUIScreen {
public:
    using ChangeProgressListener = std::function<void(Interface::IProgressListener*, bool)>;
    using ProgressViewer = GameScreen::GUIElements::ProgressViewer;

    // `nameBot` is a localization key; the player's name is shown as it is.
    void Init(const std::string& namePlayer, const std::string& nameBot, int32_t countPart);
    void InitAction(std::function<void()> onBackAction, ChangeProgressListener onChangeProgressPlayerListenerAction,
                    ChangeProgressListener onChangeProgressBotListenerAction);

    void ShowForceAnimation();
    void ShowAnimation();
    void HideAnimation();
    void BackButton() override;
    void BindTemplate(ScreenBinder& binder) override;
    void Update() override;

    std::function<void()> OnBackAction;
    ChangeProgressListener OnChangeProgressPlayerListenerAction;
    ChangeProgressListener OnChangeProgressBotListenerAction;

    const ProgressViewer& PlayerProgress() const { return _progressPlayerViewer; }
    const ProgressViewer& BotProgress() const { return _progressBotViewer; }

protected:
    void OnScreenDestroy() override;

private:
    static void BindViewer(ScreenBinder& binder, ProgressViewer& viewer, const std::string& prefix);
    void StopPanelTweens();
    void SetBlocked(bool blocked);

    ProgressViewer _progressPlayerViewer;
    ProgressViewer _progressBotViewer;
    Engine::Handle<Engine::Label> _botNameText;
    Engine::Handle<Engine::Label> _playerNameText;
    Engine::Handle<Engine::CanvasGroup> _blockCanvasGroup;
    Engine::Handle<Engine::RectTransform> _progressPlayerPanel;
    float _timeShowPlayerProgress = 0.5f;
    float _timeHidePlayerProgress = 0.25f;
    Engine::Handle<Engine::RectTransform> _progressBotPanel;
    float _timeShowBotProgress = 0.25f;
    float _timeHideBotProgress = 0.25f;
    bool _isInit = false;
};

}  // namespace Common::BaseLogic::UISystem::BattleScreen
