/*
 * Keeps notification channels and a schedule in memory and, when it has a file path, mirrors both
 * to a JSON file. The constructor loads that file, and changes to either list write it again in
 * full through Store; displayed notifications live in memory only. No timer runs here: the caller
 * passes the current time to ShowDue, which copies due entries to the display and then advances or
 * drops them. Loading is all or nothing, so one bad entry makes Parse reject the whole text, and
 * Load then sets the file aside.
 */
#include "platform/notifications/SimulatedNotificationService.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace Platform {

namespace {
SimulatedNotificationService& Fallback() {
    static SimulatedNotificationService service;
    return service;
}
INotificationService*& Installed() {
    static INotificationService* service = nullptr;
    return service;
}

using Json = nlohmann::ordered_json;

// Reads one typed member; false when it is missing or of another type.
template <class T>
bool Take(const Json& object, const char* key, T& out) {
    auto it = object.find(key);
    if (it == object.end()) return false;
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) return false;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!it->is_string()) return false;
    } else if constexpr (std::is_integral_v<T>) {
        if (!it->is_number_integer()) return false;
        // Read at full width first, so that the range check happens before narrowing: 3000000000
        // is refused for an int32_t instead of wrapping to a negative number.
        const int64_t v = it->template get<int64_t>();
        // An unsigned value above INT64_MAX has already wrapped in `v`, for example
        // 18446744073709551615 to -1, and would pass the range check below.
        if (it->is_number_unsigned() && it->template get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return false;
        if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return false;
    } else {
        // Whole numbers are accepted too, so an interval written as 3600 reads the same as 3600.0.
        if (!it->is_number()) return false;
    }
    out = it->template get<T>();
    return true;
}
}  // namespace

INotificationService& INotificationService::Current() {
    INotificationService* service = Installed();
    return service ? *service : Fallback();
}

void INotificationService::Install(INotificationService* service) { Installed() = service; }

SimulatedNotificationService::SimulatedNotificationService(std::string filePath) : _filePath(std::move(filePath)) { Load(); }

// A channel with a known id is replaced where it stands, which keeps the list's order; a new one
// goes to the end.
void SimulatedNotificationService::RegisterChannel(const NotificationChannel& channel) {
    auto it = std::find_if(_channels.begin(), _channels.end(), [&](const NotificationChannel& c) { return c.Id == channel.Id; });
    if (it != _channels.end()) *it = channel;
    else _channels.push_back(channel);
    Store();
}

void SimulatedNotificationService::DeleteChannel(const std::string& channelId) {
    const size_t before = _channels.size();
    std::erase_if(_channels, [&](const NotificationChannel& c) { return c.Id == channelId; });
    // An unknown id changes nothing, so the file is not written.
    if (_channels.size() != before) Store();
}

int32_t SimulatedNotificationService::Schedule(const ScheduledNotification& notification) {
    ScheduledNotification entry = notification;
    if (entry.Id < 0) entry.Id = _nextAutoId++;
    // Parse refuses a negative interval, and JSON has no NaN or infinity, so storing one of these
    // would make the whole file unreadable on the next load. They become 0, which fires once.
    if (!std::isfinite(entry.RepeatIntervalSec) || entry.RepeatIntervalSec < 0) entry.RepeatIntervalSec = 0;
    auto it = std::find_if(_scheduled.begin(), _scheduled.end(), [&](const ScheduledNotification& n) { return n.Id == entry.Id; });
    if (it != _scheduled.end()) *it = entry;
    else _scheduled.push_back(entry);
    Store();
    return entry.Id;
}

// Removes the id from both lists, but only a change to the schedule is written, since the
// displayed list is not part of the file.
void SimulatedNotificationService::Cancel(int32_t id) {
    const size_t before = _scheduled.size();
    std::erase_if(_scheduled, [&](const ScheduledNotification& n) { return n.Id == id; });
    std::erase_if(_displayed, [&](const ScheduledNotification& n) { return n.Id == id; });
    if (_scheduled.size() != before) Store();
}

void SimulatedNotificationService::CancelAllScheduled() {
    if (_scheduled.empty()) return;
    _scheduled.clear();
    Store();
}

void SimulatedNotificationService::CancelAllDisplayed() { _displayed.clear(); }

// Returns the due notifications in schedule order, not by fire time; one due exactly at `now` is
// included. Each copy is taken before the entry is advanced, so it carries the time it was due.
std::vector<ScheduledNotification> SimulatedNotificationService::ShowDue(Engine::DateTime now) {
    std::vector<ScheduledNotification> shown;
    for (auto it = _scheduled.begin(); it != _scheduled.end();) {
        if (it->FireTime > now) {
            ++it;
            continue;
        }
        shown.push_back(*it);
        // Keeps one displayed entry per id: a repeat replaces its earlier showing and moves to the
        // end.
        std::erase_if(_displayed, [&](const ScheduledNotification& n) { return n.Id == it->Id; });
        _displayed.push_back(*it);
        if (it->RepeatIntervalSec > 0) {
            // A device that was off for days shows a repeating reminder once, then keeps its rhythm.
            const double late = now.SecondsSince(it->FireTime);
            // Counts the whole intervals missed plus one, which lands on the first time after
            // `now` in the original rhythm. For an hourly reminder due at 10:00 and shown at
            // 12:30, 9000 / 3600 is 2.5, so 3 steps give 13:00. At exactly 12:00 it is also 3
            // steps, so the same moment is not due twice.
            const double steps = std::floor(late / it->RepeatIntervalSec) + 1;
            it->FireTime = it->FireTime.AddSeconds(steps * it->RepeatIntervalSec);
            // At the end of the calendar there is no next time to keep it for.
            if (it->FireTime <= now) it = _scheduled.erase(it);
            else ++it;
        } else {
            // erase returns the following entry, so the loop must not advance the iterator itself.
            it = _scheduled.erase(it);
        }
    }
    // One write covers the whole batch, and a call that finds nothing due leaves the file alone.
    if (!shown.empty()) Store();
    return shown;
}

std::string SimulatedNotificationService::Serialize(const std::vector<NotificationChannel>& channels,
                                                    const std::vector<ScheduledNotification>& scheduled) {
    Json root = Json::object();
    Json channelArray = Json::array();
    for (const auto& c : channels)
        channelArray.push_back({{"id", c.Id},
                                {"name", c.Name},
                                {"description", c.Description},
                                {"group", c.Group},
                                {"importance", c.Importance},
                                {"canBypassDnd", c.CanBypassDnd},
                                {"canShowBadge", c.CanShowBadge},
                                {"enableLights", c.EnableLights},
                                {"enableVibration", c.EnableVibration},
                                {"lockScreenVisibility", c.LockScreenVisibility}});
    Json scheduleArray = Json::array();
    for (const auto& n : scheduled)
        scheduleArray.push_back({{"id", n.Id},
                                 {"title", n.Title},
                                 {"body", n.Body},
                                 {"channel", n.ChannelId},
                                 {"largeIcon", n.LargeIcon},
                                 {"smallIcon", n.SmallIcon},
                                 {"fireTime", n.FireTime.ToIso()},
                                 {"repeatIntervalSec", n.RepeatIntervalSec}});
    root["channels"] = std::move(channelArray);
    root["scheduled"] = std::move(scheduleArray);
    // Invalid UTF-8 in a title or body is written as a replacement character; with the library's
    // default handler dump would throw.
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Every member that Serialize writes is required here with its type, so a member added to one must
// be added to the other, and files stored before that would be rejected. Members not asked for are
// ignored.
bool SimulatedNotificationService::Parse(std::string_view text, std::vector<NotificationChannel>& channels,
                                         std::vector<ScheduledNotification>& scheduled, std::string& error) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check catches.
    Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
        return false;
    }
    auto channelIt = root.find("channels");
    auto scheduleIt = root.find("scheduled");
    if (channelIt == root.end() || !channelIt->is_array() || scheduleIt == root.end() || !scheduleIt->is_array()) {
        error = "\"channels\" and \"scheduled\" must be arrays";
        return false;
    }
    std::vector<NotificationChannel> readChannels;
    for (const auto& item : *channelIt) {
        NotificationChannel c;
        if (!item.is_object() || !Take(item, "id", c.Id) || !Take(item, "name", c.Name) || !Take(item, "description", c.Description) ||
            !Take(item, "group", c.Group) || !Take(item, "importance", c.Importance) || !Take(item, "canBypassDnd", c.CanBypassDnd) ||
            !Take(item, "canShowBadge", c.CanShowBadge) || !Take(item, "enableLights", c.EnableLights) ||
            !Take(item, "enableVibration", c.EnableVibration) || !Take(item, "lockScreenVisibility", c.LockScreenVisibility)) {
            error = "a channel entry is incomplete or has a wrong type";
            return false;
        }
        readChannels.push_back(std::move(c));
    }
    std::vector<ScheduledNotification> readSchedule;
    for (const auto& item : *scheduleIt) {
        ScheduledNotification n;
        std::string fireTime;
        if (!item.is_object() || !Take(item, "id", n.Id) || !Take(item, "title", n.Title) || !Take(item, "body", n.Body) ||
            !Take(item, "channel", n.ChannelId) || !Take(item, "largeIcon", n.LargeIcon) || !Take(item, "smallIcon", n.SmallIcon) ||
            !Take(item, "fireTime", fireTime) || !Take(item, "repeatIntervalSec", n.RepeatIntervalSec)) {
            error = "a scheduled entry is incomplete or has a wrong type";
            return false;
        }
        if (!Engine::DateTime::TryParseIso(fireTime, n.FireTime)) {
            error = "a fire time is not a date-time: " + fireTime;
            return false;
        }
        if (!std::isfinite(n.RepeatIntervalSec) || n.RepeatIntervalSec < 0) {
            error = "a repeat interval is negative";
            return false;
        }
        readSchedule.push_back(std::move(n));
    }
    // Reached only when every entry has passed, so a failure above leaves the caller's lists as
    // they were.
    channels = std::move(readChannels);
    scheduled = std::move(readSchedule);
    return true;
}

void SimulatedNotificationService::Load() {
    if (_filePath.empty()) return;
    auto text = Engine::AtomicFile::Read(_filePath);
    if (!text) return;
    std::string error;
    if (Parse(*text, _channels, _scheduled, error)) {
        // Moves the id counter past the loaded ids, so that a chosen id does not replace a stored
        // notification: after loading ids 4 and 9 it is at least 10. The largest int32_t is passed
        // over because adding 1 would overflow.
        for (const auto& n : _scheduled)
            if (n.Id >= _nextAutoId && n.Id < std::numeric_limits<int32_t>::max()) _nextAutoId = n.Id + 1;
        return;
    }
    // Looks for the first unused suffix, so files set aside earlier are kept: if `.corrupt-1`
    // exists, `.corrupt-2` is next. The rename has to come before any Store, which would write
    // over the unreadable file.
    std::string aside;
    for (int n = 1;; ++n) {
        aside = _filePath + ".corrupt-" + std::to_string(n);
        if (!Engine::AtomicFile::Exists(aside)) break;
    }
    Engine::AtomicFile::Rename(_filePath, aside);
    Engine::Log::Warning("Notification schedule " + _filePath + " is unreadable (" + error + "); moved to " + aside +
                         ", starting with an empty schedule");
}

void SimulatedNotificationService::Store() {
    if (_filePath.empty()) return;
    Engine::AtomicFile::Write(_filePath, Serialize(_channels, _scheduled));
}

}  // namespace Platform
