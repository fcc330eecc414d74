#pragma once
#include <unordered_map>

// A dictionary of dictionaries: T1 -> (T2 -> T3), with every operation of the outer map.
template <class T1, class T2, class T3>
class MultiKeyDictionary : public std::unordered_map<T1, std::unordered_map<T2, T3>> {
public:
    using Inner = std::unordered_map<T2, T3>;
    using std::unordered_map<T1, Inner>::unordered_map;

    // The inner dictionary of key1, created empty when absent (so a read adds an entry).
    Inner& operator[](const T1& key1) { return std::unordered_map<T1, Inner>::operator[](key1); }

    bool ContainsKey(const T1& key1) const { return this->find(key1) != this->end(); }
    // Creates nothing.
    bool ContainsKey(const T1& key1, const T2& key2) const {
        auto inner = this->find(key1);
        return inner != this->end() && inner->second.find(key2) != inner->second.end();
    }
};
