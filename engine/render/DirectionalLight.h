#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

// A light from infinitely far away. Like the camera it shines along its object's local -Z;
// SetDirection turns the object. The renderer uses the first active light it finds (a soft
// default from the upper left when there is none).
class DirectionalLight : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }
    // Light added everywhere so that shadowed sides keep their colour.
    Color Ambient() const { return _ambient; }
    void SetAmbient(Color ambient) { _ambient = ambient; }

    // The unit direction the light travels in, in world space.
    Vector3 Direction() const;
    // Throws std::logic_error for a zero direction.
    void SetDirection(Vector3 worldDirection);

    // The first active, enabled light of the world, or null.
    static DirectionalLight* Main(const World& world);

private:
    Color _color{1.0f, 0.98f, 0.95f, 1.0f};
    float _intensity = 1.0f;
    Color _ambient{0.35f, 0.35f, 0.4f, 1.0f};
};

}  // namespace Engine
