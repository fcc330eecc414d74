#include "engine/tween/TweenManager.h"

namespace Engine {

TweenManager::TweenManager(const Time& time) : _time(time) {}
TweenManager::~TweenManager() = default;
void TweenManager::Step() {}
void TweenManager::KillOwnedBy(const GameObject&) {}
size_t TweenManager::ActiveCount() const { return 0; }

}  // namespace Engine
