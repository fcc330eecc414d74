#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/modes/arcade/ColorData.h"

namespace Engine {
class Material;
class Transform;
}  // namespace Engine

namespace Common::GameLogic::ArcadeMode::ObjectSystem {

class BubbleArcadeItem;

// The board of Arcade and Battle: every bubble is a target or a decoy. The board draws the
// roles, colours the bubbles from its four working materials, and reports each press to its
// owner with the bubble, its raised colour and its role. Rounds, time and score are the owner's.
//
// Materials: Init copies the template's main material (the TargetDecoy shader, with "_Color",
// "_LightColor" and "_Light") into four working materials the board owns: target raised and
// pressed (lit, "_Light" 1) and decoy raised and pressed (flat, "_Light" 0). Every bubble shares
// them, so a board is drawn with four materials whatever its size.
class FidgetArcadeModel : public Engine::Component {
public:
    using GetPopAction = std::function<void(Engine::Transform& bubble, Engine::Color color, bool isSuccess)>;

    static constexpr int ShuffleTimes = 5;

    bool TakesUpdates() const override { return false; }

    // The first set-up of a fresh board: makes the materials and draws countNeedSuccess targets
    // (every bubble at or above the bubble count, none at 0), all raised at once.
    void Init(int countNeedSuccess, GetPopAction onGetPopAction);
    // A new round on the same board: the roles are drawn afresh, pressed bubbles grow back with
    // the restore animation and raised ones take their new role as they stand. Init must have run.
    void ReInit(int countNeedSuccess);
    // Brings every pressed bubble back with its role: targets at once, decoys half a second later.
    void Restore();
    static void SetColor(Engine::Material& material, const LevelSystem::ColorData& colorData, float lightValue);
    // The hook every bubble calls after a press; the board itself takes no action.
    void OnBubblePopedHandler(BubbleArcadeItem& bubble);

    GetPopAction OnGetPopAction;

    // Set by the board template.
    void SetBubbles(std::vector<BubbleArcadeItem*> bubbles);
    void SetColors(LevelSystem::ColorData colorData, LevelSystem::ColorData colorBurstData, LevelSystem::ColorData failColorData,
                   LevelSystem::ColorData failColorBurstData);
    void SetMainMaterial(std::shared_ptr<Engine::Material> mainMaterial) { _mainMaterial = std::move(mainMaterial); }
    void SetButtonClickAudioClip(std::string clip) { _buttonClickAudioClip = std::move(clip); }

    // For the owner and for checks.
    std::vector<BubbleArcadeItem*> Bubbles() const;
    int TargetCount() const;
    bool IsInited() const { return _inited; }
    const LevelSystem::ColorData& TargetColor() const { return _colorData; }
    const LevelSystem::ColorData& TargetBurstColor() const { return _colorBurstData; }
    const LevelSystem::ColorData& DecoyColor() const { return _failColorData; }
    const LevelSystem::ColorData& DecoyBurstColor() const { return _failColorBurstData; }
    const std::shared_ptr<Engine::Material>& SuccessDefaultMaterial() const { return _successDefaultMaterial; }
    const std::shared_ptr<Engine::Material>& SuccessPopDefaultMaterial() const { return _successPopDefaultMaterial; }
    const std::shared_ptr<Engine::Material>& FailureDefaultMaterial() const { return _failureDefaultMaterial; }
    const std::shared_ptr<Engine::Material>& FailurePopDefaultMaterial() const { return _failurePopDefaultMaterial; }

private:
    // Shuffles the bubbles and gives the first countNeedSuccess the target role.
    void AssignRoles(int countNeedSuccess, bool isForce);

    std::vector<Engine::Handle<BubbleArcadeItem>> _bubblesItem;
    LevelSystem::ColorData _colorData;
    LevelSystem::ColorData _colorBurstData;
    LevelSystem::ColorData _failColorData;
    LevelSystem::ColorData _failColorBurstData;
    std::shared_ptr<Engine::Material> _mainMaterial;
    std::shared_ptr<Engine::Material> _successDefaultMaterial;
    std::shared_ptr<Engine::Material> _successPopDefaultMaterial;
    std::shared_ptr<Engine::Material> _failureDefaultMaterial;
    std::shared_ptr<Engine::Material> _failurePopDefaultMaterial;
    std::string _buttonClickAudioClip;
    std::vector<Engine::Handle<BubbleArcadeItem>> _buttons;
    bool _inited = false;
};

}  // namespace Common::GameLogic::ArcadeMode::ObjectSystem
