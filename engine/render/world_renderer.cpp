/*
 * Ties a drawable component's life cycle to the RenderService and builds the key its quads are
 * sorted by.
 */
#include "engine/render/world_renderer.h"

#include "engine/core/engine.h"
#include "engine/render/render_service.h"
#include "engine/render/sorting_layers.h"

namespace engine {

Bounds WorldRenderer::bounds() const {
  return Bounds{transform().position(), Vec3::zero()};
}

DrawSortKey WorldRenderer::sortKey() const {
  // The name search runs when the name changes, not on every call. An empty resolvedName_ means
  // nothing is resolved yet.
  if (resolvedName_ != sortingLayerName || resolvedName_.empty()) {
    SortingLayers* layers = engine().service<SortingLayers>();
    resolvedIndex_ = layers ? layers->index(sortingLayerName) : 0;
    resolvedName_ = sortingLayerName;
  }
  return {resolvedIndex_, orderInLayer, transform().position().z};
}

void WorldRenderer::onEnable() {
  // Already registered, so do not add it twice.
  if (service_) return;
  if (RenderService* s = engine().service<RenderService>()) s->addRenderer(*this);
}

void WorldRenderer::onDisable() {
  if (service_) service_->removeRenderer(*this);
}

void WorldRenderer::onDestroy() {
  if (service_) service_->removeRenderer(*this);
}

}  // namespace engine
