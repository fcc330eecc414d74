#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/ui/screens/classic/ScreenWin.h"

namespace Common::BaseLogic::UISystem::GameScreen {

// A won arcade level: the Classic win screen's reward and bonus bar (next or back pays the
// reward; a finished rewarded video pays the reward times the zone under the bar instead, x2 off
// the zones, and moves on half a second later; once per Init whatever is pressed), with the new
// record shown first, only after a record.
class ScreenWinArcadeMode : public ScreenWin {
public:
    using BonusPanelInfo = GameScreen::BonusPanelInfo;

    // newRecord: the record level to show, -1 for none. A new Init re-arms the payment.
    void Init(int64_t reward, int32_t newRecord, std::function<void()> onShowAction, std::function<void()> onNextAction,
              std::function<void(int64_t)> onAddScoreAction);
    void OnHide() override;
    void BindTemplate(ScreenBinder& binder) override;

    int32_t NewRecord() const { return _newRecord; }
    bool IsNewRecordShown() const;
    std::string NewRecordText() const;

protected:
    void ResetLook() override;
    Engine::Task<void> ShowLeadingPanels() override;

private:
    Engine::Handle<Engine::Label> _newRecordText;
    std::string _newRecordKey = "screen_win_arcade_title_new_record";
    Engine::Handle<Engine::CanvasGroup> _panelNewRecordCanvasGroup;
    float _waitShowPanelNewRecordCanvasGroup = 0.0f;
    float _showPanelNewRecordCanvasGroup = 0.5f;
    int32_t _newRecord = -1;
};

}  // namespace Common::BaseLogic::UISystem::GameScreen
