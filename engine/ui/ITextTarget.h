#pragma once
#include <string>

namespace Engine {

// Something that shows a text the game hands it: a label. The localization components find it
// on an object by type and write through it; a rich-text label answers true to IsRichText so that
// callers know tags in the text are honoured rather than shown.
class ITextTarget {
public:
    virtual ~ITextTarget() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual bool IsRichText() const { return false; }
};

}  // namespace Engine
