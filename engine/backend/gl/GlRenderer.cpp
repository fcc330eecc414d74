/*
 * Draws a world with OpenGL: interface quads are written on the CPU first, cameras with a texture
 * of their own draw next, then the window camera's scene with the interface on top. A scene pass
 * turns the listed items into sorted runs of instances, and each run is one instanced draw. Meshes
 * and textures are copied to the GPU on first use and again when their version changes; copies
 * left idle are deleted. Bindings go through a cache in _bound, which ForgetBindings resets before
 * a frame or a capture draws.
 */
#include "engine/backend/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <glm/gtc/type_ptr.hpp>

#include "engine/backend/gl/GlShaderSources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRenderTarget.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshDetailLevels.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"

namespace Engine {

namespace {

// GPU copies not drawn for this many frames are released.
constexpr uint64_t ReleaseAfterFrames = 300;
constexpr Color DefaultBackground{0.97f, 0.86f, 0.90f, 1.0f};

void SetColor(GLint location, const Material& material, const char* property, Color fallback) {
    const Color c = material.HasColor(property) ? material.GetColor(property) : fallback;
    glUniform4f(location, c.r, c.g, c.b, c.a);
}

float FloatOr(const Material& material, const char* property, float fallback) {
    return material.HasFloat(property) ? material.GetFloat(property) : fallback;
}

// The rotation part of a transform (its columns made unit length).
glm::mat3 RotationOf(const Matrix4& m) {
    return glm::mat3(glm::normalize(Vector3(m[0])), glm::normalize(Vector3(m[1])), glm::normalize(Vector3(m[2])));
}

void DeleteTarget(GLuint& framebuffer, GLuint& color, GLuint& depth) {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (color) glDeleteRenderbuffers(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
    framebuffer = color = depth = 0;
}

// Pixels read from GL start at the bottom row; pictures here start at the top, and are opaque
// like the window.
void TopRowFirstAndOpaque(std::vector<uint8_t>& rgba, int width, int height) {
    const size_t row = static_cast<size_t>(width) * 4u;
    std::vector<uint8_t> swap(row);
    // Rows swap in pairs from the outside in: with a height of 5, rows 0 and 1 trade places with 4
    // and 3, and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = rgba.data() + static_cast<size_t>(y) * row;
        uint8_t* b = rgba.data() + static_cast<size_t>(height - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
}

}  // namespace

GlRenderer::GlRenderer(Options options) : _options(std::move(options)) {
    if (!_options.framebufferSize) throw std::logic_error("GlRenderer needs Options::framebufferSize (the window's drawable size)");
}

// The shader programs go after this body, when the GlProgram members run their own destructors, so
// the context must still be current then. GL ignores a name of 0 in delete calls.
GlRenderer::~GlRenderer() {
    for (auto& [id, m] : _meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : _textures) {
        glDeleteTextures(1, &t.texture);
        if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    }
    if (_whiteTexture) glDeleteTextures(1, &_whiteTexture);
    if (_uiVao) glDeleteVertexArrays(1, &_uiVao);
    if (_uiVbo) glDeleteBuffers(1, &_uiVbo);
    if (_uiIbo) glDeleteBuffers(1, &_uiIbo);
    if (_instanceVbo) glDeleteBuffers(1, &_instanceVbo);
    DeleteTarget(_window.framebuffer, _window.color, _window.depth);
}

// Makes the objects all frames share, on the first Render or Capture with a usable size. A failed
// interface program sets _failed, which ends further attempts, so the error is not logged every
// frame. Binds here go past the cache, so ForgetBindings has to follow.
bool GlRenderer::EnsureResources() {
    if (_initialised) return true;
    if (_failed) return false;
    _initialised = true;
    if (const GLubyte* name = glGetString(GL_RENDERER)) _rendererName = reinterpret_cast<const char*>(name);
    Log::Info("GL renderer: " + _rendererName);
    for (size_t i = 0; i < _uiPrograms.size(); ++i) {
        UiProgram& ui = _uiPrograms[i];
        // Bit 1 of the index means shaped and bit 0 textured, so program 3 is both; DrawUi
        // computes its index the same way.
        const std::string defines = std::string("#define SHAPED ") + (i & 2 ? "1" : "0") + "\n#define TEXTURED " + (i & 1 ? "1" : "0") + "\n";
        if (!ui.program.Build(("ui/" + std::to_string(i)).c_str(), GlShaderSources::UiVertex, GlShaderSources::UiFragment, defines)) {
            _failed = true;
            _initialised = false;
            return false;
        }
        ui.u = {ui.program.Uniform("uCanvasSize"), ui.program.Uniform("uFlipV"), ui.program.Uniform("uTexture")};
    }

    // Bound wherever a draw has no texture of its own. The filters are set because the default
    // minifying filter wants mipmaps, and without them the texture would be incomplete.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_whiteTexture);
    glBindTexture(GL_TEXTURE_2D, _whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenBuffers(1, &_instanceVbo);
    glGenVertexArrays(1, &_uiVao);
    glGenBuffers(1, &_uiVbo);
    glGenBuffers(1, &_uiIbo);
    glBindVertexArray(_uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, _uiVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _uiIbo);
    const GLsizei stride = sizeof(UiBatch::Vertex);
    struct Attribute {
        GLint size;
        size_t offset;
    };
    // The row number is the shader's attribute location. Each row reads its count of floats from
    // the named field on, so the one at r takes r and the three floats after it; reordering
    // UiBatch::Vertex changes what the shader receives.
    const Attribute attributes[] = {
        {2, offsetof(UiBatch::Vertex, x)},       {2, offsetof(UiBatch::Vertex, u)},
        {4, offsetof(UiBatch::Vertex, r)},       {4, offsetof(UiBatch::Vertex, localX)},
        {2, offsetof(UiBatch::Vertex, cornerRadius)}, {4, offsetof(UiBatch::Vertex, borderR)},
        {2, offsetof(UiBatch::Vertex, softness)},
    };
    for (GLuint i = 0; i < 7; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, attributes[i].size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(attributes[i].offset));
    }
    glBindVertexArray(0);
    return true;
}

// Keeps the multisampled buffers in step with the window size; an unchanged size returns at once.
// A stored sample count of 0 means drawing goes straight to the window, and then no framebuffer is
// expected.
void GlRenderer::EnsureWindowTarget(int width, int height) {
    if (_window.width == width && _window.height == height && (_window.framebuffer || _window.samples == 0)) return;
    DeleteTarget(_window.framebuffer, _window.color, _window.depth);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Asking for 8 samples where the driver allows 4 gives 4; a negative request gives 0.
    _window.samples = std::clamp(_options.samples, 0, static_cast<int>(maxSamples));
    _window.width = width;
    _window.height = height;
    // Without multisampling the frame goes straight into the window: no buffer to clear twice
    // and nothing to resolve.
    if (_window.samples == 0) return;
    glGenFramebuffers(1, &_window.framebuffer);
    BindFramebuffer(_window.framebuffer);
    glGenRenderbuffers(1, &_window.color);
    glBindRenderbuffer(GL_RENDERBUFFER, _window.color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, _window.samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _window.color);
    glGenRenderbuffers(1, &_window.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _window.depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, _window.samples, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _window.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Warning("The multisampled frame buffer is not supported here; drawing without multisampling");
        // With the size already stored, a sample count of 0 satisfies the early return above, so
        // the setup is not tried again until the window changes size.
        DeleteTarget(_window.framebuffer, _window.color, _window.depth);
        _window.samples = 0;
    }
}

// Camera textures are drawn before the window because its scene and interface may sample them. A
// zero size or failed resources return before _frame advances, so such calls do not age the GPU
// copies. ForgetBindings comes after EnsureResources, which binds objects directly.
void GlRenderer::Render(World& world) {
    int width = 0, height = 0;
    _options.framebufferSize(width, height);
    if (width <= 0 || height <= 0) return;  // minimised: nothing to see
    if (!EnsureResources()) return;
    ++_frame;
    _stats = {};
    ForgetBindings();
    WarmUpPrograms();

    LayerMask windowMask = Layers::Everything;
    const Camera* camera = _sceneList.FindViews(world, _targetViews, windowMask);

    // The interface is laid out first: a camera draws into its texture only in frames where
    // something shows that texture.
    WriteUi(world);
    for (const SceneDrawList::TargetView& view : _targetViews) {
        if (Skips(DrawLayer::Targets)) break;
        const RenderTexture& texture = *view.target->Texture();
        if (!IsShown(world, texture, width, height)) continue;
        GpuTexture* gpu = Upload(texture);
        // Upload also makes the framebuffer of a render texture. A null result means the texture
        // has no size, and a framebuffer of 0 means the driver refused it.
        if (!gpu || !gpu->framebuffer) continue;
        BindFramebuffer(gpu->framebuffer);
        glViewport(0, 0, texture.Width(), texture.Height());
        const Color bg = view.camera->BackgroundColor();
        glClearColor(bg.r, bg.g, bg.b, bg.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawScene(world, view.camera, view.target->CullingMask(), static_cast<float>(texture.Width()) / static_cast<float>(texture.Height()));
    }

    EnsureWindowTarget(width, height);
    BindFramebuffer(_window.framebuffer);  // 0 when multisampling is unavailable
    glViewport(0, 0, width, height);
    const Color bg = camera ? camera->BackgroundColor() : DefaultBackground;
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (_options.countShadedFragments) BeginCountingFragments();
    if (camera) DrawScene(world, camera, windowMask, static_cast<float>(width) / static_cast<float>(height));
    DrawUi(world, width, height);
    if (_options.countShadedFragments) EndCountingFragments(width, height);

    if (_window.framebuffer) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _window.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        _bound.framebuffer = ~0u;  // read and draw bindings differ now
        BindFramebuffer(0);
    }
    BindVertexArray(0);
    _lastWidth = width;
    _lastHeight = height;
    // This comes after the drawing, since runs hold pointers into _meshes. With the limit of 300,
    // an idle copy is deleted 301 to 360 frames after its last use.
    if (_frame % 60 == 0) ReleaseUnused();
}

// Draws what the mask lets through into the framebuffer already bound, be it a camera texture, the
// window or a capture. The caller sets the viewport first, because its height is read back to
// choose detail levels, and clears the buffers. After drawing, blending and polygon offset are
// off, but the depth test stays as the last material set it.
void GlRenderer::DrawScene(const World& world, const Camera* camera, LayerMask mask, float aspect) {
    _sceneList.Collect(world, mask, _sceneItems);
    if (_sceneItems.empty()) return;
    const Matrix4 projection = camera->ProjectionMatrix(aspect);
    const Matrix4 viewProjection = projection * camera->ViewMatrix();
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // A sphere of radius r whose centre has clip depth w is r * pixelsPerUnit / w pixels across.
    CollectInstances(viewProjection, projection[1][1] * static_cast<float>(viewport[3]));
    glDepthFunc(GL_LEQUAL);
    SetCapability(GL_CULL_FACE, true);
    glCullFace(GL_BACK);
    SetCapability(GL_BLEND, false);

    // Camera and light go into each program the first time this pass uses it.
    ++_scenePass;
    const Vector3 eye = camera->GetTransform().Position();
    const DirectionalLight* light = DirectionalLight::Main(world);
    const Vector3 direction = glm::normalize(light ? light->Direction() : Vector3(0.45f, -0.6f, -0.65f));
    const Color lightColor = light ? light->GetColor() : Color{1.0f, 0.98f, 0.95f, 1.0f};
    const float intensity = light ? light->Intensity() : 1.0f;
    const Color ambient = light ? light->Ambient() : Color{0.35f, 0.35f, 0.4f, 1.0f};
    glActiveTexture(GL_TEXTURE0);

    // Every instance of the pass in one buffer; each run of one mesh, material and winding is
    // one instanced draw reading its slice of it.
    const size_t instanceBytes = _instanceData.size() * sizeof(InstanceData);
    // Bound after CollectInstances, which may upload meshes and leave their vertex buffer on
    // GL_ARRAY_BUFFER. It has to stay bound through the loop, because PointInstances records
    // whichever buffer is current when it runs.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    if (instanceBytes > _instanceVboCapacity) {
        // Growth at least doubles the store, so small increases seldom reallocate: from 1000
        // bytes, a need of 1200 gives 2000 and a need of 5000 gives 5000. A smaller pass
        // overwrites the start of the store.
        _instanceVboCapacity = std::max(instanceBytes, _instanceVboCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceVboCapacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instanceBytes), _instanceData.data());
    _stats.uploadedBytes += instanceBytes;

    const Material* boundMaterial = nullptr;
    SceneProgram* program = nullptr;
    for (const InstanceRun& run : _instanceRuns) {
        const Material& material = *run.material;
        if (&material != boundMaterial) {
            boundMaterial = &material;
            program = ProgramFor(VariantOf(material));
            // A variant that did not build leaves program null; the check after this block then
            // skips the material's remaining runs as well.
            if (!program) continue;
            const float softEdge = FloatOr(material, "_SoftEdge", 0.0f);
            // The backdrop lies behind everything and is drawn far to near: no depth to test.
            SetCapability(GL_DEPTH_TEST, run.pass != DrawPass::Background);
            SetBlendedState(run.pass == DrawPass::Background ? softEdge > 0.0f : run.pass != DrawPass::Opaque, run.pass == DrawPass::Dimple);
            UseProgram(program->program.Id());
            const SceneUniforms& u = program->u;
            // Uniform values live in the program object, so camera and light need setting once for
            // each program in a pass, even when draws switch away and come back. A new _scenePass
            // makes earlier settings stale.
            if (program->passSet != _scenePass) {
                program->passSet = _scenePass;
                glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
                glUniform3f(u.cameraPosition, eye.x, eye.y, eye.z);
                glUniform3f(u.lightDirection, direction.x, direction.y, direction.z);
                glUniform3f(u.lightColor, lightColor.r * intensity, lightColor.g * intensity, lightColor.b * intensity);
                glUniform3f(u.ambient, ambient.r, ambient.g, ambient.b);
                glUniform1i(u.texture, 0);
            }
            glUniform1f(u.dimple, FloatOr(material, "_Dimple", 0.0f));
            glUniform1f(u.softEdge, softEdge);
            SetColor(u.color, material, "_Color", {1, 1, 1, 1});
            SetColor(u.hColor, material, "_HColor", {1, 1, 1, 1});
            SetColor(u.sColor, material, "_SColor", {0.55f, 0.55f, 0.62f, 1});
            SetColor(u.lightColorProperty, material, "_LightColor", {1, 1, 1, 1});
            glUniform1f(u.light, FloatOr(material, "_Light", 1.0f));
            glUniform1f(u.gloss, FloatOr(material, "_Gloss", 0.6f));
            BindTexture(material.MainTexture().get(), -1);
        }
        if (!program) continue;
        // A mirrored transform turns the winding inside out.
        glFrontFace(run.mirrored ? GL_CW : GL_CCW);
        BindVertexArray(run.gpu->vao);
        PointInstances(run.firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, run.gpu->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(run.count));
        ++_stats.drawCalls;
        _stats.instances += run.count;
        _stats.triangles += static_cast<uint64_t>(run.gpu->indexCount / 3) * run.count;
    }
    SetBlendedState(false, false);
    glFrontFace(GL_CCW);
}

// Turns a material into the bits that pick its program. Unlit keeps only the texture bit, whatever
// its _Dimple and _SoftEdge say, and a target decoy never gets the dimple bit.
int GlRenderer::VariantOf(const Material& material) {
    const Shader::Kind kind = material.GetShader().GetKind();
    int variant = material.MainTexture() ? TexturedBit : 0;
    if (kind == Shader::Kind::Unlit) return variant | UnlitBit;
    if (kind == Shader::Kind::TargetDecoy) variant |= TargetDecoyBit;
    else if (FloatOr(material, "_Dimple", 0.0f) > 0.0f) variant |= DimpleBit;
    if (FloatOr(material, "_SoftEdge", 0.0f) > 0.0f) variant |= SoftEdgeBit;
    return variant;
}

// Builds a variant on first request and returns null if it is unusable. The tried flag is set
// before the build, so a variant that fails is logged once and not compiled again in later frames.
GlRenderer::SceneProgram* GlRenderer::ProgramFor(int variant) {
    SceneProgram& p = _scenePrograms[static_cast<size_t>(variant)];
    if (!p.tried) {
        p.tried = true;
        const bool unlit = (variant & UnlitBit) != 0;
        std::string defines;
        // Each name is defined as 1 or 0 rather than left out, so the sources can test its value:
        // with only the dimple and texture bits set, DIMPLE and TEXTURED are 1 and the other two
        // 0.
        auto define = [&defines, variant](const char* name, int bit) {
            defines += std::string("#define ") + name + ((variant & bit) ? " 1\n" : " 0\n");
        };
        define("TARGET_DECOY", TargetDecoyBit);
        define("DIMPLE", DimpleBit);
        define("SOFT_EDGE", SoftEdgeBit);
        define("TEXTURED", TexturedBit);
        const std::string name = (unlit ? "unlit/" : "scene/") + std::to_string(variant);
        if (unlit ? p.program.Build(name.c_str(), GlShaderSources::UnlitVertex, GlShaderSources::UnlitFragment, defines)
                  : p.program.Build(name.c_str(), GlShaderSources::SceneVertex, GlShaderSources::SceneFragment, defines)) {
            const GlProgram& g = p.program;
            p.u = {g.Uniform("uViewProjection"), g.Uniform("uColor"),      g.Uniform("uHColor"),         g.Uniform("uSColor"),
                   g.Uniform("uLightColorProperty"), g.Uniform("uLight"), g.Uniform("uGloss"),          g.Uniform("uTexture"),
                   g.Uniform("uLightDirection"), g.Uniform("uLightColor"), g.Uniform("uAmbient"),        g.Uniform("uCameraPosition"),
                   g.Uniform("uDimple"),         g.Uniform("uSoftEdge")};
        }
    }
    return p.program.IsValid() ? &p : nullptr;
}

// Builds at most one variant per call, which spreads the compiling over frames. _warmUpNext moves
// past the built one before returning, so the next call resumes there, and variants a draw has
// already tried are passed over.
void GlRenderer::WarmUpPrograms() {
    for (; _warmUpNext < ProgramVariants; ++_warmUpNext) {
        const int variant = _warmUpNext;
        // Combinations no material has: a dimple is toon-lit; unlit takes only a texture.
        if ((variant & TargetDecoyBit) && (variant & DimpleBit)) continue;
        if ((variant & UnlitBit) && (variant & ~(UnlitBit | TexturedBit))) continue;
        if (_scenePrograms[static_cast<size_t>(variant)].tried) continue;
        ProgramFor(variant);
        ++_warmUpNext;
        return;
    }
}

// Picks a detail level by size on screen. The radius grows with the longest axis of the transform,
// so uneven scale errs toward more detail. The diameter is 2 * radius * projection[1][1] / w *
// height / 2, in short radius * pixelsPerUnit / w: an entry of 2 and a height of 720 give 1440,
// and a radius of 0.5 at w 10 covers 72 pixels.
const Mesh& GlRenderer::MeshToDraw(const SceneDrawList::Item& item, const Matrix4& viewProjection, float pixelsPerUnit) const {
    const Mesh& full = *item.renderer->GetMesh();
    const MeshDetailLevels* levels = item.renderer->DetailLevels().get();
    if (!levels) return full;
    const Matrix4& m = item.localToWorld;
    const float scale = std::max({glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))});
    const Vector4 clip = viewProjection * (m * Vector4(levels->BoundsCentre(), 1.0f));
    if (clip.w <= 1e-4f) return full;  // at or behind the eye
    const float diameterPixels = levels->BoundsRadius() * scale * pixelsPerUnit / clip.w;
    const Mesh* level = levels->ForDiameter(diameterPixels);
    return level ? *level : full;
}

// Builds _instanceData and _instanceRuns from _sceneItems: one key for each drawable item, a sort
// that brings equal material, mesh and winding together, a sweep that merges neighbours into runs,
// then a sort of the runs into draw order. Mesh uploads happen here, so none falls between the
// draws.
void GlRenderer::CollectInstances(const Matrix4& viewProjection, float pixelsPerUnit) {
    _instanceOrder.clear();
    for (size_t i = 0; i < _sceneItems.size(); ++i) {
        const SceneDrawList::Item& item = _sceneItems[i];
        if (_options.skippedLayers && Skips(LayerOf(item))) continue;
        const Mesh& mesh = MeshToDraw(item, viewProjection, pixelsPerUnit);
        GpuMesh* gpu = Upload(mesh);
        if (!gpu || gpu->indexCount == 0) continue;
        const Material* material = item.renderer->SharedMaterial().get();
        // The first match wins: a material with _Background 1 and _SoftEdge 0.2 goes to the
        // backdrop pass, not the soft edges.
        const DrawPass pass = FloatOr(*material, "_Background", 0.0f) > 0.0f ? DrawPass::Background
                              : FloatOr(*material, "_Dimple", 0.0f) > 0.0f   ? DrawPass::Dimple
                              : FloatOr(*material, "_SoftEdge", 0.0f) > 0.0f ? DrawPass::SoftEdge
                                                                             : DrawPass::Opaque;
        // A negative determinant means an odd number of flipped axes: scale (-1, 1, 1) is
        // mirrored, while (-1, -1, 1) is only a half turn and is not.
        const bool mirrored = glm::determinant(glm::mat3(item.localToWorld)) < 0.0f;
        InstanceKey key{material, gpu, static_cast<uint32_t>(i), pass, mirrored, 0.0f, false};
        if (pass == DrawPass::Background) {
            // Column 3 is the object's origin; under a perspective projection its clip w is the
            // distance in front of the eye. A soft-edged backdrop never counts as cover, since
            // what lies behind can show through its edge.
            key.depth = (viewProjection * item.localToWorld[3]).w;
            key.coversView = FloatOr(*material, "_SoftEdge", 0.0f) <= 0.0f && FillsView(mesh, viewProjection * item.localToWorld);
        }
        _instanceOrder.push_back(key);
    }
    // Grouped by material (fewest uniform and texture switches), then mesh and winding, into runs.
    std::sort(_instanceOrder.begin(), _instanceOrder.end(), [](const InstanceKey& a, const InstanceKey& b) {
        // std::less gives a total order over unrelated pointers, which plain < does not promise.
        // The item number breaks ties, so instances within a run keep the tree's order and the
        // run's first item is its lowest.
        if (a.pass != b.pass) return a.pass < b.pass;
        if (a.material != b.material) return std::less<const Material*>()(a.material, b.material);
        if (a.gpu != b.gpu) return std::less<const GpuMesh*>()(a.gpu, b.gpu);
        if (a.mirrored != b.mirrored) return b.mirrored;
        return a.item < b.item;
    });
    _instanceData.clear();
    _instanceRuns.clear();
    _coverDepth = std::numeric_limits<float>::infinity();
    for (const InstanceKey& key : _instanceOrder) {
        // Outside the dimple pass normals use the inverse transpose, which keeps them at right
        // angles to the surface under uneven scale: scaling z by 0.5 scales a normal's z by 2.
        const Matrix4& model = _sceneItems[key.item].localToWorld;
        // A dimple is lit as its unflattened shape: the squash of its transform would turn every
        // normal straight up and leave a flat disc.
        const glm::mat3 normalMatrix = key.pass == DrawPass::Dimple ? RotationOf(model) : glm::transpose(glm::inverse(glm::mat3(model)));
        InstanceData data;
        std::memcpy(data.model, glm::value_ptr(model), sizeof(data.model));
        std::memcpy(data.normal, glm::value_ptr(normalMatrix), sizeof(data.normal));
        _instanceData.push_back(data);
        if (key.coversView) _coverDepth = std::min(_coverDepth, key.depth);
        InstanceRun* last = _instanceRuns.empty() ? nullptr : &_instanceRuns.back();
        // Only the newest run can take the instance, so this relies on the sort above. The pass
        // needs no test because it follows from the material. A run's instances lie side by side
        // from firstInstance on.
        if (last && last->material == key.material && last->gpu == key.gpu && last->mirrored == key.mirrored) {
            ++last->count;
            last->farthest = std::max(last->farthest, key.depth);
            last->nearest = std::min(last->nearest, key.depth);
        } else {
            _instanceRuns.push_back({key.material, key.gpu, static_cast<uint32_t>(_instanceData.size() - 1), 1, key.item, key.pass,
                                     key.mirrored, key.depth, key.depth});
        }
    }
    // The backdrop goes far to near. Blended edges show what was drawn before them, so the
    // passes go in order (opaque, soft edges, then dimples lying on the board) and within a
    // blended pass the runs keep the order of the tree (a board's body is made before its bubbles).
    std::sort(_instanceRuns.begin(), _instanceRuns.end(), [](const InstanceRun& a, const InstanceRun& b) {
        // Only the runs move: each holds its firstInstance, so its slice of _instanceData stays
        // valid. Opaque runs compare equal, as the depth test sorts out their overlaps.
        if (a.pass != b.pass) return a.pass < b.pass;
        if (a.pass == DrawPass::Background && a.farthest != b.farthest) return a.farthest > b.farthest;
        return a.pass != DrawPass::Opaque && a.firstItem < b.firstItem;
    });
    DropHiddenBackdrop();
}

// Tests coverage in normalised device coordinates, where the view is the square from -1 to 1. A
// false answer only costs drawing something hidden, so doubtful cases return false.
bool GlRenderer::FillsView(const Mesh& mesh, const Matrix4& modelViewProjection) {
    // A flat four-cornered mesh (a quad) in front of the eye whose outline holds all four corners
    // of the view; anything else is not known to fill it.
    if (mesh.VertexCount() != 4 || mesh.indices.size() != 6) return false;
    Vector2 corners[4];
    for (size_t i = 0; i < 4; ++i) {
        const Vector4 clip = modelViewProjection * Vector4(mesh.positions[i], 1.0f);
        // Dividing by a w at or below zero would fold a corner from behind the eye into the view,
        // so such a quad is rejected.
        if (clip.w <= 1e-4f) return false;
        corners[i] = Vector2(clip) / clip.w;
    }
    // The outline in the order of its first triangle's winding, then around: a, b, c, d with
    // the triangles (a, b, c) and (a, c, d), as a quad's are.
    const uint32_t* idx = mesh.indices.data();
    const uint32_t a = idx[0], b = idx[1], c = idx[2];
    // Distinct indices 0 to 3 add up to 6: triangle 0, 1, 2 leaves 3, and 0, 2, 3 leaves 1. A sum
    // above 6 wraps to a huge unsigned value, which the range test below rejects.
    const uint32_t d = 6 - a - b - c;  // the fourth corner (indices 0 to 3)
    if (a > 3 || b > 3 || c > 3 || d > 3) return false;
    const Vector2 outline[4] = {corners[a], corners[b], corners[c], corners[d]};
    for (const Vector2 view : {Vector2(-1, -1), Vector2(1, -1), Vector2(1, 1), Vector2(-1, 1)}) {
        int sign = 0;
        for (int e = 0; e < 4; ++e) {
            const Vector2 p = outline[e], q = outline[(e + 1) % 4];
            // The sign tells on which side of the edge from p to q the view corner lies. Four
            // equal signs mean inside, whichever way the quad winds; 0 lies exactly on the edge's
            // line and counts as not filled. For p (-2, -2), q (2, -2) and corner (-1, -1) it is 4
            // * 1 - 0 * 1 = 4.
            const float cross = (q.x - p.x) * (view.y - p.y) - (q.y - p.y) * (view.x - p.x);
            const int side = cross > 0.0f ? 1 : cross < 0.0f ? -1 : 0;
            if (side == 0 || (sign != 0 && side != sign)) return false;
            sign = side;
        }
    }
    return true;
}

void GlRenderer::DropHiddenBackdrop() {
    // Runs wholly behind the nearest opaque backdrop plane that fills the view are never seen.
    if (!std::isfinite(_coverDepth)) return;
    // The comparison is strict and uses the run's nearest instance, so the nearest covering plane
    // itself stays. With a cover at 20, a run reaching from 15 to 30 is kept and one from 25 to 30
    // goes.
    _instanceRuns.erase(std::remove_if(_instanceRuns.begin(), _instanceRuns.end(),
                                       [this](const InstanceRun& run) { return run.pass == DrawPass::Background && run.nearest > _coverDepth; }),
                        _instanceRuns.end());
}

// OpenGL 3.3 and WebGL2 have no draw call that takes a first instance, so the attribute pointers
// move instead. The run's vertex array and _instanceVbo must be bound, and the pointers set again
// before each draw.
void GlRenderer::PointInstances(uint32_t firstInstance) {
    // The bound vertex array reads the instance buffer from this run's first instance on.
    const GLsizei stride = sizeof(InstanceData);
    const size_t base = static_cast<size_t>(firstInstance) * sizeof(InstanceData);
    // A matrix attribute takes one location for each column, here 16 bytes apart: model column 2
    // starts 32 bytes into the matrix. The normal matrix below steps by 12 bytes.
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(InstanceData, model) + column * 4 * sizeof(float)));
    for (GLuint column = 0; column < 3; ++column)
        glVertexAttribPointer(7 + column, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(InstanceData, normal) + column * 3 * sizeof(float)));
}

// Blending keeps a destination alpha of 1: a fragment of alpha 0.25 gives 0.25 * 1 + 1 * 0.75. The
// negative polygon offset lowers the depth value, which brings the dimple nearer.
void GlRenderer::SetBlendedState(bool blended, bool dimple) {
    // Soft edges are blended over what lies behind them. A dimple lies flat on the board: it is
    // also pulled toward the camera so it never fights the board's face for depth.
    SetCapability(GL_BLEND, blended);
    // The window's alpha stays opaque (a page composites the canvas by it).
    if (blended) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    SetCapability(GL_POLYGON_OFFSET_FILL, dimple);
    if (dimple) glPolygonOffset(-1.0f, -4.0f);
}

// The binding helpers skip a call that would change nothing and count the real ones. This holds
// only while _bound tells the truth, so a direct bind must be followed by ForgetBindings or an
// update of _bound.
void GlRenderer::UseProgram(GLuint program) {
    if (program == _bound.program) return;
    _bound.program = program;
    glUseProgram(program);
    ++_stats.stateChanges;
}

void GlRenderer::BindVertexArray(GLuint vao) {
    if (vao == _bound.vao) return;
    _bound.vao = vao;
    glBindVertexArray(vao);
    ++_stats.stateChanges;
}

void GlRenderer::BindTextureId(GLuint texture) {
    if (texture == _bound.texture) return;
    _bound.texture = texture;
    glBindTexture(GL_TEXTURE_2D, texture);
    ++_stats.stateChanges;
}

void GlRenderer::BindFramebuffer(GLuint framebuffer) {
    if (framebuffer == _bound.framebuffer) return;
    _bound.framebuffer = framebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    ++_stats.stateChanges;
}

void GlRenderer::SetCapability(GLenum capability, bool on) {
    // A capability other than the first three lands in the polygon offset slot, so a new one needs
    // an entry of its own here.
    bool* cached = capability == GL_DEPTH_TEST ? &_bound.depthTest
                   : capability == GL_CULL_FACE ? &_bound.cullFace
                   : capability == GL_BLEND     ? &_bound.blend
                                                : &_bound.polygonOffset;
    if (*cached == on) return;
    *cached = on;
    if (on) glEnable(capability);
    else glDisable(capability);
    ++_stats.stateChanges;
}

// Turns a comma separated list into layer bits. Names must match exactly, without spaces; an
// unknown one throws, and empty parts are passed over, so an empty string gives 0.
uint32_t GlRenderer::ParseDrawLayers(const std::string& names) {
    static const std::pair<const char*, DrawLayer> Known[] = {{"backdrop", Backdrop}, {"board", Board}, {"bubbles", Bubbles},
                                                              {"targets", Targets},   {"ui", Ui},       {"text", Text}};
    uint32_t layers = 0;
    size_t start = 0;
    while (start <= names.size()) {
        // The end of the string serves as the last comma, since npos exceeds the size. For
        // board,ui the commas are at 5 and 8, and start then becomes 9, past the size of 8, which
        // ends the loop.
        const size_t comma = std::min(names.find(',', start), names.size());
        const std::string name = names.substr(start, comma - start);
        start = comma + 1;
        if (name.empty()) continue;
        bool found = false;
        for (const auto& [known, layer] : Known)
            if (name == known) {
                layers |= layer;
                found = true;
            }
        if (!found) throw std::logic_error("No draw layer is named '" + name + "'; use backdrop, board, bubbles, targets, ui or text");
    }
    return layers;
}

// Goes by shader, mesh and material properties in a fixed order: unlit means backdrop even with
// detail levels, then detail levels or a dimple mean bubbles, and the rest is board.
GlRenderer::DrawLayer GlRenderer::LayerOf(const SceneDrawList::Item& item) const {
    const Material& material = *item.renderer->SharedMaterial();
    if (material.GetShader().GetKind() == Shader::Kind::Unlit) return DrawLayer::Backdrop;
    if (item.renderer->DetailLevels() || FloatOr(material, "_Dimple", 0.0f) > 0.0f) return DrawLayer::Bubbles;
    return DrawLayer::Board;
}

void GlRenderer::BeginCountingFragments() {
    // Every fragment that passes the depth test adds one to its pixel's stencil value.
    glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 0, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
}

void GlRenderer::EndCountingFragments(int width, int height) {
    glDisable(GL_STENCIL_TEST);
#if defined(GL_STENCIL_INDEX) && !defined(__EMSCRIPTEN__)
    _stencilScratch.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    // One byte for each pixel: with the default alignment of 4, a row 5 pixels wide would take 8
    // bytes and overrun the scratch buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, _stencilScratch.data());
    uint64_t sum = 0;
    for (uint8_t count : _stencilScratch) sum += count;
    _stats.shadedFragments = sum;
    _stats.windowPixels = _stencilScratch.size();
#else
    (void)width;
    (void)height;  // WebGL reads no stencil values back: nothing is counted there
#endif
}

void GlRenderer::ForgetBindings() {
    // What the driver has is unknown at the start of a frame (a context shared with other code,
    // a previous frame cut short): the first use of each binding sets it for sure.
    _bound = {};
    // These calls must match the default values in _bound. Leaving one out would let the cache
    // claim a state GL is not in, and a later bind that is needed would be skipped.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glUseProgram(0);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Only fills _uiBatch; DrawUi sends it to the GPU later, and IsShown reads it in between. Graphics
// that are not UiDrawable write nothing, and skipped layers stay out, so their textures do not
// count as shown on the canvas.
void GlRenderer::WriteUi(const World& world) {
    _uiList.Collect(world, _uiItems);
    _uiBatch.Clear();
    for (const UiDrawList::Item& item : _uiItems) {
        if (_options.skippedLayers && Skips(dynamic_cast<const Label*>(item.graphic) ? DrawLayer::Text : DrawLayer::Ui)) continue;
        if (const auto* drawable = dynamic_cast<const UiDrawable*>(item.graphic)) drawable->WriteQuads(_uiBatch, item.alpha);
    }
}

// Searching the scene overwrites _sceneItems, so a list collected earlier is lost; DrawScene
// collects its own. Scene items count without a test of whether they are in view.
bool GlRenderer::IsShown(const World& world, const Texture& texture, int width, int height) {
    // On the canvas: a quad of the interface that samples it and lies at least partly inside.
    const Vector2 canvas = world.CanvasSize();
    // A canvas without a size is taken as 720 wide with the window's proportions: 1080 by 1920
    // gives 720 by 1280. DrawUi has to use the same rule.
    const float canvasWidth = canvas.x > 0 ? canvas.x : 720.0f, canvasHeight = canvas.y > 0 ? canvas.y : 720.0f * height / width;
    const std::vector<UiBatch::Vertex>& vertices = _uiBatch.Vertices();
    const std::vector<uint32_t>& indices = _uiBatch.Indices();
    for (const UiBatch::Command& command : _uiBatch.Commands()) {
        if (command.texture != &texture) continue;
        for (uint32_t i = command.firstIndex; i + 6 <= command.firstIndex + command.indexCount; i += 6) {
            // The bounds start inverted, from the far edge and from 0. A quad wholly left of the
            // canvas leaves maxX at 0 and fails the test; one that only touches an edge fails too.
            float minX = canvasWidth, minY = canvasHeight, maxX = 0.0f, maxY = 0.0f;
            for (uint32_t k = i; k < i + 6; ++k) {
                const UiBatch::Vertex& v = vertices[indices[k]];
                minX = std::min(minX, v.x), maxX = std::max(maxX, v.x), minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
            }
            if (maxX > 0.0f && maxY > 0.0f && minX < canvasWidth && minY < canvasHeight) return true;
        }
    }
    // In the scene: any drawn material that samples it.
    _sceneList.Collect(world, Layers::Everything, _sceneItems);
    for (const SceneDrawList::Item& item : _sceneItems)
        if (item.renderer->SharedMaterial() && item.renderer->SharedMaterial()->MainTexture().get() == &texture) return true;
    return false;
}

void GlRenderer::DrawUi(const World& world, int width, int height) {
    if (_uiBatch.Commands().empty()) return;

    SetCapability(GL_DEPTH_TEST, false);
    SetCapability(GL_CULL_FACE, false);
    SetCapability(GL_BLEND, true);
    // The factor GL_ONE takes colours as already multiplied by their alpha. SetBlendedState sets
    // its own function again whenever it turns blending on.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const Vector2 canvas = world.CanvasSize();
    const float canvasWidth = canvas.x > 0 ? canvas.x : 720.0f, canvasHeight = canvas.y > 0 ? canvas.y : 720.0f * height / width;
    glActiveTexture(GL_TEXTURE0);

    // The vertex array comes first because the GL_ELEMENT_ARRAY_BUFFER binding belongs to it: the
    // index uploads below reach _uiIbo through it alone.
    BindVertexArray(_uiVao);
    const size_t vertexBytes = _uiBatch.Vertices().size() * sizeof(UiBatch::Vertex);
    const size_t indexBytes = _uiBatch.Indices().size() * sizeof(uint32_t);
    glBindBuffer(GL_ARRAY_BUFFER, _uiVbo);
    if (vertexBytes > _uiVboCapacity) {
        _uiVboCapacity = std::max(vertexBytes, _uiVboCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_uiVboCapacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), _uiBatch.Vertices().data());
    if (indexBytes > _uiIboCapacity) {
        _uiIboCapacity = std::max(indexBytes, _uiIboCapacity * 2);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_uiIboCapacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), _uiBatch.Indices().data());
    _stats.uploadedBytes += vertexBytes + indexBytes;
    // Each kind of quad goes through the program made for it; the canvas goes into each once.
    bool canvasSet[4] = {false, false, false, false};
    for (const UiBatch::Command& command : _uiBatch.Commands()) {
        const size_t kind = (command.shaped ? 2u : 0u) + (command.texture ? 1u : 0u);
        const UiProgram& ui = _uiPrograms[kind];
        UseProgram(ui.program.Id());
        if (!canvasSet[kind]) {
            canvasSet[kind] = true;
            glUniform2f(ui.u.canvasSize, canvasWidth, canvasHeight);
            glUniform1i(ui.u.texture, 0);
        }
        BindTexture(command.texture, ui.u.flipV);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<uintptr_t>(command.firstIndex) * sizeof(uint32_t)));
        ++_stats.drawCalls;
        ++_stats.instances;
        _stats.triangles += command.indexCount / 3;
    }
    SetCapability(GL_BLEND, false);
}

// A null texture, or one without a size, falls back to the white one. The scene passes -1 as
// flipUniform and so sets no flip.
void GlRenderer::BindTexture(const Texture* texture, GLint flipUniform) {
    GpuTexture* gpu = texture ? Upload(*texture) : nullptr;
    BindTextureId(gpu ? gpu->texture : _whiteTexture);
    // What a camera drew has its first row at the bottom.
    if (flipUniform >= 0) glUniform1f(flipUniform, gpu && gpu->renderTarget ? 1.0f : 0.0f);
}

// Returns the GPU copy and refills it only when the mesh's version differs, so edited vertices
// need a new version to show. Marking the frame even on a hit keeps ReleaseUnused away from meshes
// in use.
GlRenderer::GpuMesh* GlRenderer::Upload(const Mesh& mesh) {
    GpuMesh& gpu = _meshes[mesh.UniqueId()];
    gpu.lastUsedFrame = _frame;
    if (gpu.vao && gpu.version == mesh.Version()) return &gpu;
    try {
        mesh.Validate();
    } catch (const std::logic_error& e) {
        Log::Error(std::string("Not drawn: ") + e.what());
        gpu.version = mesh.Version();
        gpu.indexCount = 0;
        return nullptr;
    }
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
    }
    constexpr size_t Floats = 8;
    _interleaved.resize(mesh.VertexCount() * Floats * sizeof(float));
    float* out = reinterpret_cast<float*>(_interleaved.data());
    for (size_t i = 0; i < mesh.VertexCount(); ++i) {
        const Vector3 p = mesh.positions[i], n = mesh.normals[i];
        const Vector2 uv = mesh.uvs[i];
        const float v[Floats] = {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y};
        std::memcpy(out + i * Floats, v, sizeof(v));
    }
    // Bound before the element buffer, which GL records in the current vertex array; with another
    // one bound, that mesh would be left pointing at these indices.
    BindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_interleaved.size()), _interleaved.data(), GL_STATIC_DRAW);
    ++_stats.meshUploads;
    _stats.uploadedBytes += _interleaved.size() + mesh.indices.size() * sizeof(uint32_t);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = Floats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    // Per instance: the model matrix (3-6) and the normal matrix (7-9); PointInstances aims them.
    for (GLuint location = 3; location < 10; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    gpu.version = mesh.Version();
    return &gpu;
}

// Pictures are copied from their pixels, while a render texture gets empty storage plus a depth
// buffer and a framebuffer. Null means only that the texture has no size; a refused framebuffer
// still returns an entry.
GlRenderer::GpuTexture* GlRenderer::Upload(const Texture& texture) {
    GpuTexture& gpu = _textures[texture.UniqueId()];
    gpu.lastUsedFrame = _frame;
    if (gpu.texture && gpu.version == texture.Version()) return &gpu;
    if (texture.Width() <= 0 || texture.Height() <= 0) return nullptr;
    if (!gpu.texture) glGenTextures(1, &gpu.texture);
    BindTextureId(gpu.texture);
    ++_stats.textureUploads;
    const GLint filter = texture.Smooth() ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gpu.renderTarget = texture.IsRenderTarget();
    gpu.width = texture.Width();
    gpu.height = texture.Height();
    if (!gpu.renderTarget) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, gpu.width, gpu.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texture.Pixels().data());
        _stats.uploadedBytes += static_cast<uint64_t>(gpu.width) * static_cast<uint64_t>(gpu.height) * 4u;
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, gpu.width, gpu.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        if (!gpu.framebuffer) glGenFramebuffers(1, &gpu.framebuffer);
        if (!gpu.depth) glGenRenderbuffers(1, &gpu.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, gpu.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, gpu.width, gpu.height);
        BindFramebuffer(gpu.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu.texture, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gpu.depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Warning("A render texture could not be set up; its camera draws nothing");
            // Render skips a view whose framebuffer is 0. The cache still has the deleted name, so
            // the bind to 0 below goes through and sets it right.
            glDeleteFramebuffers(1, &gpu.framebuffer);
            gpu.framebuffer = 0;
        }
        BindFramebuffer(0);
    }
    gpu.version = texture.Version();
    return &gpu;
}

// Ids are gathered first and erased in a second loop, because erasing while walking the map would
// invalidate the iterator in use.
void GlRenderer::ReleaseUnused() {
    _releaseScratch.clear();
    for (const auto& [id, m] : _meshes)
        if (_frame - m.lastUsedFrame > ReleaseAfterFrames) _releaseScratch.push_back(id);
    for (uint64_t id : _releaseScratch) {
        GpuMesh& m = _meshes[id];
        // GL may hand out a deleted name again. If the cache still held it, binding the new object
        // would be skipped, so the cache moves to 0 first.
        if (m.vao == _bound.vao) BindVertexArray(0);
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        _meshes.erase(id);
    }
    _releaseScratch.clear();
    for (const auto& [id, t] : _textures)
        if (_frame - t.lastUsedFrame > ReleaseAfterFrames) _releaseScratch.push_back(id);
    for (uint64_t id : _releaseScratch) {
        GpuTexture& t = _textures[id];
        if (t.texture == _bound.texture) BindTextureId(0);
        glDeleteTextures(1, &t.texture);
        if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
        _textures.erase(id);
    }
}

// Draws one camera's scene, without the interface, and reads it back. Sides from 1 to 8192 are
// accepted, and a false result leaves rgba as it was. _frame does not advance, so a capture ages
// no GPU copies.
bool GlRenderer::Capture(const World& world, const Camera& camera, int width, int height, std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192 || !EnsureResources()) return false;
    // A target of its own for this one picture: the window's buffers stay as they are. The
    // binding cache is reset on both sides, since the target is bound past it.
    ForgetBindings();
    Target target;
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glGenRenderbuffers(1, &target.color);
    glBindRenderbuffer(GL_RENDERBUFFER, target.color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target.color);
    glGenRenderbuffers(1, &target.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        glViewport(0, 0, width, height);
        const Color bg = camera.BackgroundColor();
        glClearColor(bg.r, bg.g, bg.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawScene(world, &camera, Layers::Everything, static_cast<float>(width) / static_cast<float>(height));
        rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        TopRowFirstAndOpaque(rgba, width, height);
    } else {
        Log::Warning("An off-screen picture could not be set up here; nothing was captured");
    }
    // Unbinds the picture's framebuffer before it is deleted, so the cache holds no name that GL
    // may reuse.
    ForgetBindings();
    DeleteTarget(target.framebuffer, target.color, target.depth);
    return complete;
}

// Reads the window's own framebuffer, which Render has resolved into. Before the first full frame
// it returns false and leaves the arguments alone. The direct bind goes past _bound;
// ForgetBindings puts that right before the next drawing.
bool GlRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    if (_lastWidth <= 0 || _lastHeight <= 0) return false;
    width = _lastWidth;
    height = _lastHeight;
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    TopRowFirstAndOpaque(rgba, width, height);
    return true;
}

bool GlRenderer::SaveScreenshot(const std::string& path) const {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    if (!ReadPixels(rgba, width, height)) {
        Log::Error("No frame has been drawn yet; the screenshot '" + path + "' was not written");
        return false;
    }
    return PngFile::Write(path, width, height, rgba);
}

}  // namespace Engine
