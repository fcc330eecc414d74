/*
 * Guards a rewarded video with a shared waiting flag: Show raises it, and whichever of the three
 * outcomes arrives lowers it again, so the next offer can start.
 */
#include "game/ui/screens/TicketVideo.h"

#include "engine/core/Handle.h"
#include "game/localization/QLocalizationManager.h"
#include "game/services/RewardedVideo.h"
#include "game/util/ToastMessage.h"

namespace Common::BaseLogic::UISystem {

using Managers::AdsSystem::RewardedVideo;

void TicketVideo::Show(Engine::Component& screen, std::function<void()> onWatched) {
    if (*_waiting) return;
    *_waiting = true;
    // The callbacks keep the id, not the reference, and look the screen up again when the video
    // ends.
    const Engine::ObjectId owner = screen.Id();
    const std::shared_ptr<bool> waiting = _waiting;
    const auto notWatched = [waiting](const char* key) {
        *waiting = false;
        ToastMessage::ShowCustom(QTools::QLocalizationManager::Instance().GetLocalText(key));
    };
    RewardedVideo::Show(
        [waiting, owner, onWatched = std::move(onWatched)] {
            *waiting = false;
            // The flag is already down here, so onWatched may itself call Show.
            if (Engine::HandleTable::Resolve(owner) && onWatched) onWatched();
        },
        [notWatched] { notWatched("video_failed"); }, [notWatched] { notWatched("video_skipped"); });
}

}  // namespace Common::BaseLogic::UISystem
