#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/localization/QTextSource.h"

namespace QTools {

// Puts a localized text on the label of its own object when it starts. Without substitutes
// `code` is an entry name; with substitutes it is a template whose placeholders are replaced.
class QLocalizeMe : public Engine::Component {
public:
    // Replaces `code` in a template by the text of entry `result`, or by the value of the special
    // function registered under `result`.
    class Substitute {
    public:
        Substitute() = default;
        Substitute(std::string code, std::string result) : code(std::move(code)), result(std::move(result)) {}

        // `input` with every occurrence of `code` replaced; unchanged when `code` is blank.
        // `source` null: the localization manager.
        std::string Apply(QTextSource* source, const std::string& input) const;

        // Adds or replaces `match`; an empty function removes it.
        static void RegisterSpecial(const std::string& match, std::function<std::string()> funcReplace);
        static std::map<std::string, std::function<std::string()>>& SpecialResults();

        std::string code;
        std::string result;
    };

    void Start() override { Init(); }
    void Init();
    // To the rich label of this object when it has one, else to its plain label, else nowhere.
    void SetLocalizedText(const std::string& text);

    Engine::Handle<QTextSource> textSource;  // null: the localization manager
    std::string code;
    std::vector<Substitute> substitutes;

private:
    bool testedForTextComponent = false;
    bool hasTextComponent = false;
    bool isTextPro = false;
    Engine::Handle<Engine::Component> localizedText;
    Engine::Handle<Engine::Component> localizedTextPro;
};

}  // namespace QTools
