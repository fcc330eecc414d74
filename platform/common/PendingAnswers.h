#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace Platform {

// Answers of a simulated outside service that arrive later, on the thread that calls Deliver
// (the game's main thread): each runs once, in the order posted, on the first Deliver at or past
// its due time. An answer posted while others run waits for the next Deliver, so one Deliver never
// loops on answers that post answers.
class PendingAnswers {
public:
    // `delaySec` counts from the time of the last Deliver (0 before the first one).
    void Post(double delaySec, std::function<void()> answer);
    // Runs every answer that is due at `nowSec`; returns how many ran.
    int Deliver(double nowSec);
    size_t Count() const { return _pending.size(); }
    double NowSec() const { return _nowSec; }
    // Drops every pending answer unrun (the service is being replaced).
    void Clear() { _pending.clear(); }

private:
    struct Entry {
        double dueSec;
        uint64_t order;
        std::function<void()> answer;
    };
    std::vector<Entry> _pending;
    double _nowSec = 0;
    uint64_t _nextOrder = 0;
};

}  // namespace Platform
