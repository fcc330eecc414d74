/*
 * Links the saved avatar choice in DataManager with the model shown in the scene. Queries about
 * the current or unlocked variant ask DataManager each time, so no copy here can go stale, and
 * SetCurrentAvatar writes there before it touches the model. The model and the camera are held by
 * handles and tested at each use; without a model the saving still works and just the display is
 * skipped. SetScene has to come before Init for the saved variant to appear.
 */
#include "game/progression/AvatarController.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "game/core/GameManager.h"
#include "game/data/DataManager.h"
#include "game/services/RewardedVideo.h"
#include "game/util/UtilityQX.h"

namespace Common::GameLogic::AvatarSystem {

namespace {
using BaseLogic::Managers::DataSystem::DataManager;
using BaseLogic::Managers::MainSystem::GameManager;
using BaseLogic::Managers::MainSystem::StateGameEnum;

// The unlock and selection go to the data manager, which outlives every scene.
void UnlockAndSelect(AvatarVariantType variant) {
    // The controller's UnlockAvatar without its display step, for when there is no controller left
    // to update a model.
    DataManager::Instance().UnlockAvatar(variant);
    DataManager::Instance().SetCurrentAvatar(variant);
}
}  // namespace

void AvatarController::SetScene(AvatarModel* avatarModel, Engine::Camera* avatarCamera, std::shared_ptr<Engine::RenderTexture> texture) {
    _avatarModel = avatarModel;
    _avatarCamera = avatarCamera;
    _texture = std::move(texture);
}

AvatarController* AvatarController::Find() {
    // Lets callers ask without a running engine; they get null, as they do when the scene has no
    // controller.
    if (!Engine::Runtime::HasCurrent()) return nullptr;
    return Engine::Runtime::Current().GetWorld().FindObjectOfType<AvatarController>();
}

void AvatarController::Init(AvatarShopConfig avatarShopConfig) {
    _avatarShopConfig = std::move(avatarShopConfig);
    if (AvatarModel* model = _avatarModel.Get()) model->Init(GetCurrentAvatarType());
}

void AvatarController::SetAvatar(AvatarVariantType avatarVariantType) {
    if (AvatarModel* model = _avatarModel.Get()) model->SetAvatar(avatarVariantType);
}

void AvatarController::SetCurrentAvatar(AvatarVariantType avatarVariantType) {
    DataManager::Instance().SetCurrentAvatar(avatarVariantType);
    SetAvatar(avatarVariantType);
}

bool AvatarController::IsCurrentAvatarType(AvatarVariantType avatarPartType) const { return GetCurrentAvatarType() == avatarPartType; }

AvatarVariantType AvatarController::GetCurrentAvatarType() const {
    return DataManager::Instance().PlayerData().AvatarData.CurrentAvatarType;
}

bool AvatarController::IsUnlockAvatar(AvatarVariantType avatarVariantType) const {
    return DataManager::Instance().CheckUnlockAvatar(avatarVariantType);
}

bool AvatarController::IsUnlockAllAvatar() const {
    return std::all_of(_avatarShopConfig.ShopItemDataset().begin(), _avatarShopConfig.ShopItemDataset().end(),
                       [this](const AvatarItemData& item) { return IsUnlockAvatar(item.AvatarVariantType()); });
}

AvatarVariantType AvatarController::UnlockAvatar() {
    std::vector<AvatarVariantType> candidates;
    // A variant listed twice in the shop becomes a candidate twice, which doubles its chance.
    for (const AvatarItemData& item : _avatarShopConfig.ShopItemDataset())
        if (!IsUnlockAvatar(item.AvatarVariantType())) candidates.push_back(item.AvatarVariantType());
    // Stays the result when nothing is locked, and still goes through UnlockAvatar below like a
    // drawn variant.
    AvatarVariantType variant = AvatarVariantType::Avatar1;
    if (!candidates.empty()) {
        for (int i = 0; i < 5; ++i) UtilityQX::Shuffle(candidates);
        variant = candidates.front();
    }
    UnlockAvatar(variant);
    return variant;
}

void AvatarController::UnlockAvatar(AvatarVariantType avatarPartType) {
    DataManager::Instance().UnlockAvatar(avatarPartType);
    SetCurrentAvatar(avatarPartType);
}

void AvatarController::BuAvatarForAds(AvatarVariantType avatarPartType) {
    // The callback may run after this component is destroyed, so it captures a handle, which then
    // yields null, and not the raw pointer.
    const Engine::Handle<AvatarController> self(this);
    BaseLogic::Managers::AdsSystem::RewardedVideo::Show([self, avatarPartType] {
        // A live controller saves and also updates the model. Otherwise the save alone is changed,
        // and nothing happens if the data manager is gone too.
        if (AvatarController* controller = self.Get()) controller->UnlockAvatar(avatarPartType);
        else if (DataManager::IsAwake()) UnlockAndSelect(avatarPartType);
    });
}

// The pointer leads into the stored configuration, so it must not be kept across an Init, which
// replaces that configuration.
const AvatarItemData* AvatarController::GetShopItemData(AvatarVariantType avatarVariantType) const {
    for (const AvatarItemData& item : _avatarShopConfig.ShopItemDataset())
        if (item.AvatarVariantType() == avatarVariantType) return &item;
    return nullptr;
}

std::shared_ptr<Engine::Texture> AvatarController::GetAvatarSprite(AvatarVariantType index) const {
    const AvatarItemData* item = GetShopItemData(index);
    return item ? item->IconSprite() : nullptr;
}

void AvatarController::Update() {
    Engine::Camera* camera = _avatarCamera.Get();
    if (!camera) return;
    // Without a game manager the avatar counts as visible.
    const bool seen = !GameManager::IsAwake() || GameManager::Instance().CurrentStateGame() != StateGameEnum::Game;
    // The camera's own enabled flag is the remembered state, so the rest runs only on a change. If
    // other code toggles the camera, the next Update sets it back.
    if (camera->IsEnabled() == seen) return;
    camera->SetEnabled(seen);
    // Without its camera the layer is no longer kept from the main camera: the model rests too.
    if (AvatarModel* model = _avatarModel.Get()) model->Owner().SetActive(seen);
}

}  // namespace Common::GameLogic::AvatarSystem
