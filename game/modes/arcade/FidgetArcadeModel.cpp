/*
 * Deals target and decoy roles to a board's bubbles and gives them the materials and callbacks
 * that go with the role. The main material and the colours must be set before Init, which clones
 * that material into four tinted copies; ReInit keeps those copies and deals the roles again. Both
 * end in AssignRoles, whose press callback carries the dealt role back to OnGetPopAction. Bubbles
 * are held through handles, and the walks over them skip a handle that no longer resolves.
 */
#include "game/modes/arcade/FidgetArcadeModel.h"

#include <stdexcept>

#include "engine/render/Material.h"
#include "game/modes/arcade/BubbleArcadeItem.h"
#include "game/util/UtilityQX.h"

namespace Common::GameLogic::ArcadeMode::ObjectSystem {

void FidgetArcadeModel::SetBubbles(std::vector<BubbleArcadeItem*> bubbles) {
    _bubblesItem.clear();
    for (BubbleArcadeItem* bubble : bubbles) _bubblesItem.emplace_back(bubble);
}

void FidgetArcadeModel::SetColors(LevelSystem::ColorData colorData, LevelSystem::ColorData colorBurstData, LevelSystem::ColorData failColorData,
                                  LevelSystem::ColorData failColorBurstData) {
    _colorData = colorData;
    _colorBurstData = colorBurstData;
    _failColorData = failColorData;
    _failColorBurstData = failColorBurstData;
}

std::vector<BubbleArcadeItem*> FidgetArcadeModel::Bubbles() const {
    std::vector<BubbleArcadeItem*> out;
    for (const auto& bubble : _bubblesItem)
        if (BubbleArcadeItem* b = bubble.Get()) out.push_back(b);
    return out;
}

// Counts from the bubbles' own roles instead of a stored number, so it gives fewer than the count
// asked for when the board has fewer bubbles.
int FidgetArcadeModel::TargetCount() const {
    int count = 0;
    for (const auto& bubble : _bubblesItem)
        if (const BubbleArcadeItem* b = bubble.Get(); b && b->IsSuccess()) ++count;
    return count;
}

void FidgetArcadeModel::SetColor(Engine::Material& material, const LevelSystem::ColorData& colorData, float lightValue) {
    material.SetColor("_Color", colorData.MainColor());
    material.SetColor("_LightColor", colorData.LightColor());
    material.SetFloat("_Light", lightValue);
}

void FidgetArcadeModel::Init(int countNeedSuccess, GetPopAction onGetPopAction) {
    if (!_mainMaterial)
        throw std::logic_error("FidgetArcadeModel::Init: the board template has no main material; give it one with SetMainMaterial");
    // Tints a clone, so the main material keeps its own values. The colours are read here, so a
    // later SetColors does not reach materials that are already made.
    auto make = [this](const char* name, const LevelSystem::ColorData& colors, float light) {
        std::shared_ptr<Engine::Material> material = _mainMaterial->Clone(name);
        SetColor(*material, colors, light);
        return material;
    };
    _successDefaultMaterial = make("SuccessDefaultMaterial", _colorData, 1.0f);
    _successPopDefaultMaterial = make("SuccessPopDefaultMaterial", _colorBurstData, 1.0f);
    _failureDefaultMaterial = make("FailureDefaultMaterial", _failColorData, 0.0f);
    _failurePopDefaultMaterial = make("FailurePopDefaultMaterial", _failColorBurstData, 0.0f);
    OnGetPopAction = std::move(onGetPopAction);
    AssignRoles(countNeedSuccess, true);
}

void FidgetArcadeModel::ReInit(int countNeedSuccess) {
    // The first working material doubles as the sign that Init has run; without it the bubbles
    // would be handed null materials.
    if (!_successDefaultMaterial) throw std::logic_error("FidgetArcadeModel::ReInit: the board has not been set up; call Init first");
    AssignRoles(countNeedSuccess, false);
}

void FidgetArcadeModel::AssignRoles(int countNeedSuccess, bool isForce) {
    // Shuffles a copy, so _bubblesItem keeps the order in which SetBubbles received it.
    _buttons = _bubblesItem;
    for (int i = 0; i < ShuffleTimes; ++i) UtilityQX::Shuffle(_buttons);
    const Engine::Handle<FidgetArcadeModel> self(this);
    int index = 0;
    for (const auto& handle : _buttons) {
        BubbleArcadeItem* bubble = handle.Get();
        if (!bubble) continue;
        // The index moves on for live bubbles only, so a dead handle does not use up a target: 3
        // targets over 9 handles with one dead still gives 3 targets and 5 decoys.
        const bool isSuccess = index++ < countNeedSuccess;
        // The role is fixed per draw: a press reports the role this walk gave, through a handle,
        // so a press after the board is gone reports nothing.
        auto onPoped = [self, isSuccess](Engine::Transform& transform, Engine::Color color) {
            FidgetArcadeModel* board = self.Get();
            // The action is looked up at press time, so replacing OnGetPopAction takes effect
            // without dealing the roles again.
            if (board && board->OnGetPopAction) board->OnGetPopAction(transform, color, isSuccess);
        };
        auto onPop = [self](BubbleArcadeItem& b) {
            if (FidgetArcadeModel* board = self.Get()) board->OnBubblePopedHandler(b);
        };
        bubble->Init(isSuccess, isForce, isSuccess ? _successDefaultMaterial : _failureDefaultMaterial,
                     isSuccess ? _successPopDefaultMaterial : _failurePopDefaultMaterial, onPoped, onPop);
    }
    _inited = true;
}

void FidgetArcadeModel::Restore() {
    for (const auto& bubble : _bubblesItem)
        if (BubbleArcadeItem* b = bubble.Get()) b->RestoreSpecial(false);
}

void FidgetArcadeModel::OnBubblePopedHandler(BubbleArcadeItem&) {}

}  // namespace Common::GameLogic::ArcadeMode::ObjectSystem
