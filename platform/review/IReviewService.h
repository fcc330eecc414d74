#pragma once
#include <functional>
#include <string>

namespace Platform {

// The in-app review prompt, in two steps: ask for a review flow (a token), then launch it. Each
// answer comes on a later frame with an empty error name on success.
class IReviewService {
public:
    using RequestCallback = std::function<void(const std::string& errorName, int32_t token)>;
    using LaunchCallback = std::function<void(const std::string& errorName)>;

    virtual ~IReviewService() = default;
    virtual void RequestReviewFlow(RequestCallback done) = 0;
    virtual void LaunchReviewFlow(int32_t token, LaunchCallback done) = 0;

    // The installed service, or null when the run has none (the game then shows no prompt).
    // The installer keeps the service alive until it installs another one.
    static IReviewService* Current();
    static void Install(IReviewService* service);
};

}  // namespace Platform
