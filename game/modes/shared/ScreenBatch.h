#pragma once
#include <exception>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "game/ui/framework/GUIController.h"

namespace Common::GameLogic::Flow {

// The screens of a mode scene, created by address all at once and waited for together:
//
//   ScreenBatch screens(*this);
//   screens.Create<ScreenMenu>("ScreenMenu").Create<ScreenTop>("ScreenTop");
//   co_await screens.AllMade();
//
// Each creation is a routine of the owner (the flow), so it ends with it. A screen that fails to
// load counts as made: the flow goes on without it.
class ScreenBatch {
public:
    explicit ScreenBatch(Engine::Component& owner) : _owner(owner) {}

    template <class T>
    ScreenBatch& Create(std::string address) {
        if (!BaseLogic::UISystem::GUIController::IsAwake()) return *this;
        ++*_pending;
        _owner.StartRoutine(CreateCounted<T>(std::move(address), _pending));
        return *this;
    }
    // Completes once every creation asked for so far has finished.
    Engine::Task<void> AllMade() const {
        // A named predicate: g++ 12 destroys a lambda temporary inside a co_await expression twice,
        // which would release the count once too often.
        const auto made = [pending = _pending] { return *pending == 0; };
        co_await Engine::Until(made);
    }

private:
    template <class T>
    static Engine::Task<void> CreateCounted(std::string address, std::shared_ptr<int> pending) {
        try {
            co_await BaseLogic::UISystem::GUIController::Instance().CreateScreen<T>(address);
        } catch (const std::exception& e) {
            Engine::Log::Error("Screen " + address + " could not be made (" + e.what() + "); the game goes on without it");
        }
        --*pending;
    }

    Engine::Component& _owner;
    std::shared_ptr<int> _pending = std::make_shared<int>(0);
};

}  // namespace Common::GameLogic::Flow
