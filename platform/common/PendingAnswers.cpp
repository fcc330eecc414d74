/*
 * Holds callbacks until a clock that only Deliver moves reaches their due time.
 */
#include "platform/common/PendingAnswers.h"

#include <algorithm>

namespace Platform {

void PendingAnswers::Post(double delaySec, std::function<void()> answer) {
    if (!answer) return;
    _pending.push_back({_nowSec + std::max(0.0, delaySec), _nextOrder++, std::move(answer)});
}

int PendingAnswers::Deliver(double nowSec) {
    // The clock never runs back: Deliver(3) after Deliver(5) still counts as 5.
    _nowSec = std::max(_nowSec, nowSec);
    // Due entries leave _pending before the first one runs, so an answer may call Post without
    // disturbing this loop.
    std::vector<Entry> due;
    for (auto it = _pending.begin(); it != _pending.end();) {
        if (it->dueSec <= _nowSec) {
            due.push_back(std::move(*it));
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) { return a.dueSec != b.dueSec ? a.dueSec < b.dueSec : a.order < b.order; });
    for (Entry& entry : due) entry.answer();
    return static_cast<int>(due.size());
}

}  // namespace Platform
