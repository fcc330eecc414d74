#pragma once
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Label.h"
#include "game/ui/framework/GUIScreen.h"
#include "game/ui/screens/ButtonBindings.h"

namespace Common::BaseLogic::UISystem::MenuScreen {

// The games service's sheet, drawn in the game's style. As a sign-in prompt it shows a proposed
// name (the dice draws another) and answers exactly once: sign in under the name shown, or
// decline (not now, close, the device's back, or the sheet going away with its scene). As the
// account sheet of a signed-in player it renames (save) or signs out.
class ScreenSignIn : public GUIScreen {
public:
    static constexpr const char* Address = "ScreenSignIn";

    void InitPrompt(const std::string& proposedName, std::function<std::string()> makeUpName, std::function<void(bool, std::string)> answer);
    struct AccountActions {
        std::function<std::string()> makeUpName;
        std::function<void(std::string)> onSave;
        std::function<void()> onSignOut;
    };
    void InitAccount(const std::string& name, AccountActions actions);

    void OnPrimary();
    void OnSecondary();
    void OnNewName();
    void OnClose();

    const std::string& ShownName() const { return _name; }
    bool IsPrompt() const { return static_cast<bool>(_answer); }

    void BackButton() override { OnClose(); }
    void BindTemplate(ScreenBinder& binder) override;

protected:
    void OnScreenDestroy() override;

private:
    void SetTexts(const std::string& primaryKey, const std::string& secondaryKey, const std::string& messageKey);
    void SetName(const std::string& name);
    void Answer(bool accepted);
    void Close();

    Engine::Handle<Engine::Button> _signInButton;
    Engine::Handle<Engine::Button> _secondaryButton;
    Engine::Handle<Engine::Button> _newNameButton;
    Engine::Handle<Engine::Button> _closeButton;
    Engine::Handle<Engine::Label> _nameText;
    Engine::Handle<Engine::Label> _signInText;
    Engine::Handle<Engine::Label> _secondaryText;
    Engine::Handle<Engine::Label> _messageText;
    std::string _keySignIn = "games_signin_button";
    std::string _keySave = "games_save";
    std::string _keyNotNow = "games_not_now";
    std::string _keySignOut = "games_sign_out";
    std::string _keySignInText = "games_signin_text";
    std::string _keyAccountText = "games_account_text";
    ButtonBindings _buttons;

    std::string _name;
    std::function<std::string()> _makeUpName;
    std::function<void(bool, std::string)> _answer;  // set while a prompt waits for its answer
    AccountActions _account;
};

}  // namespace Common::BaseLogic::UISystem::MenuScreen
