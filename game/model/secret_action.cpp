/*
 * Checks an action before the gate stores it; the default code of seven zeros does not pass.
 */
#include "game/model/secret_action.h"

namespace game {

bool SecretAction::isValid() const {
  if (!secretActionCallback) return false;
  if (static_cast<int>(secretCode.size()) != SECRET_CODE_LENGTH) return false;
  for (const int digit : secretCode) {
    if (digit < 1 || digit > 9) return false;
  }
  return true;
}

}  // namespace game
