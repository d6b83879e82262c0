#pragma once

#include "engine/core/type_registry.h"
#include "engine/render/label_text.h"

namespace engine {

/// Registers LabelText's fields on a label type, under the names both labels share.
template <class T>
TypeBuilder<T>& addLabelTextFields(TypeBuilder<T>& type) {
  return type.field("text", &LabelText::text)
      .field("fontSize", &LabelText::fontSize)
      .field("alignment", &LabelText::alignment)
      .field("font", &LabelText::font);
}

}  // namespace engine
