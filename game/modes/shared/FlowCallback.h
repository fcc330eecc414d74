#pragma once
#include <functional>

#include "engine/core/Handle.h"

namespace Common::GameLogic::Flow {

// A screen keeps the callbacks a flow hands it for as long as the screen lives, which may be
// longer than the flow component (the screens of a scene are torn down in any order). To binds a
// callback to one of the flow's operations through a versioned handle: it calls the flow while
// the flow exists and does nothing once it is gone.
class FlowCallback {
public:
    template <class Owner, class... Args>
    static std::function<void(Args...)> To(Owner& owner, void (Owner::*operation)(Args...)) {
        const Engine::Handle<Owner> flow(&owner);
        return [flow, operation](Args... args) {
            if (Owner* o = flow.Get()) (o->*operation)(args...);
        };
    }
};

}  // namespace Common::GameLogic::Flow
