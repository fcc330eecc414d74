#pragma once
#include <cstddef>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "game/util/IndexerPair.h"

// Collection and string helpers. The sequence views are lazy: they walk the container as they are
// iterated and keep a reference to it, so the container must outlive the loop.
class Extensions {
public:
    // Walks a container with a running index; `Project` turns (element, index) into what the loop
    // sees.
    template <class Container, class Project>
    class CountingView {
    public:
        class iterator {
        public:
            using Inner = decltype(std::begin(std::declval<const Container&>()));
            iterator(Inner at, int index) : _at(at), _index(index) {}
            auto operator*() const { return Project{}(*_at, _index); }
            iterator& operator++() {
                ++_at;
                ++_index;
                return *this;
            }
            bool operator!=(const iterator& other) const { return _at != other._at; }
            bool operator==(const iterator& other) const { return _at == other._at; }

        private:
            Inner _at;
            int _index;
        };
        explicit CountingView(const Container& container) : _container(&container) {}
        iterator begin() const { return iterator(std::begin(*_container), 0); }
        iterator end() const { return iterator(std::end(*_container), 0); }

    private:
        const Container* _container;
    };
    struct IndexOnly {
        template <class E>
        int operator()(const E&, int index) const { return index; }
    };
    template <class T>
    struct WithIndex {
        template <class E>
        IndexerPair<T> operator()(const E& element, int index) const { return IndexerPair<T>{element, index}; }
    };
    template <class Container>
    using IndexView = CountingView<Container, IndexOnly>;
    template <class T, class Container>
    using EnumeratedView = CountingView<Container, WithIndex<T>>;

    // 0, 1, 2 ... one index per element.
    template <class Container>
    static IndexView<Container> GetIndexes(const Container& ienum) {
        return IndexView<Container>(ienum);
    }

    // Each element with its index from 0.
    template <class Container, class T = typename Container::value_type>
    static EnumeratedView<T, Container> Enumerated(const Container& ienum) {
        return EnumeratedView<T, Container>(ienum);
    }

    // Calls `action` on every element in order; an empty action still walks the sequence.
    template <class Container, class Action>
    static void Each(Container& ienum, const Action& action) {
        for (auto& element : ienum) {
            if constexpr (std::is_constructible_v<bool, const Action&>) {
                if (action) action(element);
            } else {
                action(element);
            }
        }
    }

    // A shuffled copy (Fisher-Yates from the end); the argument is left unchanged. The draws come
    // from the engine's generator when the engine runs, so seeded runs repeat.
    template <class T>
    static std::vector<T> Shuffle(const std::vector<T>& list) {
        std::vector<T> copy = list;
        for (size_t n = copy.size(); n >= 2; --n) {
            size_t j = RandomIndex(n);
            std::swap(copy[j], copy[n - 1]);
        }
        return copy;
    }

    // Every backslash followed by 'n' (as typed into configuration texts) becomes a line break.
    static std::string ParceOnNewLine(const std::string& str);
    // The whole text in lower case, then its first letter in upper case (device culture).
    static std::string ToLowerFirstUp(const std::string& str);

    // Uniform in [0, count).
    static size_t RandomIndex(size_t count);
};
