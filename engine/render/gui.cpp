/*
 * Queues textured rectangles with the tint and depth in force at each call, and hands them over
 * sorted until clearCommands empties the queue.
 */
#include "engine/render/gui.h"

#include <algorithm>

namespace engine {

void Gui::drawTexture(Rect rect, std::shared_ptr<const Texture> texture) {
  if (!texture) return;
  commands_.push_back({rect, std::move(texture), color, depth, nextSequence_++});
}

void Gui::drawTexture(Rect rect, const Texture& texture) {
  // Non-owning: the caller keeps the texture alive through the frame.
  drawTexture(rect, std::shared_ptr<const Texture>(std::shared_ptr<const Texture>{}, &texture));
}

const std::vector<Gui::Command>& Gui::sortedCommands() {
  // The sort is stable, so equal depths keep call order without comparing sequence.
  std::stable_sort(commands_.begin(), commands_.end(),
                   [](const Command& a, const Command& b) { return a.depth > b.depth; });
  return commands_;
}

void Gui::clearCommands() {
  commands_.clear();
  nextSequence_ = 0;
}

}  // namespace engine
