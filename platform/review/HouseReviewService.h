#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Handle.h"
#include "platform/review/IReviewService.h"

namespace Platform {

class HouseReviewCard;

// The review prompt of our builds: a "Rate PopBoard" card with five stars over every screen.
// The rating is kept in `ratingsFile` (JSON: the last rating and how many were given); a rating
// of four or five stars opens the store address of the content file "config/HouseReview"
// ({"storeAddress": "https://..."}) through the browser service when one is set.
// A flow token is good for one launch.
class HouseReviewService final : public IReviewService {
public:
    static constexpr int OpenStoreFromStars = 4;

    static constexpr const char* ConfigName = "config/HouseReview";

    explicit HouseReviewService(std::string ratingsFile);
    ~HouseReviewService() override;
    HouseReviewService(const HouseReviewService&) = delete;
    HouseReviewService& operator=(const HouseReviewService&) = delete;

    void RequestReviewFlow(RequestCallback done) override;
    void LaunchReviewFlow(int32_t token, LaunchCallback done) override;

    // The card's answers: a rating of 1..5 stars, or dismissed (0). Ends the launch.
    void Answer(int stars);
    bool IsCardShown() const;
    int LastRating() const { return _lastRating; }
    int RatingsGiven() const { return _ratingsGiven; }
    nlohmann::json State() const;

private:
    void ReadRatings();
    void WriteRatings() const;
    HouseReviewCard* Card();

    std::string _ratingsFile;
    std::string _storeAddress;
    int32_t _nextToken = 1;
    int32_t _issuedToken = 0;
    int _lastRating = 0;
    int _ratingsGiven = 0;
    bool _read = false;
    LaunchCallback _launch;
    Engine::Handle<HouseReviewCard> _card;
};

}  // namespace Platform
