/*
 * Passes messages to a CustomToast found in the world and keeps a bounded record of them.
 * FindToast supplies the toast and Record stores the entry; both work on function-local statics,
 * so toast and history are shared by all callers. ShowNative only writes to the log.
 */
#include "game/util/ToastMessage.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/util/CustomToast.h"

namespace {
std::deque<ToastMessage::Shown>& HistoryStore() {
    static std::deque<ToastMessage::Shown> history;
    return history;
}
}  // namespace

Engine::Handle<CustomToast>& ToastMessage::Cached() {
    static Engine::Handle<CustomToast> cached;
    return cached;
}

CustomToast* ToastMessage::FindToast() {
    CustomToast* toast = Cached().Get();
    // The world is searched only while the cached handle gives nothing. With no engine running
    // there is no world to search, and the result is null.
    if (!toast && Engine::Runtime::HasCurrent()) {
        toast = Engine::Runtime::Current().GetWorld().FindObjectOfType<CustomToast>(true);
        Cached() = toast;
    }
    return toast;
}

void ToastMessage::ShowCustom(const std::string& message) {
    CustomToast* toast = FindToast();
    if (toast) toast->Show(message);
    Record({message, false, toast != nullptr});
}

bool ToastMessage::TryShowCustom(const std::string& message) {
    CustomToast* toast = FindToast();
    if (!toast) return false;
    toast->Show(message);
    Record({message, false, true});
    return true;
}

void ToastMessage::ShowNative(const std::string& message) {
    Engine::Log::Info("Toast: " + message);
    Record({message, true, true});
}

const std::deque<ToastMessage::Shown>& ToastMessage::History() { return HistoryStore(); }

void ToastMessage::ClearHistory() { HistoryStore().clear(); }

void ToastMessage::Record(Shown shown) {
    auto& history = HistoryStore();
    // Room is made before adding, so the size never passes MaxHistory: at 64 entries the oldest
    // goes and the new one makes 64 again.
    if (history.size() >= MaxHistory) history.pop_front();
    history.push_back(std::move(shown));
}
