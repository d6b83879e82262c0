/*
 * Gathers the type registrations of the game's areas in one function, so that whoever sets up the
 * engine needs to call only this. Each area gets the same engine and keeps its own list of types.
 * The calls run in the order written, which matters where one type builds on another.
 */
#include "game/register_game_types.h"

#include "engine/core/engine.h"
#include "game/animation/animation_types.h"
#include "game/app/app_types.h"
#include "game/app/landscape_only.h"
#include "game/camera/camera_types.h"
#include "game/games/balloonride/balloonride_types.h"
#include "game/games/chat/chat_types.h"
#include "game/games/colourbubbles/colourbubbles_types.h"
#include "game/games/memorypairs/memorypairs_types.h"
#include "game/games/phonecall/phonecall_types.h"
#include "game/games/shapesorter/shapesorter_types.h"
#include "game/games/spacerocket/spacerocket_types.h"
#include "game/helpers/helpers_types.h"
#include "game/input/input_types.h"
#include "game/menu/menu_types.h"
#include "game/model/model_types.h"
#include "game/model/music_types.h"
#include "game/play/play_types.h"
#include "game/services/services_types.h"

namespace game {

// Scenes find component types by name, so this has to run before a scene that uses them is loaded.
void registerGameTypes(engine::Engine& engine) {
  registerInputTypes(engine);
  registerHelpersTypes(engine);
  registerAnimationTypes(engine);
  registerCameraTypes(engine);
  registerPlayTypes(engine);
  registerPhoneCallTypes(engine);
  registerChatTypes(engine);
  registerBalloonRideTypes(engine);
  registerSpaceRocketTypes(engine);
  registerColourBubblesTypes(engine);
  registerMusicTypes(engine);
  registerAppTypes(engine);
  // After the app types: these controllers build on the minigame base.
  registerShapeSorterTypes(engine);
  registerMemoryPairsTypes(engine);
  registerMenuTypes(engine);
  registerServicesTypes(engine);
  registerModelTypes(engine);
  // Comes once the registrations above are done.
  installLandscapeOnly(engine);
}

}  // namespace game
