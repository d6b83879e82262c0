#pragma once

#include <functional>
#include <vector>

namespace game {

using SecretActionCallback = std::function<void()>;

/// A hidden grown-up action: typing its code on the parental keypad right after the gate
/// opens runs its callback.
struct SecretAction {
  static constexpr int SECRET_CODE_LENGTH = 7;

  /// Seven digits, each 1 to 9 (a key's value plus one).
  std::vector<int> secretCode = std::vector<int>(SECRET_CODE_LENGTH, 0);
  SecretActionCallback secretActionCallback;

  /// Whether the code is seven digits from 1 to 9 and a callback is set.
  bool isValid() const;
};

}  // namespace game
