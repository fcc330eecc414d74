#pragma once
#include "engine/render/MeshRenderer.h"

namespace Engine {

// The renderer board templates give their bubble shapes where an artist would have skinned
// them. PopBoard animates bubbles by scale only, so it draws exactly as a MeshRenderer (with
// the same shared-versus-own material rules); it exists so templates can name which of a
// shape's two renderers they use.
class SkinnedMeshRenderer : public MeshRenderer {};

}  // namespace Engine
