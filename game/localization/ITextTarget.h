#pragma once
#include <string>

namespace QTools {

// What the localization components write to: a label on a UI object. The front end's label
// components implement it (a plain label answers false to IsRichText, a rich-text label true);
// a component that implements it is found on its object by type.
class ITextTarget {
public:
    virtual ~ITextTarget() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual bool IsRichText() const { return false; }
};

}  // namespace QTools
