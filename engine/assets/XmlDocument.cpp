/*
 * Parses XML text into a tree of XmlElement values in one forward pass, without DOCTYPE support
 * and with a limit on nesting. XmlDocument::Parse creates an XmlParser, whose methods share the
 * cursor _pos: each starts at the construct it handles and leaves the cursor just behind it. A
 * syntax error is thrown as ParseFailure from any depth and caught in Run, which turns its byte
 * offset into a line and column. Callers therefore look at Ok() before they use Root().
 */
#include "engine/assets/XmlDocument.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Engine {

namespace {
// Internal to the parser: Run catches it, so it does not reach the caller of Parse.
struct ParseFailure {
    std::string message;
    size_t offset;
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// Bytes from 0x80 up are accepted, so names with UTF-8 letters pass without being decoded. The
// cast matters because a plain char may be negative there.
bool IsNameStart(char c) {
    auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u == ':' || u >= 0x80;
}
bool IsNameChar(char c) {
    auto u = static_cast<unsigned char>(c);
    return IsNameStart(c) || (u >= '0' && u <= '9') || u == '-' || u == '.';
}
// Leaves out NUL, most control characters, the surrogates and 0xFFFE/0xFFFF. It is applied to
// numeric references.
bool IsXmlChar(uint32_t cp) {
    return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) || (cp >= 0xE000 && cp <= 0xFFFD) ||
           (cp >= 0x10000 && cp <= 0x10FFFF);
}
// Expects a code point already checked by IsXmlChar. 0x20AC takes the three-byte branch: 0xE0|0x2,
// 0x80|0x02, 0x80|0x2C, which is E2 82 AC.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}
}  // namespace

// Recursive descent over the text; every loop consumes at least one byte or fails, and recursion
// is bounded by the depth limit.
class XmlParser {
public:
    // Keeps a view, not a copy, so the text must stay alive until Run returns.
    XmlParser(std::string_view text, int maxDepth) : _s(text), _maxDepth(maxDepth) {}

    void Run(XmlDocument& document) {
        try {
            ParseDocument(document._root);
            document._ok = true;
        } catch (const ParseFailure& failure) {
            document._ok = false;
            document._error.message = failure.message;
            Position(failure.offset, document._error.line, document._error.column);
            // Drops the half-built tree, so a failed document holds no partial content.
            document._root = XmlElement{};
        }
    }

private:
    [[noreturn]] void Fail(std::string message, size_t at) { throw ParseFailure{std::move(message), at}; }
    [[noreturn]] void Fail(std::string message) { Fail(std::move(message), _pos); }

    void Position(size_t at, int& line, int& column) {
        if (at > _s.size()) at = _s.size();
        if (at < _cacheOffset) {
            _cacheOffset = 0;
            _cacheLine = 1;
            _cacheLineStart = 0;
        }
        for (size_t i = _cacheOffset; i < at; ++i)
            if (_s[i] == '\n') {
                ++_cacheLine;
                _cacheLineStart = i + 1;
            }
        _cacheOffset = at;
        line = _cacheLine;
        column = static_cast<int>(at - _cacheLineStart) + 1;
    }

    bool AtEnd() const { return _pos >= _s.size(); }
    // Reading past the end gives '\0', so lookahead needs no bounds test; a real NUL byte looks
    // the same, and AtEnd() tells the two apart.
    char Peek(size_t ahead = 0) const { return _pos + ahead < _s.size() ? _s[_pos + ahead] : '\0'; }
    // substr throws when _pos lies beyond the end, so the cursor may only move over bytes that are
    // known to exist.
    bool StartsWith(std::string_view prefix) const { return _s.substr(_pos, prefix.size()) == prefix; }
    // Reports whether anything was skipped, which ParseElement needs to insist on space before an
    // attribute.
    bool SkipSpace() {
        size_t start = _pos;
        while (!AtEnd() && IsSpace(_s[_pos])) ++_pos;
        return _pos != start;
    }
    void Expect(char c, const char* what) {
        if (Peek() != c || AtEnd()) Fail(fmt::format("expected {}", what));
        ++_pos;
    }

    void ParseDocument(XmlElement& root) {
        if (StartsWith("\xEF\xBB\xBF")) _pos += 3;
        // The character after "<?xml" decides: "<?xml-stylesheet" is an ordinary instruction and
        // is left to SkipMisc.
        if (StartsWith("<?xml") && (IsSpace(Peek(5)) || Peek(5) == '?')) SkipProcessingInstruction(true);
        SkipMisc();
        if (AtEnd()) Fail("the document has no root element");
        if (Peek() != '<') Fail("text before the root element");
        ParseElement(root, 1);
        SkipMisc();
        if (!AtEnd()) {
            if (Peek() == '<') Fail("a document has exactly one root element");
            Fail("text after the root element");
        }
    }

    // White space, comments and processing instructions outside the root element.
    void SkipMisc() {
        for (;;) {
            SkipSpace();
            if (StartsWith("<!--")) SkipComment();
            else if (StartsWith("<?")) SkipProcessingInstruction(false);
            else if (StartsWith("<!DOCTYPE")) Fail("DOCTYPE is not supported");
            else return;
        }
    }

    void SkipComment() {
        size_t start = _pos;
        // Steps over the whole opening first, so that its own dashes cannot close the comment in
        // "<!-->".
        _pos += 4;
        for (;;) {
            if (AtEnd()) Fail("comment is not closed", start);
            if (StartsWith("--")) {
                // "--" is allowed only as part of "-->", so a comment ending in "--->" is refused
                // too.
                if (Peek(2) != '>') Fail("\"--\" inside a comment");
                _pos += 3;
                return;
            }
            ++_pos;
        }
    }

    void SkipProcessingInstruction(bool declaration) {
        size_t start = _pos;
        _pos += 2;
        size_t targetStart = _pos;
        if (!IsNameStart(Peek())) Fail("expected a processing instruction target");
        while (!AtEnd() && IsNameChar(_s[_pos])) ++_pos;
        std::string_view target = _s.substr(targetStart, _pos - targetStart);
        // Setting bit 0x20 lowers an ASCII letter, so "XML" and "Xml" count as the reserved name
        // as well.
        bool isXml = target.size() == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm' && (target[2] | 0x20) == 'l';
        if (isXml && !declaration) Fail("the XML declaration may only open the document", start);
        if (declaration && _s.substr(_pos, 1) != "?" && !IsSpace(Peek())) Fail("malformed XML declaration", start);
        size_t end = _s.find("?>", _pos);
        if (end == std::string_view::npos) Fail("processing instruction is not closed", start);
        // Only the word is looked for; the declaration's values are not stored, and an encoding
        // named there changes nothing.
        if (declaration && _s.substr(_pos, end - _pos).find("version") == std::string_view::npos)
            Fail("the XML declaration needs a version", start);
        _pos = end + 2;
    }

    std::string_view ParseName() {
        size_t start = _pos;
        if (AtEnd() || !IsNameStart(_s[_pos])) Fail("expected a name");
        while (!AtEnd() && IsNameChar(_s[_pos])) ++_pos;
        return _s.substr(start, _pos - start);
    }

    // At '&': appends the character the reference stands for.
    void AppendReference(std::string& out) {
        size_t start = _pos;
        ++_pos;
        if (Peek() == '#') {
            ++_pos;
            bool hex = false;
            if (Peek() == 'x') {
                hex = true;
                ++_pos;
            }
            uint32_t cp = 0;
            size_t digits = 0;
            for (;; ++_pos, ++digits) {
                char c = Peek();
                uint32_t d;
                if (c >= '0' && c <= '9') d = static_cast<uint32_t>(c - '0');
                else if (hex && c >= 'a' && c <= 'f') d = static_cast<uint32_t>(c - 'a' + 10);
                else if (hex && c >= 'A' && c <= 'F') d = static_cast<uint32_t>(c - 'A' + 10);
                else break;
                // Cannot overflow: cp is at most 0x10FFFF before each step, so the largest result
                // is 0x10FFFFF, and the test below stops there. "&#x41;" goes 4, then 4 * 16 + 1 =
                // 65, the letter A.
                cp = cp * (hex ? 16u : 10u) + d;
                if (cp > 0x10FFFF) Fail("character reference out of range", start);
            }
            // No digits at all, as in "&#;" or "&#x;", is an error, not character 0.
            if (digits == 0 || Peek() != ';') Fail("malformed character reference", start);
            ++_pos;
            if (!IsXmlChar(cp)) Fail("character reference to a character XML does not allow", start);
            AppendUtf8(out, cp);
            return;
        }
        // The semicolon is part of each name, so one comparison also proves that the reference is
        // closed. The character goes straight to the output and is not read again: "&amp;lt;"
        // gives the text "&lt;".
        static constexpr struct {
            std::string_view name;
            char value;
        } kEntities[] = {{"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"apos;", '\''}};
        for (const auto& entity : kEntities)
            if (StartsWith(entity.name)) {
                _pos += entity.name.size();
                out.push_back(entity.value);
                return;
            }
        Fail("unknown entity (only amp, lt, gt, quot, apos and numeric references are allowed)", start);
    }

    // Fills two forms of the value: value with references resolved and white space normalised,
    // rawValue exactly as written between the quotes.
    void ParseAttributeValue(XmlAttribute& attribute) {
        char quote = Peek();
        if (quote != '"' && quote != '\'') Fail("expected a quoted attribute value");
        size_t start = ++_pos;
        for (;;) {
            if (AtEnd()) Fail("attribute value is not closed", start - 1);
            char c = _s[_pos];
            if (c == quote) break;
            if (c == '<') Fail("'<' inside an attribute value");
            if (c == '\0') Fail("NUL character");
            if (c == '&') {
                AppendReference(attribute.value);
                // AppendReference has already moved the cursor past the semicolon.
                continue;
            }
            // A "\r\n" pair becomes one space, as does a lone tab or line break. A break written
            // as "&#10;" takes the reference branch above and stays a line break.
            if (c == '\r' && Peek(1) == '\n') ++_pos;
            attribute.value.push_back(IsSpace(c) ? ' ' : c);
            ++_pos;
        }
        attribute.rawValue.assign(_s.substr(start, _pos - start));
        ++_pos;
    }

    // Called with the cursor on '<'. Reads the start tag with its attributes, then the content up
    // to the matching end tag, calling itself for each child.
    void ParseElement(XmlElement& element, int depth) {
        // Tested before anything is read, so this limit also bounds the call stack. The root is
        // depth 1: a limit of 2 accepts <a><b/></a> and refuses a third level.
        if (depth > _maxDepth) Fail(fmt::format("elements nested deeper than {}", _maxDepth));
        size_t start = _pos;
        Position(start, element._line, element._column);
        ++_pos;
        element._name.assign(ParseName());
        for (;;) {
            bool spaced = SkipSpace();
            // An empty-element tag leaves here, so the content loop and the assignment of
            // _innerMarkup are not reached.
            if (StartsWith("/>")) {
                _pos += 2;
                return;
            }
            if (Peek() == '>' && !AtEnd()) {
                ++_pos;
                break;
            }
            if (AtEnd()) Fail(fmt::format("start tag <{}> is not closed", element._name), start);
            // Comes after the tests for the tag's end, so <a> needs no space while <a b="1"c="2">
            // fails at c.
            if (!spaced) Fail("expected white space, '>' or '/>'");
            size_t attributeStart = _pos;
            XmlAttribute attribute;
            attribute.name.assign(ParseName());
            SkipSpace();
            Expect('=', "'=' after an attribute name");
            SkipSpace();
            ParseAttributeValue(attribute);
            // Looks through the attributes stored so far, before this one is added; the error
            // points at the second occurrence.
            if (element.FindAttribute(attribute.name))
                Fail(fmt::format("attribute {} appears twice", attribute.name), attributeStart);
            element._attributes.push_back(std::move(attribute));
        }
        size_t contentStart = _pos;
        for (;;) {
            // Reported at the start tag, since the end of the text would not show which element
            // was left open.
            if (AtEnd()) Fail(fmt::format("element <{}> is not closed", element._name), start);
            char c = _s[_pos];
            if (c == '<') {
                if (StartsWith("</")) {
                    size_t contentEnd = _pos;
                    _pos += 2;
                    std::string_view endName = ParseName();
                    if (endName != element._name)
                        Fail(fmt::format("end tag </{}> does not match <{}>", endName, element._name), contentEnd);
                    SkipSpace();
                    Expect('>', "'>' closing the end tag");
                    // The source between the tags, unchanged: <a>x<b/>&amp;</a> keeps x<b/>&amp;
                    // here, while _text is "x&".
                    element._innerMarkup.assign(_s.substr(contentStart, contentEnd - contentStart));
                    return;
                }
                if (StartsWith("<!--")) {
                    SkipComment();
                } else if (StartsWith("<![CDATA[")) {
                    size_t cdataStart = _pos;
                    // The 9 is the length of "<![CDATA[". The section joins _text as it stands,
                    // with neither references nor line ends converted.
                    size_t end = _s.find("]]>", _pos + 9);
                    if (end == std::string_view::npos) Fail("CDATA section is not closed", cdataStart);
                    element._text.append(_s.substr(_pos + 9, end - _pos - 9));
                    _pos = end + 3;
                } else if (StartsWith("<?")) {
                    SkipProcessingInstruction(false);
                } else if (StartsWith("<!")) {
                    // Has to follow the comment and CDATA tests, whose openings also start with
                    // "<!".
                    Fail("unexpected markup declaration inside an element");
                } else {
                    element._children.emplace_back();
                    // The reference to the new child stays valid during the call, which adds to
                    // the child's own list and not to this one.
                    ParseElement(element._children.back(), depth + 1);
                }
            } else if (c == '&') {
                AppendReference(element._text);
            } else if (c == '\0') {
                Fail("NUL character");
            } else {
                // Both "\r\n" and a lone '\r' are stored as a single '\n'.
                if (c == '\r') {
                    if (Peek(1) == '\n') ++_pos;
                    c = '\n';
                }
                // Text before, between and after children runs together in one string:
                // <a>x<b>y</b>z</a> gives "xz" for a and "y" for b.
                element._text.push_back(c);
                ++_pos;
            }
        }
    }

    std::string_view _s;
    int _maxDepth;
    size_t _pos = 0;
    // Position's memory: the offset reached, its line, and the offset where that line starts. The
    // three must change together.
    size_t _cacheOffset = 0;
    int _cacheLine = 1;
    size_t _cacheLineStart = 0;
};

std::string XmlError::ToString() const { return fmt::format("line {}, column {}: {}", line, column, message); }

XmlDocument XmlDocument::Parse(std::string_view text, int maxDepth) {
    // A limit below 1 is the caller's mistake and throws, whereas faults in the text are reported
    // through the returned document.
    if (maxDepth < 1) throw std::logic_error("XmlDocument::Parse: maxDepth must be at least 1");
    XmlDocument document;
    XmlParser(text, maxDepth).Run(document);
    return document;
}

// Throws instead of returning the emptied root, so that a failed parse cannot pass for an empty
// document.
const XmlElement& XmlDocument::Root() const {
    if (!_ok) throw std::logic_error("XmlDocument::Root: the document did not parse; check Ok() and report Error() first");
    return _root;
}

}  // namespace Engine
