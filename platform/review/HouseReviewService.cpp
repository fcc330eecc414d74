/*
 * Runs the review prompt as request, launch, answer. A request loads the saved rating and issues a
 * token, a launch spends that token and opens the card, and the card's callback lands in Answer,
 * which saves the rating, may open the store and ends the launch. At most one launch callback is
 * pending at a time.
 */
#include "platform/review/HouseReviewService.h"

#include <algorithm>

#include "engine/assets/ContentJson.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/storage/AtomicFile.h"
#include "platform/browser/IBrowserService.h"
#include "platform/review/HouseReviewCard.h"

namespace Platform {

HouseReviewService::HouseReviewService(std::string ratingsFile) : _ratingsFile(std::move(ratingsFile)) {}

// Uninstalls only itself: a service installed in its place stays.
HouseReviewService::~HouseReviewService() {
    if (IReviewService::Current() == this) IReviewService::Install(nullptr);
}

void HouseReviewService::ReadRatings() {
    if (_read) return;
    // Set before the reading, so a broken file is reported once and not on every request.
    _read = true;
    if (Engine::Runtime::HasCurrent()) {
        const Engine::Resources& resources = Engine::Runtime::Current().GetResources();
        // Without a config file the store address just stays empty; a file without a usable
        // address is logged.
        if (resources.FindPath(ConfigName)) {
            std::string why;
            auto text = resources.LoadText(ConfigName);
            const nlohmann::json config = text ? Engine::ContentJson::Parse(*text, why) : nlohmann::json();
            if (config.is_object() && config.value("storeAddress", nlohmann::json()).is_string()) _storeAddress = config["storeAddress"];
            else Engine::Log::Error(std::string("Review: ") + ConfigName + " has no store address; a rating opens nothing");
        }
    }
    auto bytes = Engine::AtomicFile::Read(_ratingsFile);
    if (!bytes) return;
    std::string why;
    const nlohmann::json json = Engine::ContentJson::Parse(*bytes, why);
    if (json.is_discarded() || !json.is_object() || !json.value("lastRating", nlohmann::json()).is_number_integer()) {
        Engine::Log::Error("Review: " + _ratingsFile + " does not read (" + (why.empty() ? std::string("not the ratings") : why) + "); it starts again");
        return;
    }
    // Values edited out of range are pulled back: a stored 9 becomes 5 and a negative count
    // becomes 0.
    _lastRating = std::clamp(json.value("lastRating", 0), 0, 5);
    _ratingsGiven = std::max(0, json.value("ratingsGiven", 0));
}

void HouseReviewService::WriteRatings() const {
    const std::string text = nlohmann::json{{"lastRating", _lastRating}, {"ratingsGiven", _ratingsGiven}}.dump();
    if (!Engine::AtomicFile::Write(_ratingsFile, text)) Engine::Log::Error("Review: the rating could not be written to " + _ratingsFile);
}

// Returns the card for the current world, building a new one when the old card is gone or belongs
// to another world. Null when no runtime is current.
HouseReviewCard* HouseReviewService::Card() {
    if (!Engine::Runtime::HasCurrent()) return nullptr;
    HouseReviewCard* card = _card.Get();
    if (!card || &card->GetWorld() != &Engine::Runtime::Current().GetWorld()) {
        card = &HouseReviewCard::Create([this](int stars) { Answer(stars); });
        _card = Engine::Handle<HouseReviewCard>(card);
    }
    return card;
}

void HouseReviewService::RequestReviewFlow(RequestCallback done) {
    ReadRatings();
    // Tokens count up from 1, leaving 0 to mean none. A newer request overrides the older: after
    // tokens 1 and 2, launching 1 gives "InvalidRequest".
    _issuedToken = _nextToken++;
    const int32_t token = _issuedToken;
    if (HouseReviewCard* card = Card()) {
        // The card's own object carries the one-frame delay, so it is created at request time,
        // before anything is shown.
        card->AfterFrames(1, [done = std::move(done), token] {
            if (done) done("", token);
        });
    } else if (done) {
        done("NoRuntime", 0);
    }
}

void HouseReviewService::LaunchReviewFlow(int32_t token, LaunchCallback done) {
    HouseReviewCard* card = Card();
    if (token == 0 || token != _issuedToken || !card) {
        if (done) done("InvalidRequest");
        return;
    }
    _issuedToken = 0;  // one launch per flow
    // A launch still waiting for its answer is ended with "Replaced" before its callback slot is
    // reused.
    if (_launch) _launch("Replaced");
    _launch = std::move(done);
    card->Open();
}

void HouseReviewService::Answer(int stars) {
    if (stars > 0) {
        _lastRating = std::clamp(stars, 1, 5);
        ++_ratingsGiven;
        WriteRatings();
        if (_lastRating >= OpenStoreFromStars && !_storeAddress.empty()) IBrowserService::Current().OpenLink(_storeAddress);
    }
    // The card's buttons close it before calling here; this covers an Answer made directly. The
    // handle is read instead of Card(), which could build a new card.
    if (HouseReviewCard* card = _card.Get(); card && card->IsOpen()) card->Close();
    // Emptied before the call, so a callback that launches again does not have its new callback
    // wiped.
    LaunchCallback launch = std::move(_launch);
    _launch = nullptr;
    if (launch) launch("");
}

bool HouseReviewService::IsCardShown() const {
    const HouseReviewCard* card = _card.Get();
    return card && card->IsOpen();
}

nlohmann::json HouseReviewService::State() const {
    return {{"cardShown", IsCardShown()}, {"lastRating", _lastRating}, {"ratingsGiven", _ratingsGiven}};
}

}  // namespace Platform
