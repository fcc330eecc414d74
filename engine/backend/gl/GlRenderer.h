#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/gl/GlApi.h"
#include "engine/backend/gl/GlProgram.h"
#include "engine/core/Backend.h"
#include "engine/render/SceneDrawList.h"
#include "engine/render/UiBatch.h"
#include "engine/render/UiDrawList.h"

namespace Engine {

class Camera;
class Mesh;
class Material;
class Texture;
class RenderTexture;

// Draws a World with OpenGL 3.3 core (desktop) or WebGL2: every camera with a render target into
// its texture, then the window's camera straight into the window (or into a multisampled buffer
// resolved into it, when Options::samples asks for one), the UI canvas on top. Objects of one
// mesh (or detail level) and material are drawn by one instanced call. The context must be current on the calling thread for
// the renderer's whole life. GPU copies of meshes and textures are kept by their unique ids and
// released a while after they were last drawn; per-frame buffers are reused, so a frame like the
// last allocates nothing.
class GlRenderer final : public Renderer {
public:
    static constexpr int DefaultSamples = 0;

    struct Options {
        // The window's drawable size in pixels, asked every frame (zero while minimised).
        std::function<void(int& width, int& height)> framebufferSize;
        // Multisampling of the window's buffer. 0 (the default) draws straight into the window:
        // soft-edged materials smooth their own outlines and the interface its shapes, at a
        // fraction of a multisampled buffer's clear, fill and resolve on a software rasteriser.
        int samples = DefaultSamples;
        // For measuring only: the groups of DrawLayer the frame leaves out (see ParseDrawLayers),
        // and whether each frame counts the fragments that pass the depth test into the
        // window (a stencil read-back every frame: slow; RenderStats::shadedFragments).
        uint32_t skippedLayers = 0;
        bool countShadedFragments = false;
    };

    // What a frame draws, in groups a measurement can leave out: unlit scene materials behind
    // the play (the wallpaper, the backdrop's discs), lit objects without detail levels (board
    // bodies), bubbles (lit objects with detail levels, and dimples), cameras that draw into
    // textures, the interface's shapes and pictures, and its text.
    enum DrawLayer : uint32_t { Backdrop = 1, Board = 2, Bubbles = 4, Targets = 8, Ui = 16, Text = 32 };
    // "backdrop,board,bubbles,targets,ui,text" (any of them, comma separated) as DrawLayer bits;
    // throws std::logic_error naming the groups there are on any other word.
    static uint32_t ParseDrawLayers(const std::string& names);

    explicit GlRenderer(Options options);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void Render(World& world) override;
    bool Capture(const World& world, const Camera& camera, int width, int height, std::vector<uint8_t>& rgba) override;

    // The last frame drawn into the window, RGBA8 rows top to bottom; false when nothing has
    // been drawn yet. Call before the window's buffers are swapped.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
    // ReadPixels written as a PNG file; false (logged) when that fails.
    bool SaveScreenshot(const std::string& path) const;

    const char* RendererName() const { return _rendererName.c_str(); }
    const RenderStats* LastFrameStats() const override { return &_stats; }
    size_t CachedMeshCount() const { return _meshes.size(); }
    // Whether every program of the scene's looks is built (the first frames build one each).
    bool ProgramsBuilt() const { return _warmUpNext >= ProgramVariants; }

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        uint64_t version = 0;
        uint64_t lastUsedFrame = 0;
    };
    struct GpuTexture {
        GLuint texture = 0;
        GLuint framebuffer = 0, depth = 0;  // render textures only
        int width = 0, height = 0;
        uint64_t version = 0;
        uint64_t lastUsedFrame = 0;
        bool renderTarget = false;
    };
    struct Target {
        GLuint framebuffer = 0, color = 0, depth = 0;
        int width = 0, height = 0, samples = 0;
    };

    bool EnsureResources();
    void EnsureWindowTarget(int width, int height);
    void DrawScene(const World& world, const Camera* camera, LayerMask mask, float aspect);
    // Sorts the pass's items into runs of one mesh, material and winding, and lays out their
    // per-instance data.
    void CollectInstances(const Matrix4& viewProjection, float pixelsPerUnit);
    // The renderer's mesh or, when it shows small enough, one of its coarser levels.
    const Mesh& MeshToDraw(const SceneDrawList::Item& item, const Matrix4& viewProjection, float pixelsPerUnit) const;
    void PointInstances(uint32_t firstInstance);
    // Lays the interface out into the frame's batch; DrawUi draws it.
    void WriteUi(const World& world);
    void DrawUi(const World& world, int width, int height);
    // Whether this frame shows a camera's texture: a quad of the interface on the canvas, or a
    // material in the scene, samples it.
    bool IsShown(const World& world, const Texture& texture, int width, int height);
    GpuMesh* Upload(const Mesh& mesh);
    GpuTexture* Upload(const Texture& texture);
    void BindTexture(const Texture* texture, GLint flipUniform);
    void ReleaseUnused();
    // Blending for soft edges and dimples, and the depth offset of dimples.
    void SetBlendedState(bool blended, bool dimple);
    // Bindings and switches through a cache: a switch to what is already set costs nothing and
    // every real one is counted in the frame's statistics.
    void UseProgram(GLuint program);
    void BindVertexArray(GLuint vao);
    void BindTextureId(GLuint texture);
    void BindFramebuffer(GLuint framebuffer);
    void SetCapability(GLenum capability, bool on);
    void ForgetBindings();
    bool Skips(DrawLayer layer) const { return (_options.skippedLayers & layer) != 0; }
    DrawLayer LayerOf(const SceneDrawList::Item& item) const;
    void BeginCountingFragments();
    void EndCountingFragments(int width, int height);

    Options _options;
    bool _initialised = false;
    bool _failed = false;
    std::string _rendererName;
    uint64_t _frame = 0;
    struct SceneUniforms {
        GLint viewProjection, color, hColor, sColor, lightColorProperty, light, gloss, texture, lightDirection, lightColor, ambient,
            cameraPosition, dimple, softEdge;
    };
    // One program per combination of what a material needs (see GlShaderSources::SceneFragment),
    // built on first use or by WarmUpPrograms; one that does not build leaves its materials undrawn.
    struct SceneProgram {
        GlProgram program;
        bool tried = false;
        SceneUniforms u{};
        uint64_t passSet = 0;  // the scene pass whose camera and light it holds
    };
    enum VariantBit : int { TargetDecoyBit = 1, DimpleBit = 2, SoftEdgeBit = 4, TexturedBit = 8, UnlitBit = 16 };
    static constexpr int ProgramVariants = 32;
    static int VariantOf(const Material& material);
    SceneProgram* ProgramFor(int variant);
    // Builds one program not built yet a frame, so that a look first shown later (a pressed
    // bubble) does not wait for its program then.
    void WarmUpPrograms();
    std::array<SceneProgram, ProgramVariants> _scenePrograms;
    uint64_t _scenePass = 0;
    int _warmUpNext = 0;
    struct UiUniforms {
        GLint canvasSize, flipV, texture;
    };
    // By 2 * shaped + textured (GlShaderSources::UiFragment).
    struct UiProgram {
        GlProgram program;
        UiUniforms u{};
    };
    std::array<UiProgram, 4> _uiPrograms;
    GLuint _whiteTexture = 0;
    GLuint _uiVao = 0, _uiVbo = 0, _uiIbo = 0;
    size_t _uiVboCapacity = 0, _uiIboCapacity = 0;
    Target _window;
    int _lastWidth = 0, _lastHeight = 0;
    std::unordered_map<uint64_t, GpuMesh> _meshes;
    std::unordered_map<uint64_t, GpuTexture> _textures;
    std::vector<uint8_t> _interleaved;
    std::vector<uint64_t> _releaseScratch;
    std::vector<uint8_t> _stencilScratch;
    SceneDrawList _sceneList;
    std::vector<SceneDrawList::Item> _sceneItems;
    std::vector<SceneDrawList::TargetView> _targetViews;
    UiDrawList _uiList;
    std::vector<UiDrawList::Item> _uiItems;
    UiBatch _uiBatch;

    // The backdrop first ("_Background": far to near, no depth test; what lies behind an opaque
    // backdrop plane that fills the view is left out); then opaque; then what blends its edge
    // over what is behind it ("_SoftEdge"); then dimples ("_Dimple"), which lie on a board drawn
    // before them.
    enum class DrawPass : uint8_t { Background, Opaque, SoftEdge, Dimple };
    struct InstanceData {
        float model[16];
        float normal[9];
    };
    struct InstanceKey {
        const Material* material;
        GpuMesh* gpu;
        uint32_t item;
        DrawPass pass;
        bool mirrored;
        float depth;       // backdrop only: the distance of its origin along the view
        bool coversView;   // backdrop only: an opaque plane that fills the whole view
    };
    struct InstanceRun {
        const Material* material;
        GpuMesh* gpu;
        uint32_t firstInstance, count;
        uint32_t firstItem;  // in tree order
        DrawPass pass;
        bool mirrored;
        float farthest, nearest;  // backdrop only: of its instances
    };
    // Leaves out the backdrop's runs that lie wholly behind its nearest plane filling the view.
    void DropHiddenBackdrop();
    // Whether a four-cornered flat mesh, so placed, covers the whole view.
    static bool FillsView(const Mesh& mesh, const Matrix4& modelViewProjection);
    float _coverDepth = 0.0f;  // of the nearest opaque backdrop plane filling the view, this pass
    std::vector<InstanceKey> _instanceOrder;
    std::vector<InstanceData> _instanceData;
    std::vector<InstanceRun> _instanceRuns;
    GLuint _instanceVbo = 0;
    size_t _instanceVboCapacity = 0;

    struct Bindings {
        GLuint program = 0, vao = 0, texture = 0, framebuffer = 0;
        bool depthTest = false, cullFace = false, blend = false, polygonOffset = false;
    } _bound;
    RenderStats _stats;

};

}  // namespace Engine
