/*
 * Keeps one process-wide table of screen classes keyed by name, filled through Add and read by
 * both Find overloads. Nothing here removes an entry and map nodes do not move, so the references
 * and pointers handed out stay valid as more classes register.
 */
#include "game/ui/framework/ScreenRegistry.h"

#include <memory>
#include <stdexcept>

#include "engine/core/TypeName.h"


namespace Common::BaseLogic::UISystem {

std::map<std::string, ScreenRegistry::Entry, std::less<>>& ScreenRegistry::Entries() {
    static std::map<std::string, Entry, std::less<>> entries;
    return entries;
}

const ScreenRegistry::Entry& ScreenRegistry::Add(Entry entry) {
    auto& entries = Entries();
    auto it = entries.find(entry.className);
    if (it != entries.end()) {
        // The same name with the same type is a repeat: the first entry is returned and the new
        // one dropped.
        if (it->second.type != entry.type)
            throw std::logic_error("ScreenRegistry: the name '" + entry.className + "' is taken by another class (" +
                                   it->second.type.name() + "); give each screen class its own name");
        return it->second;
    }
    std::string name = entry.className;
    return entries.emplace(std::move(name), std::move(entry)).first->second;
}

const ScreenRegistry::Entry* ScreenRegistry::Find(std::string_view className) {
    auto& entries = Entries();
    auto it = entries.find(className);
    return it == entries.end() ? nullptr : &it->second;
}

const ScreenRegistry::Entry* ScreenRegistry::Find(std::type_index type) {
    // The map is ordered by name, so a search by type has to walk it; a class registered under two
    // names yields the first in name order.
    for (auto& [name, entry] : Entries())
        if (entry.type == type) return &entry;
    return nullptr;
}

std::string ScreenRegistry::FullClassName(const std::type_info& type) { return Engine::TypeName::Of(type); }

std::string ScreenRegistry::ShortClassName(const std::type_info& type) { return Engine::TypeName::ShortOf(type); }

}  // namespace Common::BaseLogic::UISystem
