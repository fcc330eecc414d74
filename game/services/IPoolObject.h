#pragma once

namespace Engine {
class Prefab;
}

namespace Common::BaseLogic::Managers::PoolSystem {

// Implemented by a component on the root of a template whose copies the pool keeps and reuses.
// Copies of templates without one are plain copies: made on every request, destroyed on return.
class IPoolObject {
public:
    virtual ~IPoolObject() = default;
    // The object is a pooled copy (set by the pool when it makes the copy).
    virtual bool IsPooledObject() const = 0;
    virtual void SetIsPooledObject(bool isPooledObject) = 0;
    // It is being returned to the pool (it is deactivated right after).
    virtual void Deactivate() = 0;
    // It has been handed out (already active and placed); templateObject is its template.
    virtual void Activate(const Engine::Prefab& templateObject) = 0;
};

}  // namespace Common::BaseLogic::Managers::PoolSystem
