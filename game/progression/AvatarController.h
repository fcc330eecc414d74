#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/progression/AvatarModel.h"
#include "game/progression/AvatarShopConfig.h"

namespace Engine {
class Camera;
class RenderTexture;
class Texture;
}  // namespace Engine

namespace Common::GameLogic::AvatarSystem {

// The player's avatar: which variants are unlocked and which is current live in the save file
// and change only through the data manager; this controller shows them on the model and hands
// out the live picture its camera draws (GetTexture), which the menu, the shop and the new-skin
// popup show. One per Classic/Free scene (AvatarStage makes it); reach it with Find().
class AvatarController : public Engine::Component {
public:
    // Scene values (AvatarStage): the model and the camera that draws it into its texture.
    void SetScene(AvatarModel* avatarModel, Engine::Camera* avatarCamera, std::shared_ptr<Engine::RenderTexture> texture);
    // The current scene's controller, or null.
    static AvatarController* Find();

    // Stores the shop configuration and shows the saved current variant on the model.
    void Init(AvatarShopConfig avatarShopConfig);
    const AvatarShopConfig& ShopConfig() const { return _avatarShopConfig; }

    // The avatar camera's target texture (square).
    std::shared_ptr<Engine::RenderTexture> GetTexture() const { return _texture; }

    // Shows the variant on the model without saving it (the shop's preview).
    void SetAvatar(AvatarVariantType avatarVariantType);
    // Saves the variant as current (DataManager::SetCurrentAvatar), then shows it.
    void SetCurrentAvatar(AvatarVariantType avatarVariantType);
    bool IsCurrentAvatarType(AvatarVariantType avatarPartType) const;
    AvatarVariantType GetCurrentAvatarType() const;
    bool IsUnlockAvatar(AvatarVariantType avatarVariantType) const;
    // Every variant of the shop configuration is unlocked, VIP or not (true when it is empty).
    bool IsUnlockAllAvatar() const;
    // Unlocks a random locked variant of the shop (shuffled five times, the first taken), makes
    // it current and returns it; with none locked, Avatar1 is made current and returned.
    AvatarVariantType UnlockAvatar();
    // Unlocks the variant (DataManager::UnlockAvatar) and makes it current.
    void UnlockAvatar(AvatarVariantType avatarPartType);
    // A rewarded video; when it has been watched to the end, UnlockAvatar(variant). A failed or
    // skipped video changes nothing. A video that ends after this scene is gone still unlocks
    // the variant in the save (the next scene shows it).
    void BuAvatarForAds(AvatarVariantType avatarPartType);
    // The first shop entry of the variant, or null.
    const AvatarItemData* GetShopItemData(AvatarVariantType avatarVariantType) const;
    // The picture of the shop entry of that variant, or null.
    std::shared_ptr<Engine::Texture> GetAvatarSprite(AvatarVariantType index) const;

    // The camera draws only while the player may see the avatar: not during a level, whose
    // screens never show it (saving its cost on every frame of play); the model rests with it.
    void Update() override;

private:
    Engine::Handle<AvatarModel> _avatarModel;
    Engine::Handle<Engine::Camera> _avatarCamera;
    std::shared_ptr<Engine::RenderTexture> _texture;
    AvatarShopConfig _avatarShopConfig;
};

}  // namespace Common::GameLogic::AvatarSystem
