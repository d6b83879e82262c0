/*
 * Sends the steps of a funnel one at a time and remembers the index of the last one, in memory and
 * in the settings, so a later run resumes where this one stopped. The constructor reads the stored
 * index, setEvents supplies the names, and the lookup by name ends in the lookup by index, which
 * does the checking. Until setEvents is called the list is empty and no step passes.
 */
#include "game/services/analytics_sequence.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/settings_store.h"
#include "engine/platform/analytics_service.h"

namespace game {

AnalyticsSequence::AnalyticsSequence(engine::Engine& engine, std::string eventName, std::string key)
    : engine_(engine), eventName(std::move(eventName)), key(std::move(key)) {
  // Reads the member through this->key, since the parameter of the same name has already been
  // moved from. The fallback -1 makes step 0 the first one accepted.
  state = static_cast<std::int16_t>(engine_.settings().getInt(this->key, -1));
}

void AnalyticsSequence::setEvents(std::vector<std::string> steps) {
  events = std::move(steps);
}

void AnalyticsSequence::saveNextEvent(const std::string& step) {
  // The loop goes on after a match, and state advances meanwhile: with the steps a, a, b and state
  // -1, one call for "a" reports both 0 and 1.
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (events[i] == step) saveNextEvent(static_cast<short>(i));
  }
}

void AnalyticsSequence::saveNextEvent(short i) {
  if (i != state + 1 || i < 0 || static_cast<std::size_t>(i) >= events.size()) return;
  auto* channel = engine_.service<engine::EngineAnalytics>();
  if (!channel) {
    engine_.log().error("AnalyticsSequence \"" + eventName + "\": the step \"" +
                        events[static_cast<std::size_t>(i)] +
                        "\" is not reported, nor counted as reported: this run has no "
                        "analytics (installPlatformServices)");
    return;
  }
  // The stored and the in-memory index move only after the event is handed over, so a step met
  // without a channel stays next in turn and can be tried again.
  channel->customEvent(eventName, {{key, events[static_cast<std::size_t>(i)]}});
  engine_.settings().setInt(key, i);
  state = i;
}

}  // namespace game
