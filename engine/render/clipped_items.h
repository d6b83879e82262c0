#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/recorded_frame.h"

namespace engine {

/// The pixels an item of list may touch: stepClip narrowed by the clip rectangle the item
/// was added under (screen pixels, origin bottom-left, on a target targetHeight tall).
inline PixelClip itemClip(const DrawList& list, const DrawList::Item& item,
                          const PixelClip& stepClip, int targetHeight) {
  if (item.clip < 0) return stepClip;
  return intersect(stepClip,
                   toPixelClip(list.clips()[static_cast<std::size_t>(item.clip)], targetHeight));
}

/// Calls visit(item, clip) for every item of list in drawing order whose clip (itemClip)
/// is not empty; the backends draw what it visits.
template <class Visit>
void forEachClippedItem(const DrawList& list, const PixelClip& stepClip, int targetHeight,
                        Visit&& visit) {
  for (const DrawList::Item& item : list.items()) {
    const PixelClip clip = itemClip(list, item, stepClip, targetHeight);
    if (!clip.empty()) visit(item, clip);
  }
}

}  // namespace engine
