#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Common::BaseLogic::UISystem {

// The ticket-by-video offer of the ticket screens: one rewarded video at a time per screen. A
// watched video runs `onWatched` (while the screen lives); a failed or skipped one toasts why
// ("video_failed", "video_skipped") and leaves the offer as it was. A second tap while a video
// decides asks for nothing, so one video never starts two battles.
class TicketVideo {
public:
    void Show(Engine::Component& screen, std::function<void()> onWatched);
    bool IsWaiting() const { return *_waiting; }

private:
    // Shared with the video's callbacks, which may come after the screen is gone.
    std::shared_ptr<bool> _waiting = std::make_shared<bool>(false);
};

}  // namespace Common::BaseLogic::UISystem
