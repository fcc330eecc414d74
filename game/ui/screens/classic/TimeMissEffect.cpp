/*
 * Plays a particle burst and reports its end through a callback. Both Init overloads place the
 * start point and hand over to Play, which subscribes OnEndEffect to the particles' Finished
 * event; OnEndEffect then unsubscribes and runs the callback. The subscription token is the shared
 * state, and replacing the particles, replaying, ending, deactivating and destroying all drop it
 * through Unsubscribe. Particles must be set, by Awake or SetParticles, before Init, or the run
 * ends at once.
 */
#include "game/ui/screens/classic/TimeMissEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/ui/screens/CanvasPlacement.h"

namespace Common::BaseLogic::UISystem::GameScreen {

void TimeMissEffect::Awake() {
    // Handles that are already set win over the search by name.
    if (!_startPoint)
        if (Engine::GameObject* start = Owner().FindDeep("startPoint")) _startPoint = Engine::Handle<Engine::RectTransform>(start->GetRectTransform());
    if (!_endPoint)
        if (Engine::GameObject* end = Owner().FindDeep("endPoint")) _endPoint = Engine::Handle<Engine::RectTransform>(end->GetRectTransform());
    if (!_effectTimeMissParticleImage) SetParticles(Owner().GetComponentInChildren<Engine::UiParticles>(true));
}

void TimeMissEffect::OnDestroy() {
    Unsubscribe();
    OnEndAction = nullptr;
}

void TimeMissEffect::SetParticles(Engine::UiParticles* particles) {
    // The token belongs to the old particles' event, so it has to be dropped while the handle
    // still points at them.
    Unsubscribe();
    _effectTimeMissParticleImage = Engine::Handle<Engine::UiParticles>(particles);
}

void TimeMissEffect::Unsubscribe() {
    if (Engine::UiParticles* particles = _effectTimeMissParticleImage.Get(); particles && !_finishedToken.IsNull())
        particles->Finished.Unsubscribe(_finishedToken);
    // Reset even when the particles are gone, so a repeated call does nothing.
    _finishedToken = {};
}

void TimeMissEffect::Init(int32_t countMissTime, const Engine::Transform* startPoint, const Engine::Transform* endPoint,
                          std::function<void()> onEndAction) {
    static_cast<void>(countMissTime);
    static_cast<void>(endPoint);
    if (Engine::RectTransform* start = _startPoint.Get(); start && startPoint)
        CanvasPlacement::PlaceAt(*start, CanvasPlacement::CanvasPointOf(*startPoint));
    Play(std::move(onEndAction));
}

void TimeMissEffect::Init(int32_t countMissTime, Engine::Vector3 startPosition, std::function<void()> onEndAction) {
    static_cast<void>(countMissTime);
    // Only x and y are used; z is dropped.
    if (Engine::RectTransform* start = _startPoint.Get()) CanvasPlacement::PlaceAt(*start, {startPosition.x, startPosition.y});
    Play(std::move(onEndAction));
}

void TimeMissEffect::Play(std::function<void()> onEndAction) {
    // Stored before the particle check, because OnEndEffect takes the callback from here on the
    // early exit too.
    OnEndAction = std::move(onEndAction);
    Engine::UiParticles* particles = _effectTimeMissParticleImage.Get();
    if (!particles) {
        // Nothing to wait for: end at once rather than never.
        Engine::Log::Warning("TimeMissEffect '" + Owner().Name() + "': no particle effect; ending at once");
        OnEndEffect();
        return;
    }
    // Its end listeners are replaced: only this run's end is reported.
    Unsubscribe();
    // Subscribed before the burst, so the end of this run cannot come before there is a listener.
    _finishedToken = particles->Finished.Subscribe(*this, &TimeMissEffect::OnEndEffect);
    particles->Owner().SetActive(true);
    particles->Clear();
    particles->Burst(BurstCount);
}

void TimeMissEffect::OnEndEffect() {
    Unsubscribe();
    // Moved out and the member cleared before the call: the callback may start a new run through
    // Init, and the callback stored by that run must survive.
    std::function<void()> action = std::move(OnEndAction);
    OnEndAction = nullptr;
    if (action) action();
}

void TimeMissEffect::Deactivate() {
    if (Engine::Runtime::Current().Routines().IsRunning(_waitStart)) StopRoutine(_waitStart);
    // Unsubscribed before the particles are cleared, so stopping the effect this way does not run
    // the end callback.
    Unsubscribe();
    if (Engine::UiParticles* particles = _effectTimeMissParticleImage.Get()) particles->Clear();
}

}  // namespace Common::BaseLogic::UISystem::GameScreen
