#pragma once
#include <deque>
#include <string>

#include "engine/core/Handle.h"

class CustomToast;

// Short messages for the player (a failed video, a purchase that cannot be made). Every message
// is also kept in a short history, which headless runs and the automation console read as
// "toasts".
class ToastMessage {
public:
    struct Shown {
        std::string message;
        bool native = false;     // ShowNative rather than ShowCustom
        bool displayed = false;  // a CustomToast was there to show it
    };

    // Shows the message on the loaded scenes' CustomToast (found once, then cached); with no
    // toast loaded the message is only recorded.
    static void ShowCustom(const std::string& message);
    // Shows and records the message only when a CustomToast is loaded to show it; false (nothing
    // recorded) otherwise, so that the caller can try again in a later scene.
    static bool TryShowCustom(const std::string& message);
    // The platform's own short toast; not used by the game.
    static void ShowNative(const std::string& message);

    static const std::deque<Shown>& History();
    static void ClearHistory();

    static constexpr size_t MaxHistory = 64;

private:
    static void Record(Shown shown);
    static CustomToast* FindToast();
    static Engine::Handle<CustomToast>& Cached();
};
