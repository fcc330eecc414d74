// Feeds arbitrary bytes to the XML reader: it must answer with a document or an error (with a
// position inside the input), never crash, hang or overflow the stack.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/assets/XmlDocument.h"

namespace {
size_t Walk(const Engine::XmlElement& element, size_t inputSize) {
    if (element.InnerMarkup().size() > inputSize || element.Name().empty()) std::abort();
    size_t count = 1;
    for (const Engine::XmlElement& child : element.Children()) count += Walk(child, inputSize);
    return count;
}

void Check(std::string_view text, int maxDepth) {
    Engine::XmlDocument doc = Engine::XmlDocument::Parse(text, maxDepth);
    if (doc.Ok()) {
        Walk(doc.Root(), text.size());
        return;
    }
    if (doc.Error().line < 1 || doc.Error().column < 1 || doc.Error().message.empty()) std::abort();
    if (static_cast<size_t>(doc.Error().line) > text.size() + 1) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Check(text, Engine::XmlDocument::DefaultMaxDepth);
    Check(text, 3);
    return 0;
}
