#pragma once
#include <string>

#include "game/localization/QTextSource.h"

namespace QTools {

// The game's text source: every text the game shows comes from Instance().GetLocalText(key).
class QLocalizationManager : public QTextSource {
public:
    // The stored manager; else the first one among the loaded objects; else a new persistent
    // object "Auto_QLocalizationManager" whose dictionary is built at once.
    static QLocalizationManager& Instance();
    // True when a manager is known and alive; never creates one (safe during teardown).
    static bool IsAwake();

    void Awake() override;
    void OnDestroy() override;

private:
    static Engine::Handle<QLocalizationManager>& Stored();
};

}  // namespace QTools
