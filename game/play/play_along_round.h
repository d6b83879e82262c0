#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math/vec3.h"
#include "engine/core/routine.h"
#include "engine/core/scene_event.h"

namespace engine {
class TypeRegistry;
}

namespace game {

/// A play-along round over a row of players (the instruments, each with its own sound):
/// with demoNoteSeconds set, each tune is first played once (each player's AudioSource, a
/// hop and its particles, one note every demoNoteSeconds); then the marker lights the player of the
/// tune's next note; tapping that player moves the marker on, other taps only sound. The tune's
/// last note fires `onTuneDone`, hides the marker and, `nextTuneDelay` seconds later, starts the
/// next tune of `tunes` (after the last, the first again). The players call tapped(index) from
/// their own press.
class PlayAlongRound : public engine::Component {
 public:
  std::vector<engine::Handle<engine::SceneObject>> players;
  /// Each tune is player indices separated by spaces or commas: "0 0 3 3 4 4 3".
  std::vector<std::string> tunes;
  /// The light over the next player, placed at the player's position plus markerOffset.
  engine::Handle<engine::SceneObject> marker;
  engine::Vec3 markerOffset{};
  float markerSeconds = 0.25f;
  /// Seconds before the first tune and between a tune's end and the next.
  float firstDelay = 1;
  float nextTuneDelay = 3;
  /// Seconds between the notes of the tune played first (0: no playing first), and how
  /// far each player swells as it plays.
  float demoNoteSeconds = 0;
  float demoPulse = 1.15f;
  engine::SceneEvent onTuneDone;

  void tapped(int player);
  /// The player the round waits for, or -1 between tunes.
  int expected() const;
  int tune() const { return tune_; }
  int step() const { return step_; }
  int tunesDone() const { return tunesDone_; }
  bool isPlayingFirst() const { return demoing_; }

  /// The player indices of a tune's text; empty, with `error` saying why, for a text
  /// without notes or with a piece that is no index below `players`.
  static std::vector<int> parseTune(const std::string& text, int players, std::string& error);

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onStart() override;

 private:
  engine::Routine startTune(float delay);
  void light(bool glide);
  void sing(int player);

  std::vector<std::vector<int>> parsed_;
  std::vector<engine::Vec3> restScales_;
  int tune_ = -1;
  int step_ = 0;
  int tunesDone_ = 0;
  bool listening_ = false;
  bool demoing_ = false;
};

}  // namespace game
