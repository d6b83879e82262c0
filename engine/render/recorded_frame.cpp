/*
 * Builds a frame as an ordered list of opaque fills and clipped draw lists, to be drawn later from
 * steps(). begin() drops the old steps and takes the pooled lists back; newList() then lends one
 * out, the caller fills it, and draw() adds it to the steps by address.
 */
#include "engine/render/recorded_frame.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool covers(const PixelClip& outer, const PixelClip& inner) {
  return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && outer.x1 >= inner.x1 &&
         outer.y1 >= inner.y1;
}

}  // namespace

PixelClip toPixelClip(const Rect& r, int targetHeight) {
  const int x0 = static_cast<int>(std::lround(r.x));
  const int x1 = static_cast<int>(std::lround(r.xMax()));
  // The y axis flips here, so the top edge comes from yMax: with a target height of 100, y 10 and
  // height 20 give rows 70 to 90.
  const int y0 = static_cast<int>(std::lround(static_cast<float>(targetHeight) - r.yMax()));
  const int y1 = static_cast<int>(std::lround(static_cast<float>(targetHeight) - r.y));
  return {x0, y0, x1, y1};
}

PixelClip intersect(const PixelClip& a, const PixelClip& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

void RecordedFrame::begin(int width, int height) {
  width_ = width;
  height_ = height;
  ++serial_;
  steps_.clear();
  for (std::size_t i = 0; i < listsUsed_; ++i) lists_[i]->clear();
  listsUsed_ = 0;
  // Screen parts no camera covers are black.
  fill({0, 0, width, height}, Color::black());
}

void RecordedFrame::fill(const PixelClip& clip, Color color) {
  if (clip.empty()) return;
  // Only trailing fills can be hidden whole: a draw step in between may show through.
  while (!steps_.empty() && steps_.back().kind == FrameStep::Kind::Fill &&
         covers(clip, steps_.back().clip)) {
    steps_.pop_back();
  }
  FrameStep step;
  step.kind = FrameStep::Kind::Fill;
  step.clip = clip;
  // Alpha is forced to 1 because dropping the fills underneath is right only if this one hides
  // them.
  step.color = color.withAlpha(1);
  steps_.push_back(step);
}

DrawList& RecordedFrame::newList() {
  // Steps keep raw pointers to lists, so the pool holds unique_ptrs: growing the vector moves
  // those, not the lists.
  if (listsUsed_ == lists_.size()) lists_.push_back(std::make_unique<DrawList>());
  return *lists_[listsUsed_++];
}

void RecordedFrame::draw(const DrawList& list, const PixelClip& clip, const PixelMapping& mapping) {
  if (list.empty() || clip.empty()) return;
  FrameStep step;
  step.kind = FrameStep::Kind::Draw;
  step.clip = clip;
  step.list = &list;
  step.mapping = mapping;
  steps_.push_back(step);
}

}  // namespace engine
