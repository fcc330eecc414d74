#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Outer::Inner {
class Nested {};
}  // namespace Outer::Inner
class TopLevel {};
namespace {
class Hidden {};
}  // namespace
template <class T>
class Boxed {};

namespace Engine {
namespace {

std::string RuntimeDemangled(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string();
}

// The classes the game names read the same as through the C++ runtime's full demangler.
TEST(TypeNameTest, PlainClassesReadAsTheRuntimeDemanglerReadsThem) {
    const std::type_info* types[] = {&typeid(Outer::Inner::Nested), &typeid(TopLevel), &typeid(Hidden), &typeid(TypeName),
                                     &typeid(std::string_view::traits_type)};
    for (const std::type_info* type : types) {
        const std::string expected = RuntimeDemangled(*type);
        if (expected.find('<') != std::string::npos) continue;  // a template: left as written, below
        EXPECT_EQ(TypeName::Of(*type), expected) << type->name();
    }
    EXPECT_EQ(TypeName::ShortOf(typeid(Outer::Inner::Nested)), "Nested");
    EXPECT_EQ(TypeName::ShortOf(typeid(TopLevel)), "TopLevel");
}

TEST(TypeNameTest, NamesItCannotReadComeBackUnchanged) {
    const char* unreadable[] = {
        "",            // nothing
        "N3FooE3Bar",  // text after the closing E
        "N3Foo",       // no closing E
        "NE",          // no name at all
        "NStE",        // only std
        "9Foo",        // length past the end
        "03Foo",       // a leading zero in a length
        "3FooX",       // text after a top-level name
        "N3Foo3BarIiEE",
        "i",           // a built-in type
        "PKc",         // a pointer
        "99999999999999999999999Foo",
    };
    for (const char* name : unreadable) EXPECT_EQ(TypeName::Readable(name), name) << name;
    EXPECT_EQ(TypeName::Of(typeid(Boxed<int>)), typeid(Boxed<int>).name());
    EXPECT_EQ(TypeName::Readable("NSt3FooE"), "std::Foo");
    EXPECT_EQ(TypeName::Readable("N12_GLOBAL__N_13FooE"), "(anonymous namespace)::Foo");
}

}  // namespace
}  // namespace Engine
