/*
 * Hands out a made-up device token and passes simulated messages to the subscriber. The token
 * comes from the file at construction or is made on the first request, and each request is
 * answered through a delayed queue that Update drives. The process-wide service pointer lives here
 * too, with an in-memory service answering while it is null.
 */
#include "platform/push/SimulatedPushService.h"

#include <chrono>
#include <random>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace Platform {

namespace {
SimulatedPushService& Fallback() {
    static SimulatedPushService service;
    return service;
}
IPushService*& Installed() {
    static IPushService* service = nullptr;
    return service;
}

// Accepts exactly what RequestToken generates: 32 lowercase hex digits, so an uppercase digit
// already fails.
bool IsToken(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}
}  // namespace

IPushService& IPushService::Current() {
    IPushService* service = Installed();
    return service ? *service : Fallback();
}

void IPushService::Install(IPushService* service) { Installed() = service; }

SimulatedPushService::SimulatedPushService(std::string filePath) : _filePath(std::move(filePath)) {
    if (_filePath.empty()) return;
    // The stored token ends in a newline, which has to go before the length check.
    if (std::optional<std::string> text = Engine::AtomicFile::Read(_filePath)) {
        while (!text->empty() && (text->back() == '\n' || text->back() == '\r')) text->pop_back();
        if (IsToken(*text)) _token = *text;
        else Engine::Log::Warning("Push: " + _filePath + " holds no token; a new one is made");
    }
}

void SimulatedPushService::RequestToken(std::function<void(bool, std::string)> onDone) {
    ++_requests;
    if (_token.empty()) {
        // A token is an opaque device id: random, not derived from anything about the player.
        std::random_device device;
        // The clock is mixed in because random_device may repeat its sequence on some platforms.
        std::mt19937_64 random((static_cast<uint64_t>(device()) << 32) ^ device() ^
                               static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        static constexpr char kHex[] = "0123456789abcdef";
        for (int i = 0; i < 32; ++i) _token.push_back(kHex[random() % 16]);
        if (!_filePath.empty() && !Engine::AtomicFile::Write(_filePath, _token + "\n"))
            Engine::Log::Warning("Push: " + _filePath + " could not be written; the token lasts this run");
    }
    // The token and the subscriber are looked up at delivery, so a Subscribe made during the delay
    // still hears this token, after onDone.
    _answers.Post(AnswerDelaySec, [this, onDone = std::move(onDone)] {
        if (onDone) onDone(true, _token);
        if (_onToken) _onToken(_token);
    });
}

void SimulatedPushService::Subscribe(std::function<void(std::string)> onToken, std::function<void(std::string)> onMessage) {
    _onToken = std::move(onToken);
    _onMessage = std::move(onMessage);
}

void SimulatedPushService::Deliver(const std::string& sender) {
    if (_onMessage) _onMessage(sender);
}

}  // namespace Platform
