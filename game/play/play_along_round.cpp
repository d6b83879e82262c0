/*
 * Turns the written tunes into lists of player indices at start, then runs them in a loop: the
 * startTune routine picks a tune, plays it through if a demo is set, and opens the round for taps.
 * Each right tap moves step_ on, until the last note closes the round and starts the routine
 * again. The flag listening_ ties the parts together: while it is false expected() gives -1, so
 * light() does nothing and a tap with a player's index is ignored.
 */
#include "game/play/play_along_round.h"

#include <charconv>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween_engine.h"
#include "engine/tween/tween_install.h"
#include "game/input/scale_pulse.h"

namespace game {

// With 4 players, "0, 3" gives {0, 3}, while "0 4" fails on the 4; one bad piece drops the whole
// tune.
std::vector<int> PlayAlongRound::parseTune(const std::string& text, int players,
                                           std::string& error) {
  std::vector<int> notes;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == ',') {
      ++i;
      continue;
    }
    std::size_t end = text.find_first_of(" ,", i);
    if (end == std::string::npos) end = text.size();
    int value = -1;
    const auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + end, value);
    // from_chars stops at the first character that is no digit, so "3x" reads as 3 with ptr short
    // of the end. A number too large for an int is reported in ec.
    if (ec != std::errc() || ptr != text.data() + end || value < 0 || value >= players) {
      error = "\"" + text.substr(i, end - i) + "\" is no player (there are " +
              std::to_string(players) + ")";
      return {};
    }
    notes.push_back(value);
    i = end;
  }
  if (notes.empty()) error = "it has no notes";
  return notes;
}

void PlayAlongRound::onStart() {
  parsed_.clear();
  for (const std::string& text : tunes) {
    std::string error;
    std::vector<int> notes = parseTune(text, static_cast<int>(players.size()), error);
    if (notes.empty()) {
      engine().log().error(object().path() + " (PlayAlongRound): the tune \"" + text +
                           "\" is left out: " + error + ".");
      continue;
    }
    parsed_.push_back(std::move(notes));
  }
  restScales_.clear();
  // A missing player gets an entry too, so one index fits both lists in sing().
  for (const auto& p : players)
    restScales_.push_back(p ? p->transform().localScale() : engine::Vec3{1, 1, 1});
  if (marker) marker->setActive(false);
  if (parsed_.empty()) {
    engine().log().error(object().path() + " (PlayAlongRound): no tune to play along.");
    return;
  }
  startRoutine("startTune", startTune(firstDelay));
}

int PlayAlongRound::expected() const {
  if (!listening_) return -1;
  const std::vector<int>& notes = parsed_[static_cast<std::size_t>(tune_)];
  return notes[static_cast<std::size_t>(step_)];
}

engine::Routine PlayAlongRound::startTune(float delay) {
  if (delay > 0) co_await engine::waitSeconds(delay);
  // tune_ starts at -1, so the first run gives 0; with 3 tunes it goes on to 1, 2 and back to 0.
  // onStart starts no routine without a tune, which keeps the divisor above zero.
  tune_ = (tune_ + 1) % static_cast<int>(parsed_.size());
  step_ = 0;
  if (demoNoteSeconds > 0) {
    demoing_ = true;
    for (int note : parsed_[static_cast<std::size_t>(tune_)]) {
      sing(note);
      co_await engine::waitSeconds(demoNoteSeconds);
    }
    demoing_ = false;
  }
  // Has to be set before light(), which asks expected() for the player and returns at once on -1.
  listening_ = true;
  light(false);
}

void PlayAlongRound::sing(int player) {
  engine::SceneObject* p = players[static_cast<std::size_t>(player)].get();
  if (!p) return;
  if (auto* source = p->getComponent<engine::AudioSource>()) source->play();
  if (auto* effect = p->getComponentInChildren<engine::ParticleSystem>()) effect->play();
  playScalePulse(engine::ensureTweens(engine()), p->transform(),
                 restScales_[static_cast<std::size_t>(player)], demoPulse);
}

void PlayAlongRound::light(bool glide) {
  engine::SceneObject* m = marker.get();
  const int next = expected();
  if (!m || next < 0) return;
  engine::SceneObject* player = players[static_cast<std::size_t>(next)].get();
  if (!player) return;
  const engine::Vec3 at = player->transform().position() + markerOffset;
  engine::TweenEngine& tweens = engine::ensureTweens(engine());
  // A quick tap can come while the last glide still runs; left alive, it would pull the marker
  // towards the old player.
  tweens.kill(m->transform());
  m->setActive(true);
  if (glide) {
    tweens.moveTo(m->transform(), at, markerSeconds).setEase(engine::Ease::OutQuad);
  } else {
    m->transform().setPosition(at);
  }
}

void PlayAlongRound::tapped(int player) {
  if (player != expected()) return;
  const std::size_t length = parsed_[static_cast<std::size_t>(tune_)].size();
  // step_ is raised before it is compared: in a tune of 7 notes the seventh right tap makes it 7,
  // which ends the tune.
  if (static_cast<std::size_t>(++step_) < length) {
    light(true);
    return;
  }
  // Closed before onTuneDone fires, since step_ now lies one past the last note and expected()
  // would use it as an index.
  listening_ = false;
  ++tunesDone_;
  if (marker) marker->setActive(false);
  onTuneDone.invoke(engine());
  startRoutine("startTune", startTune(nextTuneDelay));
}

void PlayAlongRound::registerType(engine::TypeRegistry& types) {
  using T = PlayAlongRound;
  types.add<T>("PlayAlongRound")
      .field("players", &T::players)
      .field("tunes", &T::tunes)
      .field("marker", &T::marker)
      .field("markerOffset", &T::markerOffset)
      .field("markerSeconds", &T::markerSeconds)
      .field("firstDelay", &T::firstDelay)
      .field("nextTuneDelay", &T::nextTuneDelay)
      .field("demoNoteSeconds", &T::demoNoteSeconds)
      .field("demoPulse", &T::demoPulse)
      .field("onTuneDone", &T::onTuneDone)
      .operation("tapped", &T::tapped);
}

}  // namespace game
