/*
 * Runs one level tile: paints it from the level data, decides whether the level is locked and
 * turns a press into either a start or a rewarded video. Init has to come before a press can do
 * anything, since it stores the caller's callbacks and subscribes LoadLevel to the button.
 * CheckLock writes _isLock and LoadLevel reads it to pick the path. After a watched video
 * OnVideoWatched reports the unlock and runs CheckLock again, so a later press can start the
 * level.
 */
#include "game/ui/framework/LevelButton.h"

#include <cstdlib>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/IconGlyphs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/localization/QLocalizationManager.h"
#include "game/services/RewardedVideo.h"
#include "game/util/ToastMessage.h"
#include "platform/sound/ISoundService.h"

namespace Common::BaseLogic::UISystem::GameScreen::GUIElements {

using Common::BaseLogic::Managers::AdsSystem::RewardedVideo;

namespace {
// "#rrggbb" or "#rrggbbaa".
std::optional<Engine::Color> ParseHexColor(const std::string& text) {
    // The two lengths allow three or four channel pairs; with three, alpha keeps its 1.0. For
    // "#ff8000" the pairs ff, 80 and 00 give 1.0, 128/255 (about 0.502) and 0.0.
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        char* end = nullptr;
        const std::string pair = text.substr(i, 2);
        const long value = std::strtol(pair.c_str(), &end, 16);
        // strtol stops at the first character it cannot use, so a pair such as "fg" ends one short
        // and the whole text is refused as a colour.
        if (end != pair.c_str() + 2) return std::nullopt;
        channels[c] = static_cast<float>(value) / 255.0f;
    }
    return Engine::Color{channels[0], channels[1], channels[2], channels[3]};
}

// Level pictures are named in the level data. The interface draws no bitmaps, so a name is a
// colour for the image ("#rrggbb[aa]") or an icon glyph for a Label inside it; an empty name keeps
// the look the tile was built with.
void ShowPicture(Engine::Image* image, const std::string& picture) {
    if (!image || picture.empty()) return;
    if (auto color = ParseHexColor(picture)) {
        image->SetColor(*color);
        return;
    }
    // Reached only by text that is no colour. A known glyph with no Label under the image falls
    // through to the warning, just as an unknown name does.
    if (Engine::IconGlyphs::Find(picture) != 0)
        if (auto* glyph = image->Owner().GetComponentInChildren<Engine::Label>(true)) {
            glyph->SetIcon(picture);
            return;
        }
    Engine::Log::Warning("LevelButton '" + image->Owner().Path() + "': the picture '" + picture +
                         "' is neither a colour nor an icon it can show; keeping the tile's look");
}

void ShowLocalizedToast(const char* key) { ToastMessage::ShowCustom(QTools::QLocalizationManager::Instance().GetLocalText(key)); }
}  // namespace

void LevelButton::Awake() { BindParts(); }

Engine::Button* LevelButton::SelectButton() const { return _selectButton.Get(); }

Engine::Image* LevelButton::BackImage() const { return _backImage.Get(); }

Engine::Image* LevelButton::IconImage() const { return _iconImage.Get(); }

// A tile made in code may get its component before its children: what is still missing is looked
// up again at Init.
void LevelButton::BindParts() {
    const Engine::GameObject& self = Owner();
    const auto find = [&self](const char* name) { return self.FindDeep(name); };
    // Each lookup runs only while its handle is empty, so a repeated call keeps the parts already
    // found.
    if (!_selectButton)
        if (Engine::GameObject* node = find("selectButton")) _selectButton = node->GetComponent<Engine::Button>();
    if (!_backImage)
        if (Engine::GameObject* node = find("backImage")) _backImage = node->GetComponent<Engine::Image>();
    if (!_iconImage)
        if (Engine::GameObject* node = find("iconImage")) _iconImage = node->GetComponent<Engine::Image>();
    if (!_adsImage) _adsImage = find("adsImage");
}

void LevelButton::Init(const Common::GameLogic::DefaultMode::LevelSystem::FreeLevelData& levelData, LevelAction onPlayGameAction,
                       LevelAction onUnlockFreeLevelAction, LevelCheck onCheckIsUnlockFreeLevelFunc) {
    BindParts();
    OnPlayGameAction = std::move(onPlayGameAction);
    OnUnlockFreeLevelAction = std::move(onUnlockFreeLevelAction);
    OnCheckIsUnlockFreeLevelFunc = std::move(onCheckIsUnlockFreeLevelFunc);
    _indexLevel = levelData.LevelIndex();

    if (!_selectButton) Engine::Log::Warning("LevelButton '" + Owner().Path() + "': no child 'selectButton' with a Button; the tile cannot be pressed");
    // Init may run again on the same tile. The flag keeps the subscription single; otherwise one
    // press would run LoadLevel once per Init.
    if (Engine::Button* button = _selectButton.Get(); button && !_buttonHooked) {
        _buttonHooked = true;
        button->OnClick.Subscribe(*this, &LevelButton::LoadLevel);
    }
    ShowPicture(_iconImage.Get(), levelData.LevelIconSprite());
    ShowPicture(_backImage.Get(), levelData.LevelBackIconSprite());

    // A level without the ad lock is open whatever the check function would say; it is not asked.
    if (levelData.IsAdsLock()) {
        CheckLock();
    } else {
        _isLock = false;
        if (Engine::GameObject* badge = _adsImage.Get()) badge->SetActive(false);
    }
}

// Works the lock out afresh from the check function alone. IsAdsLock is not looked at here, as
// Init tests it before calling.
void LevelButton::CheckLock() {
    _isLock = !(OnCheckIsUnlockFreeLevelFunc && OnCheckIsUnlockFreeLevelFunc(_indexLevel));
    if (Engine::GameObject* badge = _adsImage.Get()) badge->SetActive(_isLock);
}

void LevelButton::LoadLevel() {
    Platform::ISoundService::Current().PlaySound(_buttonClickAudioClip);
    if (!_isLock) {
        if (OnPlayGameAction) OnPlayGameAction(_indexLevel);
        return;
    }
    // The video's outcome may arrive after the tile is destroyed. The handle lets the callback
    // notice that, where a captured this would dangle; the toast callbacks capture nothing and
    // need no tile.
    const Engine::Handle<LevelButton> me(this);
    RewardedVideo::Show(
        [me] {
            if (me) me->OnVideoWatched();
        },
        [] { ShowLocalizedToast("video_failed"); }, [] { ShowLocalizedToast("video_skipped"); });
}

// The unlock is reported before CheckLock so that the check function can already take it into
// account. If it still answers false, the tile stays locked. The level itself is not started here.
void LevelButton::OnVideoWatched() {
    if (OnUnlockFreeLevelAction) OnUnlockFreeLevelAction(_indexLevel);
    CheckLock();
}

}  // namespace Common::BaseLogic::UISystem::GameScreen::GUIElements
