#pragma once

// An element of a sequence with its position, as Extensions::Enumerated yields it.
template <class T>
struct IndexerPair {
    T item;
    int index = 0;
};
