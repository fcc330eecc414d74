/*
 * Writes a label from ticket-clock callbacks: each tick replaces the text with the formatted time,
 * and reaching the cap replaces it with the cap text.
 */
#include "game/ui/framework/TicketTimerText.h"

#include "engine/ui/Label.h"
#include "game/localization/QLocalizationManager.h"
#include "game/util/StringParser.h"

namespace Common::BaseLogic::UISystem::GameScreen::GUIElements {

void TicketTimerText::Init(bool isMax) {
    if (Engine::Label* text = _text.Get()) text->SetText(isMax && !_fullKey.empty() ? QTools::QLocalizationManager::Instance().GetLocalText(_fullKey) : "");
}

void TicketTimerText::OnTimerUpdate(std::chrono::milliseconds timeSpan) {
    if (Engine::Label* text = _text.Get()) text->SetText(StringParser::GetTimeString(timeSpan));
}

// False changes nothing: the next tick overwrites the cap text.
void TicketTimerText::OnMaxTicket(bool isMax) {
    if (isMax) Init(true);
}

}  // namespace Common::BaseLogic::UISystem::GameScreen::GUIElements
