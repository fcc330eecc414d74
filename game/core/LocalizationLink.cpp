/*
 * Forwards each call to the localization manager's single instance and keeps no state or cache, so
 * every answer reflects that manager at the moment of the call.
 */
#include "game/core/LocalizationLink.h"

#include "game/localization/QLocalizationManager.h"

namespace Common::BaseLogic::Managers {

std::string LocalizationLink::GetLocalText(const std::string& key) { return QTools::QLocalizationManager::Instance().GetLocalText(key); }

std::string LocalizationLink::LanguageCode() { return QTools::QLocalizationManager::Instance().Language(); }

void LocalizationLink::ChangeLanguage(const std::string& code) { QTools::QLocalizationManager::Instance().ChangeLanguage(code); }

}  // namespace Common::BaseLogic::Managers
