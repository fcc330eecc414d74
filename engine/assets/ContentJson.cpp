/*
 * Checks JSON text against size, depth, string and count limits before a tree is built from it.
 * Check runs a SAX pass in which LimitChecker only counts and stops the parser by returning false.
 * ParseChecked builds the document in a second pass once Check has accepted the text, and serves
 * both the sorted and the ordered JSON type.
 */
#include "engine/assets/ContentJson.h"

#include "engine/assets/Resources.h"

namespace Engine {

namespace {

// Counts as the parser goes and stops it at the first limit passed. nlohmann's SAX parser keeps
// its own explicit stack, so even a very deep document reaches this check without recursing.
class LimitChecker final : public nlohmann::json_sax<nlohmann::json> {
public:
    // Empty until something fails; Check then uses a general message instead.
    std::string reason;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t& value) override { return Text(value) && Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(); }
    // Keys count as values too: {"a":1} makes three, the object, the key and the number.
    bool key(string_t& value) override { return Text(value) && Value(); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        reason = "not valid JSON (at byte " + std::to_string(position) + ")";
        return false;
    }

private:
    bool Fail(std::string why) {
        if (reason.empty()) reason = std::move(why);
        return false;
    }
    bool Value() {
        // Exactly MaxValues values pass; the next one stops the parse.
        if (++_values > ContentJson::MaxValues) return Fail("too large: more than " + std::to_string(ContentJson::MaxValues) + " values");
        return true;
    }
    bool Text(const string_t& value) {
        if (value.size() > ContentJson::MaxStringBytes)
            return Fail("too large: a text longer than " + std::to_string(ContentJson::MaxStringBytes) + " bytes");
        return true;
    }
    bool Open() {
        // Depth counts the containers open at once, since Close lowers it again: siblings add to
        // the value count but not to the depth.
        if (++_depth > ContentJson::MaxDepth) return Fail("nested deeper than " + std::to_string(ContentJson::MaxDepth) + " levels");
        return Value();
    }
    bool Close() {
        --_depth;
        return true;
    }

    size_t _depth = 0;
    size_t _values = 0;
};

// The null callback and the false argument make parse report failure as a discarded value instead
// of an exception.
template <class Json>
Json ParseChecked(std::string_view text, std::string& error) {
    if (!ContentJson::Check(text, error)) return Json(nlohmann::detail::value_t::discarded);
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) error = "not valid JSON";
    return json;
}

}  // namespace

bool ContentJson::Check(std::string_view text, std::string& error) {
    // Comes first, so an oversized text is refused without being scanned.
    if (text.size() > Resources::MaxFileBytes) {
        error = "larger than " + std::to_string(Resources::MaxFileBytes) + " bytes";
        return false;
    }
    LimitChecker checker;
    // The last argument asks for strict parsing: anything but white space after the document is an
    // error.
    if (nlohmann::json::sax_parse(text, &checker, nlohmann::json::input_format_t::json, true)) return true;
    error = checker.reason.empty() ? "not valid JSON" : checker.reason;
    return false;
}

nlohmann::json ContentJson::Parse(std::string_view text, std::string& error) { return ParseChecked<nlohmann::json>(text, error); }

// ordered_json keeps the keys in file order, where nlohmann::json sorts them.
nlohmann::ordered_json ContentJson::ParseOrdered(std::string_view text, std::string& error) {
    return ParseChecked<nlohmann::ordered_json>(text, error);
}

}  // namespace Engine
