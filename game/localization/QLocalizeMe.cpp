/*
 * Computes one text and puts it on a label of the owner object. Init either looks `code` up
 * directly or passes it through the substitutes in list order, each working on the output of the
 * one before, then hands the result to SetLocalizedText. The special functions sit in one static
 * map shared by all substitutes, and the label search runs once per component.
 */
#include "game/localization/QLocalizeMe.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "game/localization/ITextTarget.h"
#include "game/localization/QLocalizationManager.h"

namespace QTools {

namespace {
bool IsBlank(const std::string& text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') return false;
    return true;
}
}  // namespace

std::map<std::string, std::function<std::string()>>& QLocalizeMe::Substitute::SpecialResults() {
    static std::map<std::string, std::function<std::string()>> specials;
    return specials;
}

void QLocalizeMe::Substitute::RegisterSpecial(const std::string& match, std::function<std::string()> funcReplace) {
    auto& specials = SpecialResults();
    if (!funcReplace) specials.erase(match);
    else specials[match] = std::move(funcReplace);
}

std::string QLocalizeMe::Substitute::Apply(QTextSource* source, const std::string& input) const {
    // An empty `code` must not reach the loop below: find would match it at the same place each
    // time and the loop would never end.
    if (IsBlank(code)) return input;
    std::string value;
    auto special = SpecialResults().find(result);
    // A registered function wins over a dictionary entry of the same name.
    if (special != SpecialResults().end()) value = special->second();
    else value = (source ? *source : QLocalizationManager::Instance()).GetLocalText(result);
    std::string output;
    size_t from = 0;
    // The search goes on in `input` behind the replaced part, so a value that itself contains
    // `code` is not replaced again. With `code` "{n}" and value "5", "a{n}b" yields "a", "5" and
    // then the tail "b".
    for (size_t at = input.find(code); at != std::string::npos; at = input.find(code, from)) {
        output.append(input, from, at - from);
        output += value;
        from = at + code.size();
    }
    output.append(input, from, std::string::npos);
    return output;
}

void QLocalizeMe::Init() {
    QTextSource* source = textSource.Get();
    if (!substitutes.empty()) {
        std::string text = code;
        for (const Substitute& substitute : substitutes) text = substitute.Apply(source, text);
        SetLocalizedText(text);
        return;
    }
    SetLocalizedText((source ? *source : QLocalizationManager::Instance()).GetLocalText(code));
}

void QLocalizeMe::SetLocalizedText(const std::string& text) {
    if (!testedForTextComponent) {
        // Set before the search, so an object without a label is not searched again; a label added
        // afterwards is not noticed.
        testedForTextComponent = true;
        std::vector<ITextTarget*> targets;
        Owner().GetComponents<ITextTarget>(targets);
        for (ITextTarget* target : targets) {
            auto* component = dynamic_cast<Engine::Component*>(target);
            if (!component) continue;
            if (target->IsRichText()) {
                if (!localizedTextPro) localizedTextPro = component;
            } else if (!localizedText) {
                localizedText = component;
            }
        }
        isTextPro = static_cast<bool>(localizedTextPro);
        hasTextComponent = isTextPro || static_cast<bool>(localizedText);
    }
    if (!hasTextComponent) return;
    Engine::Component* label = isTextPro ? localizedTextPro.Get() : localizedText.Get();
    if (auto* target = dynamic_cast<ITextTarget*>(label)) target->SetText(text);
}

}  // namespace QTools
