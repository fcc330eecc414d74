#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

// Position, rotation and scale relative to the parent object. World values are derived from the
// parent chain on demand; the hierarchy itself lives in GameObject.
class Transform : public Component {
public:
    bool TakesUpdates() const override { return false; }

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p) { _localPosition = p; }
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q) { _localRotation = glm::normalize(q); }
    Vector3 LocalEulerAngles() const { return EulerFromQuaternion(_localRotation); }
    void SetLocalEulerAngles(Vector3 degrees) { _localRotation = QuaternionFromEuler(degrees); }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) { _localScale = s; }

    Matrix4 LocalMatrix() const;
    Matrix4 LocalToWorldMatrix() const;
    Matrix4 WorldToLocalMatrix() const;

    Vector3 Position() const;
    void SetPosition(Vector3 worldPosition);
    Quaternion Rotation() const;
    void SetRotation(Quaternion worldRotation);
    Vector3 EulerAngles() const { return EulerFromQuaternion(Rotation()); }
    Vector3 LossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const;
    Vector3 Forward() const { return TransformDirection({0, 0, 1}); }
    Vector3 Up() const { return TransformDirection({0, 1, 0}); }
    Vector3 Right() const { return TransformDirection({1, 0, 0}); }

    void Rotate(Vector3 eulerDegrees);  // local space, added after the current rotation

private:
    Vector3 _localPosition{0.0f};
    Quaternion _localRotation{1, 0, 0, 0};
    Vector3 _localScale{1.0f};
};

}  // namespace Engine
