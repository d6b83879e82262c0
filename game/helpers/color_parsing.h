#pragma once

#include <string_view>

#include "engine/core/math/color.h"

namespace game::colors {

/// "RRGGBB" or "RRGGBBAA", after taking out every "0x" and then every "#". Throws
/// std::invalid_argument naming the text when it is not six or eight hexadecimal digits.
engine::Color hexToColor(std::string_view hex);

}  // namespace game::colors
