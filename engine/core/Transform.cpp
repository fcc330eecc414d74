/*
 * Converts between an object's local values and world space by recursing up the parent chain. Only
 * local values are stored, so the world setters first express their argument in the parent's
 * space. Nothing is cached: each world read walks to the root again.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace Engine {

// Translation * rotation * scale, so a point is scaled first and moved last: with scale 2 and
// position (1,0,0), local (1,0,0) lands on (3,0,0).
Matrix4 Transform::LocalMatrix() const {
    Matrix4 m = glm::translate(Matrix4(1.0f), _localPosition);
    m *= glm::mat4_cast(_localRotation);
    m = glm::scale(m, _localScale);
    return m;
}

Matrix4 Transform::LocalToWorldMatrix() const {
    const GameObject* parent = Owner().Parent();
    if (!parent) return LocalMatrix();
    return parent->GetTransform().LocalToWorldMatrix() * LocalMatrix();
}

Matrix4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

// Column 3 of the matrix holds the translation.
Vector3 Transform::Position() const { return Vector3(LocalToWorldMatrix()[3]); }

void Transform::SetPosition(Vector3 worldPosition) {
    const GameObject* parent = Owner().Parent();
    _localPosition = parent ? parent->GetTransform().InverseTransformPoint(worldPosition) : worldPosition;
}

Quaternion Transform::Rotation() const {
    const GameObject* parent = Owner().Parent();
    return parent ? parent->GetTransform().Rotation() * _localRotation : _localRotation;
}

// Removes the parent's rotation from the left: under a parent turned 90 degrees about Y, a world
// turn of 120 degrees about Y is stored as 30.
void Transform::SetRotation(Quaternion worldRotation) {
    const GameObject* parent = Owner().Parent();
    _localRotation = parent ? glm::normalize(glm::inverse(parent->GetTransform().Rotation()) * worldRotation)
                            : glm::normalize(worldRotation);
}

// Multiplies scales per axis and ignores rotations between the levels, so it cannot express the
// shear that a rotated child of an unevenly scaled parent gets.
Vector3 Transform::LossyScale() const {
    const GameObject* parent = Owner().Parent();
    return parent ? parent->GetTransform().LossyScale() * _localScale : _localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const { return Vector3(LocalToWorldMatrix() * Vector4(local, 1.0f)); }

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return Vector3(WorldToLocalMatrix() * Vector4(world, 1.0f));
}

// Uses rotation alone, so position and scale leave the direction's length unchanged.
Vector3 Transform::TransformDirection(Vector3 local) const { return Rotation() * local; }

void Transform::Rotate(Vector3 eulerDegrees) {
    _localRotation = glm::normalize(_localRotation * QuaternionFromEuler(eulerDegrees));
}

}  // namespace Engine
