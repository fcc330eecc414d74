#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/physics/Layers.h"

namespace Engine {

class RenderTexture;

// Put next to a Camera: that camera draws into Texture() instead of the window, and only the
// objects on its CullingMask layers (the avatar camera draws the avatar's layer into the texture a
// UI image shows). Such a camera is never the window's camera, and the window's camera leaves out
// the layers that targeted cameras claim with a mask narrower than Everything.
class CameraRenderTarget : public Component {
public:
    const std::shared_ptr<RenderTexture>& Texture() const { return _texture; }
    void SetTexture(std::shared_ptr<RenderTexture> texture) { _texture = std::move(texture); }
    LayerMask CullingMask() const { return _cullingMask; }
    void SetCullingMask(LayerMask mask) { _cullingMask = mask; }

private:
    std::shared_ptr<RenderTexture> _texture;
    LayerMask _cullingMask = Layers::Everything;
};

}  // namespace Engine
