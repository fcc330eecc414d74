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

void ToastMessage::ShowCustom(const std::string& message) {
    CustomToast* toast = Cached().Get();
    if (!toast && Engine::Runtime::HasCurrent()) {
        toast = Engine::Runtime::Current().GetWorld().FindObjectOfType<CustomToast>(true);
        Cached() = toast;
    }
    if (toast) toast->Show(message);
    Record({message, false, toast != nullptr});
}

void ToastMessage::ShowNative(const std::string& message) {
    Engine::Log::Info("Toast: " + message);
    Record({message, true, true});
}

const std::deque<ToastMessage::Shown>& ToastMessage::History() { return HistoryStore(); }

void ToastMessage::ClearHistory() { HistoryStore().clear(); }

void ToastMessage::Record(Shown shown) {
    auto& history = HistoryStore();
    if (history.size() >= MaxHistory) history.pop_front();
    history.push_back(std::move(shown));
}
