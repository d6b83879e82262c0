/*
 * Posts the dismissed signal to the main-thread queue; the screen must still exist when the task
 * runs.
 */
#include "engine/platform/mediation_test_screen.h"

#include "engine/core/engine.h"
#include "engine/core/main_thread_queue.h"

namespace engine {

void MediationTestScreen::raiseDismissed(Engine& engine) {
  Engine* e = &engine;
  engine.mainThread().post(
      [this, e] { dismissed_.emit(e->log(), "mediation test screen dismissed", *this); });
}

}  // namespace engine
