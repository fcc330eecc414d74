/*
 * Builds a sequence's timeline: a call finds the live state, asks the manager for the part's full
 * length, has it placed at a start time, and then grows the total duration. The start of the last
 * placed tween is kept in lastInsertSec, which Join reads; callbacks leave it alone. On a stale
 * sequence handle the calls change nothing, and placing a live part after the sequence has run
 * throws.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/tween/TweenManager.h"

namespace Engine {

namespace {
void RequireSeconds(float sec, const char* operation) {
    // Written as a negated >= so that NaN fails too.
    if (!(sec >= 0) || !std::isfinite(sec))
        throw std::logic_error(std::string("Sequence::") + operation + ": the time must be a finite number of seconds >= 0");
}
}  // namespace

Sequence& Sequence::Append(TweenHandle tween) {
    TweenState* s = State();
    if (!s) return *this;
    TweenManager& m = *Manager();
    const double span = m.SpanOf(tween);
    const double at = s->durationSec;
    // A negative span marks an empty or stale tween, which takes no time on the line.
    if (span >= 0 && m.Place(*s, &tween, nullptr, at, false)) {
        s->durationSec = static_cast<float>(at + span);
        m.ExtrasOf(*s).lastInsertSec = at;
    }
    return *this;
}

Sequence& Sequence::Join(TweenHandle tween) {
    TweenState* s = State();
    if (!s) return *this;
    TweenManager& m = *Manager();
    const double span = m.SpanOf(tween);
    const double at = m.ExtrasOf(*s).lastInsertSec;
    // The later end wins: joining 1 s at 2 to a 5 s sequence leaves it 5 s, joining 4 s makes it 6
    // s.
    if (span >= 0 && m.Place(*s, &tween, nullptr, at, false))
        s->durationSec = static_cast<float>(std::max<double>(s->durationSec, at + span));
    return *this;
}

Sequence& Sequence::Insert(float atSec, TweenHandle tween) {
    RequireSeconds(atSec, "Insert");
    TweenState* s = State();
    if (!s) return *this;
    TweenManager& m = *Manager();
    const double span = m.SpanOf(tween);
    if (span >= 0 && m.Place(*s, &tween, nullptr, atSec, false)) {
        s->durationSec = static_cast<float>(std::max<double>(s->durationSec, atSec + span));
        m.ExtrasOf(*s).lastInsertSec = atSec;
    }
    return *this;
}

Sequence& Sequence::Prepend(TweenHandle tween) {
    TweenState* s = State();
    if (!s) return *this;
    TweenManager& m = *Manager();
    // Everything that can be refused is checked before the entries move, because a throw after the
    // shift would leave them displaced.
    TweenManager::RequireBuildable(*s);
    if (!m.PartToPlace(*s, tween)) return *this;  // stale: nothing to place
    const double span = m.SpanOf(tween);
    TweenExtras& x = m.ExtrasOf(*s);
    // Parts at 0 and 2 move to 1.5 and 3.5 when a 1.5 s tween goes in front.
    for (SequenceEntry& e : x.entries) e.startSec += span;
    m.Place(*s, &tween, nullptr, 0, true);
    s->durationSec = static_cast<float>(s->durationSec + span);
    x.lastInsertSec = 0;
    return *this;
}

Sequence& Sequence::AppendInterval(float intervalSec) {
    RequireSeconds(intervalSec, "AppendInterval");
    TweenState* s = State();
    if (!s) return *this;
    TweenManager::RequireBuildable(*s);
    s->durationSec += intervalSec;
    return *this;
}

Sequence& Sequence::PrependInterval(float intervalSec) {
    RequireSeconds(intervalSec, "PrependInterval");
    TweenState* s = State();
    if (!s) return *this;
    TweenManager::RequireBuildable(*s);
    TweenExtras& x = Manager()->ExtrasOf(*s);
    for (SequenceEntry& e : x.entries) e.startSec += intervalSec;
    s->durationSec += intervalSec;
    // Moves with the parts, so a following Join still starts beside the same one.
    x.lastInsertSec += intervalSec;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    TweenState* s = State();
    if (!s) return *this;
    Manager()->Place(*s, nullptr, std::move(callback), s->durationSec, false);
    return *this;
}

Sequence& Sequence::InsertCallback(float atSec, std::function<void()> callback) {
    RequireSeconds(atSec, "InsertCallback");
    TweenState* s = State();
    if (!s) return *this;
    if (Manager()->Place(*s, nullptr, std::move(callback), atSec, false))
        s->durationSec = std::max(s->durationSec, atSec);
    return *this;
}

}  // namespace Engine
