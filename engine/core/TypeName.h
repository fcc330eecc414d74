#pragma once
#include <string>
#include <string_view>
#include <typeinfo>

namespace Engine {

// Readable class names from std::type_info, for log lines, object names and screen addresses.
//
// Written here rather than calling the C++ runtime's demangler: that one understands every C++
// type and costs about 55 KB in the web build's program, while the game only names plain classes
// ("N6Common9BaseLogic11DataManagerE" -> "Common::BaseLogic::DataManager"). A name this does not
// read (templates, functions, other compilers' names) comes back exactly as the compiler wrote it.
class TypeName {
public:
    // The namespace-qualified name of a class, e.g. "Common::BaseLogic::UISystem::ScreenMenu".
    static std::string Of(const std::type_info& type) { return Readable(type.name()); }
    // The name without its namespaces, e.g. "ScreenMenu".
    static std::string ShortOf(const std::type_info& type);

    // Reads an Itanium-style mangled class name: a length-prefixed identifier ("3Foo"), or a
    // nested one ("N3Foo3BarE", "NSt3FooE" for std::, "N12_GLOBAL__N_13FooE" for an anonymous
    // namespace). Anything else is returned unchanged.
    static std::string Readable(std::string_view mangled);
};

}  // namespace Engine
