#pragma once
#include <functional>
#include <string>

#include "platform/common/PendingAnswers.h"
#include "platform/push/IPushService.h"

namespace Platform {

// Push messages of desktop, web, headless runs and tests: registration gives a token made up on
// the first run and kept in a file of the data folder (so the device keeps one token), and
// Deliver simulates a message. An empty path keeps the token in memory only.
class SimulatedPushService final : public IPushService {
public:
    static constexpr double AnswerDelaySec = 0.2;

    explicit SimulatedPushService(std::string filePath = {});

    void RequestToken(std::function<void(bool, std::string)> onDone) override;
    void Subscribe(std::function<void(std::string)> onToken, std::function<void(std::string)> onMessage) override;
    void Update(double realNowSec) override { _answers.Deliver(realNowSec); }

    // A message from `sender` reaches the app (when it subscribed).
    void Deliver(const std::string& sender);
    const std::string& Token() const { return _token; }
    int RequestCount() const { return _requests; }

private:
    std::string _filePath;
    std::string _token;
    PendingAnswers _answers;
    std::function<void(std::string)> _onToken;
    std::function<void(std::string)> _onMessage;
    int _requests = 0;
};

}  // namespace Platform
