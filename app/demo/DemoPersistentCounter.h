#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace App {

// Lives on an object kept across scene loads: counts every frame it sees and records the name
// of every scene loaded after it woke.
class DemoPersistentCounter : public Engine::Component {
public:
    void Awake() override;
    void Update() override { ++_frames; }
    void OnDestroy() override;

    int Frames() const { return _frames; }
    const std::vector<std::string>& ScenesLoaded() const { return _scenesLoaded; }

private:
    int _frames = 0;
    std::vector<std::string> _scenesLoaded;
    Engine::SubscriptionToken _loaded;
};

}  // namespace App
