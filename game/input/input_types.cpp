/*
 * Makes the input components known to one engine, by calling each class's own registerType where
 * it has one and adding the marker types directly.
 */
#include "game/input/input_types.h"

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "game/input/button_world.h"
#include "game/input/drag_scene_object.h"
#include "game/input/drop_item.h"
#include "game/input/drop_slot.h"
#include "game/input/empty_tap_answer.h"
#include "game/input/tap_scene_object.h"
#include "game/input/tgo_scale_animation.h"
#include "game/input/throw_on_release.h"
#include "game/input/touch_button_extend.h"
#include "game/input/touch_event.h"
#include "game/input/touch_handler.h"
#include "game/input/touch_handler_extended.h"
#include "game/input/touch_scene_object.h"

namespace game {

void registerInputTypes(engine::Engine& engine) {
  // Held by reference, so that the registrations land in the engine's own registry and not in a
  // copy.
  auto& types = engine.types();
  TouchHandlerExtended::registerType(types);
  TouchHandler::registerType(types);
  TouchSceneObject::registerType(types);
  TouchEvent::registerType(types);
  // The two markers have no fields to list and no registerType of their own, so a name is all they
  // need here.
  types.add<TapSceneObject>("TapSceneObject");
  types.add<TouchSceneObjectComplete>("TouchSceneObjectComplete");
  DragSceneObject::registerType(types);
  ButtonWorld::registerType(types);
  TouchButtonExtend::registerType(types);
  TGOScaleAnimation::registerType(types);
  ThrowOnRelease::registerType(types);
  DropSlot::registerType(types);
  DropItem::registerType(types);
  EmptyTapAnswer::registerType(types);
}

}  // namespace game
