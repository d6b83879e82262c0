#pragma once

#include <memory>
#include <string>

#include "engine/core/asset_cache.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_graphic.h"

namespace engine {

/// A sprite stretched over its rectangle, tinted by its colour; without a sprite a solid
/// rectangle of the colour.
class UiImage : public UiGraphic {
 public:
  AssetRef<Sprite> sprite;

  void setSprite(std::shared_ptr<Sprite> s, std::string path = {}) {
    sprite = AssetRef<Sprite>{std::move(path), std::move(s)};
  }
  void collect(DrawList& list, const DrawSortKey& key) override;
};

}  // namespace engine
