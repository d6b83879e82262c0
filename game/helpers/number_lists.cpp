/*
 * Builds runs of consecutive integers and shuffles integer lists in place.
 */
#include "game/helpers/number_lists.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

#include "engine/core/random.h"

namespace game::numbers {

std::vector<int> GenerateConsecutiveNumbers(int init, int end) {
  const int step = end >= init ? 1 : -1;
  // Widened to 64 bits before subtracting, so far-apart ends cannot overflow int. From 5 to 2
  // gives count 3 and the list 5, 4, 3; equal ends give an empty list.
  const std::int64_t count = std::abs(static_cast<std::int64_t>(end) - init);
  std::vector<int> numbers(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) {
    numbers[static_cast<std::size_t>(i)] = static_cast<int>(init + i * step);
  }
  return numbers;
}

void ShuffleNumbers(std::span<int> numbers, engine::Random& random) {
  const int length = static_cast<int>(numbers.size());
  for (int i = 0; i < length; ++i) {
    // Draws only from i onwards, so positions already settled stay put.
    const int j = random.range(i, length);
    std::swap(numbers[static_cast<std::size_t>(i)], numbers[static_cast<std::size_t>(j)]);
  }
}

}  // namespace game::numbers
