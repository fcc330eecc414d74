/*
 * Runs one board: it hooks every live bubble up to the game, applies colours, and in Free mode
 * lets a press on one face raise the bubble behind it. SetBubbles has to come before Init, because
 * Init walks that list to wire the bubbles and sort them into faces. From then on a press reaches
 * OnBubblePop, which looks for the twin with a raycast, while RestoreBubbles raises a whole face
 * from the sorted lists. Handles are resolved at each use, so the loops pass over a bubble that
 * has been destroyed.
 */
#include "game/modes/classic/FidgetModel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameManager.h"
#include "game/modes/classic/BubbleItem.h"

namespace Common::GameLogic::DefaultMode::ObjectSystem {

namespace {

using Common::BaseLogic::Managers::MainSystem::GameManager;
using Common::BaseLogic::Managers::MainSystem::TypeGameEnum;

// Keeps one entry per handle, null included, so positions still match the stored list and callers
// have to test each pointer.
std::vector<BubbleItem*> Resolve(const std::vector<Engine::Handle<BubbleItem>>& handles) {
    std::vector<BubbleItem*> bubbles;
    bubbles.reserve(handles.size());
    for (const auto& handle : handles) bubbles.push_back(handle.Get());
    return bubbles;
}

// CanPop being false marks a bubble as pressed; raised bubbles are passed over so that their state
// is not set again.
void RestorePressed(const std::vector<Engine::Handle<BubbleItem>>& side) {
    for (const auto& handle : side) {
        BubbleItem* bubble = handle.Get();
        if (!bubble || bubble->CanPop()) continue;
        bubble->SetCanPop(true);
        bubble->ChangeState(true);
    }
}

// Alpha is scaled too: {255, 128, 0, 255} becomes about {1.0, 0.5, 0.0, 1.0}.
Engine::Color ToUnit(Engine::Color c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

// The board's own materials (not shared ones) take ColorData on the 0..255 scale as 0..1.
void ApplyOwnColors(Engine::MeshRenderer& renderer, const LevelSystem::ColorData& colors) {
    // The own material is dereferenced next, so a renderer without a shared material leaves here
    // first.
    if (!renderer.SharedMaterial()) return;
    Engine::Material& material = *renderer.Material();
    material.SetColor("_Color", ToUnit(colors._mainColor));
    material.SetColor("_HColor", ToUnit(colors._highLightColor));
    material.SetColor("_SColor", ToUnit(colors._shadowColor));
}

}  // namespace

// The short circuit keeps Instance from being called while no manager is awake.
bool FidgetModel::IsCurrentModeFree() {
    return GameManager::IsAwake() && GameManager::Instance().CurrentTypeGame() == TypeGameEnum::FreeMode;
}

// Replaces the earlier list. Duplicates are not filtered, and CountFidget would count each of them
// toward the total of a Classic level.
void FidgetModel::SetBubbles(std::vector<BubbleItem*> bubbles) {
    _bubblesItem.clear();
    for (BubbleItem* bubble : bubbles) {
        if (!bubble) throw std::logic_error("FidgetModel::SetBubbles: a bubble is null; pass only the bubbles the board holds");
        _bubblesItem.emplace_back(bubble);
    }
}

Engine::MeshRenderer* FidgetModel::BodyRenderer() const { return _meshRenderer.Get(); }

void FidgetModel::SetBodyRenderer(Engine::MeshRenderer* renderer) { _meshRenderer = Engine::Handle<Engine::MeshRenderer>(renderer); }

std::vector<BubbleItem*> FidgetModel::Bubbles() const { return Resolve(_bubblesItem); }
std::vector<BubbleItem*> FidgetModel::BottomSide() const { return Resolve(_bottomSide); }
std::vector<BubbleItem*> FidgetModel::UpSide() const { return Resolve(_upSide); }

void FidgetModel::Init(float restoreTime, bool isFreeMode, GetPopAction onGetPopAction) {
    OnGetPopAction = std::move(onGetPopAction);
    // Read only by the press callback and IsFreeMode(); the face rules in Init, OnBubblePop and
    // RestoreBubbles ask the game manager instead.
    _isFreeMode = isFreeMode;
    // Stays false until set-up ends, so a press reported meanwhile pushes no twin. Clearing the
    // side lists as well lets Init run again without listing a bubble twice.
    _inited = false;
    _bottomSide.clear();
    _upSide.clear();
    // The callbacks capture a handle instead of this, so a bubble that reports after its board is
    // gone finds null and does nothing.
    Engine::Handle<FidgetModel> self(this);
    for (const auto& handle : _bubblesItem) {
        BubbleItem* bubble = handle.Get();
        if (!bubble) continue;
        bubble->Init(
            restoreTime,
            [self](Engine::Vector3 position, Engine::Color color) {
                FidgetModel* board = self.Get();
                if (board && board->OnGetPopAction) board->OnGetPopAction(position, color, board->_isFreeMode);
            },
            [self](BubbleItem& pressed) {
                if (FidgetModel* board = self.Get()) board->OnBubblePop(pressed);
            });
    }
    if (IsCurrentModeFree()) {
        const Engine::Transform& boardTransform = GetTransform();
        for (const auto& handle : _bubblesItem) {
            BubbleItem* bubble = handle.Get();
            if (!bubble) continue;
            // Measured in board space, so it does not matter that LevelController turns a Free
            // board over before Init runs. A bubble at local y -0.2 goes to the bottom side, one
            // at 0 or 0.2 to the up side.
            const float localY = boardTransform.InverseTransformPoint(bubble->GetTransform().Position()).y;
            (localY < 0.0f ? _bottomSide : _upSide).push_back(handle);
        }
        for (const auto& handle : _upSide)
            if (BubbleItem* bubble = handle.Get()) bubble->Pop(false, false);
    }
    _inited = true;
}

// The twin is found by physics, not by a stored pairing: it needs a collider on the
// BubbleLayerName layer within TwinRayLength of the pressed bubble.
void FidgetModel::OnBubblePop(BubbleItem& bubble) {
    if (!_inited || !IsCurrentModeFree()) return;
    const Engine::Transform& transform = bubble.GetTransform();
    const Engine::Vector3 down = -transform.Up();
    if (glm::length(down) < 1e-6f) return;  // a bubble scaled flat has no direction to look along
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(GetWorld(), Engine::Ray(transform.Position(), down), TwinRayLength,
                                  Engine::Layers::Mask(BubbleLayerName), hit))
        return;
    Engine::GameObject* object = hit.Object();
    BubbleItem* twin = nullptr;
    // The collider may sit on a child object, so the search climbs from the object hit to the
    // nearest one holding a BubbleItem.
    for (Engine::GameObject* at = object; at && !twin; at = at->Parent()) twin = at->GetComponent<BubbleItem>();
    // A hit on the pressed bubble itself, or a twin that can still pop, leaves nothing to raise.
    if (!twin || twin == &bubble || twin->CanPop()) return;
    twin->SetCanPop(true);
    twin->ChangeState(true);
}

void FidgetModel::RestoreBubbles() {
    if (!IsCurrentModeFree()) return;
    const Engine::Camera* camera = Engine::Camera::Main(GetWorld());
    if (!camera) {
        Engine::Log::Warning("FidgetModel::RestoreBubbles: there is no main camera to tell the faces apart; nothing is refilled");
        return;
    }
    const Engine::Transform& transform = GetTransform();
    const Engine::Vector3 toCamera = camera->GetTransform().Position() - transform.Position();
    const float distance = glm::length(toCamera);
    // With the camera at the board's own position the direction stays zero instead of being
    // divided by a tiny length; facing is then 0 and neither face is refilled.
    const Engine::Vector3 direction = distance < 1e-5f ? Engine::Vector3{0.0f} : toCamera / distance;
    // With the camera straight above the up face this is -1 and the bottom side is refilled; from
    // straight below it is 1 and the up side is refilled.
    const float facing = glm::dot(-transform.Up(), direction);
    if (facing < 0.0f)
        RestorePressed(_bottomSide);
    else if (facing > 0.0f)
        RestorePressed(_upSide);
}

void FidgetModel::SetColor(const LevelSystem::ColorData& mainColorData, const LevelSystem::ColorData& secondColorData,
                           const LevelSystem::ColorData& colorBurstData) {
    if (Engine::MeshRenderer* body = _meshRenderer.Get()) ApplyOwnColors(*body, mainColorData);
    for (const auto& handle : _bubblesItem)
        if (BubbleItem* bubble = handle.Get()) bubble->SetColor(secondColorData, colorBurstData);
}

// Goes to the bubbles alone; the body's materials are not touched.
void FidgetModel::SetColor() {
    for (const auto& handle : _bubblesItem)
        if (BubbleItem* bubble = handle.Get()) bubble->SetColor();
}

}  // namespace Common::GameLogic::DefaultMode::ObjectSystem
