#pragma once

#include <utility>

namespace engine {

/// Sorts [first, last) stably without the buffer std::stable_sort takes from the heap: an
/// insertion sort, for the short lists sorted every frame (cameras, canvases).
template <class It, class Less>
void stableSortInPlace(It first, It last, Less less) {
  for (It i = first; i != last; ++i) {
    auto value = std::move(*i);
    It j = i;
    for (; j != first && less(value, *(j - 1)); --j) *j = std::move(*(j - 1));
    *j = std::move(value);
  }
}

}  // namespace engine
