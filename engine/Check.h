#pragma once
// Indexing a table by a number that comes from game logic (a tool, a level, a category): a bad number stops
// at once in a debug build (the sanitizer preset) instead of reading past the table.
#include <cassert>
#include <cstddef>
#include <iterator>

namespace engine {

template <class Table, class Index>
constexpr decltype(auto) at(Table& table, Index index) {
    assert(index >= 0 && static_cast<size_t>(index) < std::size(table));
    return table[static_cast<size_t>(index)];
}

}  // namespace engine
