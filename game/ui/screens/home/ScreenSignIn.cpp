/*
 * One screen serves two uses: InitPrompt asks the player to accept a name or decline, and
 * InitAccount lets a signed-in player save a name or sign out. Both fill the same two buttons, and
 * the handlers choose the use through IsPrompt. _name holds the name on show, and a waiting
 * _answer is called once, whichever way the prompt ends.
 */
#include "game/ui/screens/home/ScreenSignIn.h"

#include "engine/core/GameObject.h"
#include "game/localization/QLocalizationManager.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/framework/ScreenBinder.h"

namespace Common::BaseLogic::UISystem::MenuScreen {

namespace {
std::string Text(const std::string& key) { return QTools::QLocalizationManager::Instance().GetLocalText(key); }
}  // namespace

void ScreenSignIn::BindTemplate(ScreenBinder& binder) {
    GUIScreen::BindTemplate(binder);
    binder.Bind("signInButton", _signInButton);
    binder.Bind("secondaryButton", _secondaryButton);
    binder.BindOptional("newNameButton", _newNameButton);
    binder.BindOptional("closeButton", _closeButton);
    binder.Bind("nameText", _nameText);
    binder.BindOptional("signInText", _signInText);
    binder.BindOptional("secondaryText", _secondaryText);
    binder.BindOptional("messageText", _messageText);
    binder.Value("keySignIn", _keySignIn);
    binder.Value("keySave", _keySave);
    binder.Value("keyNotNow", _keyNotNow);
    binder.Value("keySignOut", _keySignOut);
    binder.Value("keySignInText", _keySignInText);
    binder.Value("keyAccountText", _keyAccountText);
    _buttons.Clear();
    _buttons.Bind(*this, _signInButton.Get(), &ScreenSignIn::OnPrimary);
    _buttons.Bind(*this, _secondaryButton.Get(), &ScreenSignIn::OnSecondary);
    _buttons.Bind(*this, _newNameButton.Get(), &ScreenSignIn::OnNewName);
    _buttons.Bind(*this, _closeButton.Get(), &ScreenSignIn::OnClose);
}

void ScreenSignIn::InitPrompt(const std::string& proposedName, std::function<std::string()> makeUpName,
                              std::function<void(bool, std::string)> answer) {
    Answer(false);  // an earlier prompt still waiting is declined, never left hanging
    _account = {};
    _makeUpName = std::move(makeUpName);
    _answer = std::move(answer);
    SetName(proposedName);
    SetTexts(_keySignIn, _keyNotNow, _keySignInText);
}

// Declines a waiting prompt first, so its caller still gets a reply when the screen changes its
// use.
void ScreenSignIn::InitAccount(const std::string& name, AccountActions actions) {
    Answer(false);
    // Copied before the next line moves `actions` away; the other order would read a moved-from
    // function.
    _makeUpName = actions.makeUpName;
    _account = std::move(actions);
    SetName(name);
    SetTexts(_keySave, _keySignOut, _keyAccountText);
}

void ScreenSignIn::SetTexts(const std::string& primaryKey, const std::string& secondaryKey, const std::string& messageKey) {
    if (Engine::Label* text = _signInText.Get()) text->SetText(Text(primaryKey));
    if (Engine::Label* text = _secondaryText.Get()) text->SetText(Text(secondaryKey));
    if (Engine::Label* text = _messageText.Get()) text->SetText(Text(messageKey));
}

// _name is what gets accepted or saved, so it is set even when the label is missing.
void ScreenSignIn::SetName(const std::string& name) {
    _name = name;
    if (Engine::Label* text = _nameText.Get()) text->SetText(name);
}

void ScreenSignIn::Answer(bool accepted) {
    // Taken before it runs: the answer may open or close screens, and comes once.
    std::function<void(bool, std::string)> answer = std::move(_answer);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly. Later
    // calls then find nothing to answer.
    _answer = nullptr;
    // A refusal passes an empty name, not the proposed one.
    if (answer) answer(accepted, accepted ? _name : std::string());
}

void ScreenSignIn::Close() {
    // Goes through the controller while there is one; otherwise the screen hides itself.
    if (GUIController::IsAwake()) GUIController::Instance().HideScreen(*this);
    else Hide();
}

void ScreenSignIn::OnPrimary() {
    PlayClick();
    if (IsPrompt()) {
        Answer(true);
    } else if (_account.onSave) {
        _account.onSave(_name);
    }
    Close();
}

void ScreenSignIn::OnSecondary() {
    PlayClick();
    if (IsPrompt()) Answer(false);
    else if (std::function<void()> signOut = _account.onSignOut) signOut();
    _account = {};
    Close();
}

void ScreenSignIn::OnNewName() {
    // Changes just the name on show; nothing is saved or answered until the primary button is
    // pressed.
    PlayClick();
    if (_makeUpName) SetName(_makeUpName());
}

void ScreenSignIn::OnClose() {
    PlayClick();
    // Closing counts as declining. In the account use nothing is waiting, so this does nothing and
    // the name is not saved.
    Answer(false);
    _account = {};
    Close();
}

// A prompt destroyed while it waits is declined, so its caller is not left without a reply.
void ScreenSignIn::OnScreenDestroy() { Answer(false); }

}  // namespace Common::BaseLogic::UISystem::MenuScreen
