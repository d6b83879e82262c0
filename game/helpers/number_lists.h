#pragma once

#include <span>
#include <vector>

namespace engine {
class Random;
}

namespace game::numbers {

/// init, init ± 1, ... towards end, end excluded.
std::vector<int> GenerateConsecutiveNumbers(int init, int end);
/// Shuffles in place, every order equally likely, drawing from `random`.
void ShuffleNumbers(std::span<int> numbers, engine::Random& random);

}  // namespace game::numbers
