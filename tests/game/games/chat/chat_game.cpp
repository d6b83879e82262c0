/*
 * Drives the chat scene for the tests: it loads the shipped JSON, optionally edited, and then
 * plays through taps and simulated time. A click finds the object's screen point, taps it and runs
 * two frames, so by the time it returns the clock has moved on. The waiting methods step the
 * engine frame by frame until a given game time. Missing objects, pools and click points throw,
 * which fails the test with the path or tag in the message.
 */
#include "tests/game/games/chat/chat_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/runner/click_point.h"

namespace kestro_test {

namespace {
const std::filesystem::path kSource = KESTRO_SOURCE_DIR;
}

engine::Json chatSceneJson() {
  std::ifstream in(kSource / "assets/scenes/MgValmora.json");
  return engine::Json::parse(in);
}

// Returns a reference into the given scene, so writing to it edits that scene; the reference lasts
// as long as the JSON is left in place.
engine::Json& poolOf(engine::Json& scene, const std::string& tag) {
  for (auto& o : scene["objects"]) {
    if (o["name"] != "Game") continue;
    for (auto& c : o["components"]) {
      if (c["type"] != "MessagePool") continue;
      for (auto& p : c["pools"]) {
        if (p["tag"] == tag) return p;
      }
    }
  }
  throw std::runtime_error("no pool " + tag);
}

ChatGame::ChatGame(const Edit& edit) : e_(kSource / "assets") {
  // A small screen keeps the headless frames cheap; the layout scales with it.
  e_->screen().setSize(96, 54);
  engine::Json scene = chatSceneJson();
  // The edit has to come before the load, because the components are built from this JSON.
  if (edit) edit(scene);
  if (!e_->sceneManager().loadSceneFromJson(scene, "MgValmora")) {
    // Records a failure without leaving, as a constructor cannot use the fatal assertions, and
    // adds the last logged line as the likely cause.
    ADD_FAILURE() << "the chat scene did not load: "
                  << (logged().lines().empty() ? "" : logged().lines().back());
  }
}

ChatGame::~ChatGame() = default;

game::GameControllerValmora& ChatGame::game() {
  return engine::require(at("Game").getComponent<game::GameControllerValmora>(), "controller");
}

engine::SceneObject& ChatGame::at(const std::string& path) {
  engine::SceneObject* o = e_->findByPath(path);
  if (!o) throw std::runtime_error("no object at " + path);
  return *o;
}

void ChatGame::click(const std::string& path) {
  std::string why;
  auto point = engine::clickPointOf(*e_, at(path), why);
  if (!point) throw std::runtime_error("cannot click " + path + ": " + why);
  if (!at(path).activeInHierarchy()) throw std::runtime_error(path + " is not shown");
  e_.inject().tap(*point);
  e_->runFrames(2);
}

std::string ChatGame::emojiButton(int index) {
  // Integer division picks the page: emoji 5 is on page 5 / 4 = 1, which gives
  // "EmojiPage1/Emoji5Button".
  return "Canvas/Keyboard/EmojiPage" + std::to_string(index / kEmojisPerPage) + "/Emoji" +
         std::to_string(index) + "Button";
}

void ChatGame::sendEmoji(int index) {
  click(emojiButton(index));
}

void ChatGame::showPageOf(int index) {
  const std::string page = "Canvas/Keyboard/EmojiPage" + std::to_string(index / kEmojisPerPage);
  for (int flips = 0; !at(page).activeInHierarchy(); ++flips) {
    // Nine flips without success mean that the page cannot be reached, so the loop ends with an
    // error instead of turning forever.
    if (flips > 8) throw std::runtime_error("the arrows never show " + page);
    click("Canvas/ArrowRight");
    runUntil(now() + 0.3);  // past the arrow's animation, which locks the pages
  }
}

void ChatGame::tapWorld(engine::Vec2 world) {
  e_.inject().tap(e_.pixelAt(world));
  e_->runFrames(2);
}

void ChatGame::runUntil(double seconds) {
  while (now() + 1e-9 < seconds) e_->step();
}

std::vector<ChatGame::Arrival> ChatGame::watchUntil(double seconds, int* mostMessages) {
  std::vector<Arrival> out;
  // Bubbles already present are taken as known, so just those that enter later are reported. Each
  // frame is compared with the one before, which means a pooled bubble that leaves and comes back
  // counts as a new arrival.
  std::vector<engine::SceneObject*> before = messages();
  while (now() + 1e-9 < seconds) {
    e_->step();
    std::vector<engine::SceneObject*> after = messages();
    for (engine::SceneObject* m : after) {
      if (std::find(before.begin(), before.end(), m) == before.end()) {
        out.push_back({m->name(), now()});
      }
    }
    // Raises the caller's value and never resets it, so one variable can gather the maximum over
    // several calls.
    if (mostMessages) *mostMessages = std::max(*mostMessages, static_cast<int>(after.size()));
    before = std::move(after);
  }
  return out;
}

std::vector<engine::SceneObject*> ChatGame::messages() {
  std::vector<engine::SceneObject*> out;
  for (const auto& c : at("Chat/WrapperMessages").children()) out.push_back(c.get());
  return out;
}

int ChatGame::heartCount() {
  int n = 0;
  // Hearts already marked for destruction can still be children for a moment, so they are left
  // out.
  for (const auto& c : at("Hearts").children()) n += c->isDoomed() ? 0 : 1;
  return n;
}

std::string ChatGame::effectsSound() {
  engine::AudioSource* s = game().audioSourceSecond.get();
  return s && s->isPlaying() && s->clip ? s->clip->name() : "";
}

double ChatGame::effectsSoundTime() {
  engine::AudioSource* s = game().audioSourceSecond.get();
  return s ? s->time() : 0;
}

}  // namespace kestro_test
