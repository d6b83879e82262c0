/*
 * Each physics step counts the bubbles under WrapperMessages into lista, starts an answer routine
 * when mensajeMandado is raised, and puts the oldest recorded bubble away when there are more than
 * two. Sends and answers both go through showBubble, which takes a bubble and an emoji from the
 * pool, moves the older bubbles up and places the new one at its side's entry point. CanSendNew
 * and PoderMandarMensaje gate the sends, CanNext the page flips. Init has to follow the
 * MessagePool lookup, because clearing old messages sends them to the pool's home.
 */
#include "game/games/chat/game_controller_valmora.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/owner_life.h"
#include "engine/core/random.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeletal_animation.h"
#include "engine/tween/tween_engine.h"
#include "engine/tween/tween_install.h"
#include "game/games/chat/heart.h"
#include "game/games/chat/message.h"
#include "game/games/chat/message_pool.h"
#include "game/helpers/tools.h"
#include "game/input/touch_handler_extended.h"

namespace game {

namespace {
// Checked once per burst, before its first heart, so a burst begun at 47 can still bring the count
// to 59.
constexpr int kMaxHearts = 48;
constexpr int kHeartsPerBurst = 12;
// World height at which these hearts remove themselves: starting between y -5 and 0 and rising
// 2.75 a second, they get there in about 3.6 to 5.5 s.
constexpr float kHeartLimitY = 10;
}  // namespace

void GameControllerValmora::onCreate() {
  // The slots must exist before the first physics step, which reads slot 0 without checking the
  // size. walk fills them and clearMessages empties them, but neither changes their number.
  mensajesEnviados.assign(3, {});
  audioSource = getComponent<engine::AudioSource>();
}

void GameControllerValmora::onStart() {
  TouchHandlerExtended::Init(engine());
  pooling = getComponent<MessagePool>();
  if (!pooling) {
    engine().log().error("GameControllerValmora on \"" + object().path() +
                         "\": there is no MessagePool on this object, so no message can be "
                         "shown; add a MessagePool beside the controller");
  }
  Init();
  if (playAmbientVoices) startRoutine(kPlayAudioPrincess, playAudioPrincess());
}

// ---------------------------------------------------------------------------------------
// Sounds

float GameControllerValmora::playSound(const engine::AssetRef<engine::AudioClip>& clip) {
  if (!audioSource) audioSource = getComponent<engine::AudioSource>();
  if (audioSource) {
    audioSource->clip = clip;
    audioSource->play();
  }
  return clip ? static_cast<float>(clip->lengthSeconds()) : 0.0f;
}

float GameControllerValmora::playSecondSound(const engine::AssetRef<engine::AudioClip>& clip) {
  if (!audioSourceSecond) audioSourceSecond = getComponent<engine::AudioSource>();
  if (audioSourceSecond) {
    audioSourceSecond->clip = clip;
    audioSourceSecond->play();
  } else if (!warnedNoEffectsSource_) {
    warnedNoEffectsSource_ = true;
    engine().log().warning("GameControllerValmora on \"" + object().path() +
                           "\": no effects source, so its sounds stay silent; set "
                           "audioSourceSecond or add an AudioSource to this object");
  }
  return clip ? static_cast<float>(clip->lengthSeconds()) : 0.0f;
}

// Finds the voice by position in audioClipsEmojis: with 6 entries, 0 to 5 are valid, while -1 or 6
// logs an error and gives an empty reference.
engine::AssetRef<engine::AudioClip> GameControllerValmora::clipOf(int emojiIndex) {
  if (emojiIndex >= 0 && emojiIndex < static_cast<int>(audioClipsEmojis.size())) {
    return audioClipsEmojis[static_cast<std::size_t>(emojiIndex)];
  }
  engine().log().error("GameControllerValmora on \"" + object().path() + "\": emoji " +
                       std::to_string(emojiIndex) +
                       " has no voice; give audioClipsEmojis an entry for every emoji index");
  return {};
}

// ---------------------------------------------------------------------------------------
// Games

void GameControllerValmora::Init() {
  CanNext = true;
  CanSendNew = true;
  // NewGame raises mensajeMandado, so the next physics step starts the prince's answer; isInit
  // below cuts that answer's first wait from 3 s to 0.5 s.
  NewGame();
  nextCounter = 0;
  PoderMandarMensaje = true;
  isInit = true;
  setUpBackgroundDrift();
  if (engine::SceneObject* hearts = parentDestructible.get()) {
    for (const auto& child : hearts->children()) child->destroy();
  }
}

void GameControllerValmora::NewGame() {
  mensajeMandado = true;
  clearMessages();
}

void GameControllerValmora::reset() {
  clearMessages();
}

engine::SceneObject* GameControllerValmora::poolHome() const {
  MessagePool* pool = pooling.get();
  return pool ? pool->objectParent.get() : nullptr;
}

void GameControllerValmora::putAway(engine::SceneObject& message) {
  // Deactivating makes the bubble give its emoji back, and the new parent takes it out of the
  // count behind lista. Without a pool home it only goes inactive and stays where it is.
  message.setActive(false);
  if (engine::SceneObject* home = poolHome()) message.setParent(home, true);
}

void GameControllerValmora::clearMessages() {
  if (engine::SceneObject* wrapper = WrapperMessages.get()) {
    // Gathered first because putAway moves each message to another parent, which would change the
    // list being walked.
    std::vector<engine::Handle<engine::SceneObject>> messages;
    for (const auto& child : wrapper->children()) messages.push_back(child->handle());
    for (auto& m : messages) {
      if (m) putAway(*m);
    }
  }
  // The walk's record would otherwise still name messages that are back in the pool.
  for (auto& m : mensajesEnviados) m.reset();
}

void GameControllerValmora::setUpBackgroundDrift() {
  engine::TweenEngine& tweens = engine::ensureTweens(engine());
  for (engine::TweenHandle h : backgroundTweens_) tweens.kill(h);
  backgroundTweens_.clear();
  // A game started again drifts from the pieces' first places, not from where they stand.
  const bool firstTime = backgroundStarts_.empty();
  if (!BackgroundTarget) return;
  const engine::Vec3 target = BackgroundTarget->transform().position();
  for (std::size_t k = 0; k < AnimatedBackrgound.size(); ++k) {
    engine::SceneObject* piece = AnimatedBackrgound[k].get();
    // A missing piece still gets an entry, so backgroundStarts_[k] keeps matching
    // AnimatedBackrgound[k]. Places are recorded only once, so the list of pieces must keep its
    // length afterwards.
    if (firstTime) backgroundStarts_.push_back(piece ? piece->transform().position() : target);
    if (!piece) continue;
    piece->transform().setPosition(backgroundStarts_[k]);
    piece->setActive(true);
    // The first piece crosses once in 10 s and goes inactive. The others take 20 s and repeat, set
    // off 10 s apart: piece 1 at once, piece 2 after 10 s, piece 3 after 20 s.
    if (k == 0) {
      engine::Handle<engine::SceneObject> first(piece);
      backgroundTweens_.push_back(tweens.moveTo(piece->transform(), target, 10)
                                      .setEase(engine::Ease::Linear)
                                      .onComplete([first] {
                                        if (first) first->setActive(false);
                                      }));
    } else {
      backgroundTweens_.push_back(tweens.moveTo(piece->transform(), target, 20)
                                      .setEase(engine::Ease::Linear)
                                      .setLoops(-1, engine::LoopType::Restart)
                                      .setDelay(10.0f * static_cast<float>(k - 1)));
    }
  }
}

// ---------------------------------------------------------------------------------------
// Messages

void GameControllerValmora::onPhysicsStep() {
  // sendMessage, walk and Contestando read this figure until the next step, even when bubbles have
  // come or gone since.
  lista = WrapperMessages ? static_cast<int>(WrapperMessages->childCount()) : 0;
  ContestarMensaje();
  // Slot 0 holds the oldest bubble of the latest walk. With two bubbles up, a new one makes walk
  // record both; the wrapper then holds three, and the next step puts the first away, leaving two.
  if (lista > 2 && mensajesEnviados[0]) putAway(*mensajesEnviados[0]);
}

void GameControllerValmora::ContestarMensaje() {
  if (!mensajeMandado) return;
  // Lowered before the routine starts, so one request starts one answer and not one per physics
  // step.
  mensajeMandado = false;
  startRoutine(kContestando, Contestando());
}

void GameControllerValmora::RecorrerMensajes() {
  walk(false);
}

void GameControllerValmora::RecorrerMensajesSanta() {
  walk(true);
}

void GameControllerValmora::walk(bool onlyPrince) {
  engine::SceneObject* wrapper = WrapperMessages.get();
  if (!wrapper) return;
  engine::TweenEngine& tweens = engine::ensureTweens(engine());
  const std::size_t count = std::min({static_cast<std::size_t>(std::max(lista, 0)),
                                      wrapper->childCount(), mensajesEnviados.size()});
  for (std::size_t i = 0; i < count; ++i) {
    engine::SceneObject& message = *wrapper->child(i);
    // Recorded before the name test, so a walk that moves only the prince's bubbles still keeps
    // slot 0 on the oldest one.
    mensajesEnviados[i] = &message;
    if (onlyPrince && message.name() != "PrinceMessage") continue;
    // Finishing (not freezing) what was under way keeps bubbles full-sized and in their
    // slots when a new one arrives while another is still growing or moving.
    tweens.kill(message.transform(), true);
    // The target is read after the kill, from the finished place: a bubble on its way from y 1 to
    // 4.8 is first put at 4.8 and then sent to 8.6.
    tweens.moveTo(message.transform(), message.transform().position() + Suma, 0.08f);
  }
}

// Makes its lookups before changing anything. What the pool hands out is still inactive and
// therefore still free, so a skip part way through has nothing to give back.
bool GameControllerValmora::showBubble(Side side, int emojiIndex) {
  const bool princess = side == Side::Princess;
  const std::string& tag = princess ? princessMessageTag : princeMessageTag;
  const std::string who = princess ? "send" : "answer";
  const auto skip = [&](const std::string& what) {
    engine().log().warning("GameControllerValmora on \"" + object().path() + "\": the pool has " +
                           what + ", so this " + who +
                           " shows no bubble; give that pool more objects (sinze) or let it "
                           "grow (CanSpawnNews, MaxSpawnersNews)");
    return false;
  };
  MessagePool* pool = pooling.get();
  if (!pool) return skip("not been found");
  engine::SceneObject* bubble = pool->GetObjPool(tag);
  if (!bubble) return skip("no free bubble of tag \"" + tag + "\"");
  Message* message = bubble->getComponent<Message>();
  if (!message || bubble->childCount() == 0) {
    return skip("a bubble of tag \"" + tag + "\" without a Message and an emoji holder");
  }
  const std::string emojiTag = std::to_string(emojiIndex);
  engine::SceneObject* emoji = pool->GetObjPool(emojiTag);
  if (!emoji) return skip("no free emoji of tag \"" + emojiTag + "\"");

  // Runs before the new bubble joins the wrapper, so the older ones move up and the new one stays
  // at the entry point.
  RecorrerMensajes();
  if (!princess) playSecondSound(audioClipReceive);

  engine::TweenEngine& tweens = engine::ensureTweens(engine());
  bubble->setActive(true);
  const engine::Vec3 fullScale = bubble->transform().localScale();
  bubble->transform().setLocalScale({0, 0, 0});
  engine::Tween grow = tweens.scaleTo(bubble->transform(), fullScale, princess ? 0.25f : 0.2f);
  // Only the princess's bubble holds the send lock, which opens once it has grown for 0.25 s;
  // whileAlive keeps the callback from touching a controller that is gone.
  if (princess) {
    grow.onComplete(engine::whileAlive(*this, [this] { CanSendNew = true; }));
  }
  bubble->setParent(WrapperMessages.get(), true);
  const engine::Handle<engine::SceneObject>& entry = princess ? PosPrincess : PosPrince;
  if (entry) bubble->transform().setPosition(entry->transform().position());

  float offsetY = 0;
  if (princess && emojiIndex == 5) offsetY = 0.25f;
  if (!princess && emojiIndex == 3) offsetY = -0.25f;
  message->spawn(*emoji, clipOf(emojiIndex), offsetY, poolHome());

  engine::SceneObject* holder = bubble->child(0);
  if (engine::SceneObject* mounted = holder->childCount() > 0 ? holder->child(0) : nullptr) {
    if (auto* skeleton = mounted->getComponent<engine::SkeletalAnimation>()) {
      skeleton->state().setAnimation(0, "idle-chat", true);
    }
  }
  return true;
}

void GameControllerValmora::sendMessage(int id) {
  if (!CanSendNew) return;
  playSecondSound(audioClipSend);
  // More than two bubbles are up until a physics step clears one, so this press gets its sound but
  // neither a bubble nor hearts.
  if (lista > 2) return;
  // While the prince is answering no bubble is sent, though the sound has played and emoji 5 still
  // drops hearts.
  if (PoderMandarMensaje) {
    CanSendNew = false;
    if (showBubble(Side::Princess, id)) {
      // Raised only for a bubble that was shown, so the prince does not answer a send nobody saw.
      mensajeMandado = true;
    } else {
      // Nothing grows, so nothing would ever open the send lock again.
      CanSendNew = true;
    }
  }
  if (id == 5) startRoutine(kDropHearts, dropHearts());
}

engine::Routine GameControllerValmora::Contestando() {
  if (lista > 3 && mensajesEnviados[0]) putAway(*mensajesEnviados[0]);
  // The opening answer waits 0.5 s, later ones 3 s. Sends are still accepted during this wait.
  if (isInit) {
    co_await engine::waitSeconds(0.5f);
    isInit = false;
  } else {
    co_await engine::waitSeconds(3.0f);
  }
  // Shuts out sends from 0.1 s before the answer until the wrapper has settled, so a send cannot
  // add its bubble in the middle of an answer.
  PoderMandarMensaje = false;
  co_await engine::waitSeconds(0.1f);
  // Only the length of skeletonAnimationsEmojis is used here. The number drawn serves as the
  // emoji's pool tag and as its index in audioClipsEmojis, so all three have to follow the same
  // order.
  const int answer = engine().random().range(0, static_cast<int>(skeletonAnimationsEmojis.size()));
  showBubble(Side::Prince, answer);
  while (lista > 3) co_await engine::waitSeconds(0.1f);
  co_await engine::waitSeconds(0.1f);
  PoderMandarMensaje = true;
  CanSendNew = true;
  // Ends any other answer still waiting under this name, so it does not speak after this one. It
  // comes last because the name covers this routine as well.
  stopRoutines(kContestando);
}

// ---------------------------------------------------------------------------------------
// Pages

void GameControllerValmora::moveNextEmojis() {
  flipPage(+1, buttonRight.get());
}

void GameControllerValmora::moveBackEmojis() {
  flipPage(-1, buttonLeft.get());
}

void GameControllerValmora::flipPage(int step, engine::SceneObject* arrow) {
  if (!CanNext) return;
  const int pages = static_cast<int>(emojiBlocks.size());
  // Leaves before the lock is taken, as no animation would follow to release it.
  if (pages == 0) return;
  CanNext = false;
  nextCounter += step;
  // Wraps at both ends: with 4 pages, 3 + 1 becomes 0 and 0 - 1 becomes 3.
  if (nextCounter >= pages) nextCounter = 0;
  if (nextCounter < 0) nextCounter = pages - 1;

  for (auto& page : emojiBlocks) {
    if (page) page->setActive(false);
  }
  engine::TweenEngine& tweens = engine::ensureTweens(engine());
  if (engine::SceneObject* page = emojiBlocks[static_cast<std::size_t>(nextCounter)].get()) {
    page->setActive(true);
    // The last child keeps its size. The test adds 1 to i because childCount() - 1 would wrap
    // round to a huge number on an empty page.
    for (std::size_t i = 0; i + 1 < page->childCount(); ++i) {
      engine::Transform& t = page->child(i)->transform();
      // With an arrow, CanNext stays shut for 0.25 s, longer than these 0.1 s tweens, so the next
      // flip reads full sizes here and not ones still growing.
      const engine::Vec3 s = t.localScale();
      tweens.kill(t);
      t.setLocalScale({0, 0, 0});
      tweens.scaleTo(t, s, 0.1f);
    }
  }

  if (arrow) {
    engine::Transform& t = arrow->transform();
    tweens.kill(t);
    t.setLocalScale({0.7f, 0.7f, 0});
    tweens.scaleTo(t, {1.2f, 1.2f, 1.2f}, 0.25f)
        .setEase(engine::Ease::OutElastic)
        .onComplete(engine::whileAlive(*this, [this] { CanNext = true; }));
  } else {
    CanNext = true;  // no arrow animation to wait for
  }
  if (audioSourceButton) audioSourceButton->play();
}

// ---------------------------------------------------------------------------------------
// Effects

engine::Routine GameControllerValmora::dropHearts() {
  if (Heart::quantity(engine()) >= kMaxHearts) co_return;
  engine::TweenEngine& tweens = engine::ensureTweens(engine());
  for (int n = 0; n < kHeartsPerBurst; ++n) {
    co_await engine::waitSeconds(0.06f * static_cast<float>(engine().random().range(1, 4)));
    Heart* model = modelHeart.get();
    if (!model) {
      engine().log().error("GameControllerValmora on \"" + object().path() +
                           "\": modelHeart is not set, so no heart appears; set it to the "
                           "heart template");
      co_return;
    }
    engine::SceneObject* clone =
        engine().instantiate(model->object(), parentDestructible.get(), true);
    if (Heart* heart = clone->getComponent<Heart>()) {
      heart->setLimitY(kHeartLimitY);
      heart->setOnBurst(engine::whileAlive(
          *this, [this](engine::Vec2) { playSecondSound(audioClipHeartBurst); }));
    }
    engine::Transform& t = clone->transform();
    // Read before the scale is zeroed, and taken from the clone's own size: a scale of 2 and a
    // factor of 0.7 give 1.4.
    const engine::Vec3 target = t.localScale() * engine().random().range(0.5f, 1.4f);
    t.setLocalScale({0, 0, 0});
    tweens.scaleTo(t, target, 0.25f);
    t.setPosition({engine().random().range(-3.0f, 3.0f), engine().random().range(-5.0f, 0.0f), 0});
    playSecondSound(audioClipHeartGenerate);
  }
}

void GameControllerValmora::punchAnimation() {
  engine::TweenEngine& tweens = engine::ensureTweens(engine());
  engine::SpriteRenderer* sprites[2] = {spriteRendererPunch1.get(), spriteRendererPunch2.get()};
  for (int i = 0; i < 2; ++i) {
    engine::SpriteRenderer* sprite = sprites[i];
    if (!sprite) continue;
    sprite->object().setActive(true);
    // A finished run leaves the sprite faded to zero alpha, so the colour has to be put back
    // before the next one can be seen.
    sprite->setColor(Tools::hexToColor("#FFFFFF"));
    sprite->transform().setLocalScale({0, 0, 0});
    tweens.kill(*sprite);
    // The running sequence owns its tweens, so it is ended by its own handle.
    tweens.kill(punchSequences_[i]);
  }
  for (int i = 0; i < 2; ++i) {
    engine::SpriteRenderer* sprite = sprites[i];
    if (!sprite) continue;
    engine::SceneObject& punch = sprite->object();
    // Grows, settles and fades in 0.2 + 0.1 + 0.3 = 0.6 s; the second punch starts 0.2 s later and
    // so ends at 0.8 s.
    engine::Sequence sequence =
        tweens.sequence()
            .append(tweens.scaleTo(sprite->transform(), {0.5f, 0.5f, 0.5f}, 0.2f))
            .append(tweens.scaleTo(sprite->transform(), {0.4f, 0.4f, 0.4f}, 0.1f))
            .append(tweens.tweenColor(*sprite, Tools::hexToColor("#FFFFFF00"), 0.3f))
            .onComplete(engine::whileAlive(punch, [&punch] { punch.setActive(false); }));
    if (i == 1) sequence.setDelay(0.2f);
    punchSequences_[i] = sequence.handle();
  }
}

// Plays the voice of emoji 0 three times, at about 0.2, 0.4 and 0.6 s.
engine::Routine GameControllerValmora::shootLaser() {
  for (int n = 0; n < 3; ++n) {
    co_await engine::waitSeconds(0.2f);
    playSecondSound(clipOf(0));
  }
}

// Has no end of its own and runs until it is stopped. Each wait is drawn anew and counts from the
// start of the other voice, so the same voice comes back after 8.4 to 20.4 s.
engine::Routine GameControllerValmora::playAudioPrincess() {
  for (;;) {
    co_await engine::waitSeconds(engine().random().range(4.2f, 10.2f));
    if (audioSourcePrincess) audioSourcePrincess->play();
    co_await engine::waitSeconds(engine().random().range(4.2f, 10.2f));
    if (audioSourcePrince) audioSourcePrince->play();
  }
}

// ---------------------------------------------------------------------------------------

void GameControllerValmora::describe(nlohmann::json& out) const {
  out["lista"] = lista;
  out["nextCounter"] = nextCounter;
  out["mensajeMandado"] = mensajeMandado;
  out["PoderMandarMensaje"] = PoderMandarMensaje;
  out["CanSendNew"] = CanSendNew;
  out["CanNext"] = CanNext;
  out["isInit"] = isInit;
  out["heartQuantity"] = Heart::quantity(engine());
}

void GameControllerValmora::registerType(engine::TypeRegistry& types) {
  using C = GameControllerValmora;
  // Scenes set fields and bind buttons by these strings, so a spelling such as AnimatedBackrgound
  // has to stay even if the member is renamed.
  types.add<C>("GameControllerValmora")
      .field("princessMessageTag", &C::princessMessageTag)
      .field("princeMessageTag", &C::princeMessageTag)
      .field("AnimatedBackrgound", &C::AnimatedBackrgound)
      .field("BackgroundTarget", &C::BackgroundTarget)
      .field("PosPrince", &C::PosPrince)
      .field("PosPrincess", &C::PosPrincess)
      .field("WrapperMessages", &C::WrapperMessages)
      .field("skeletonAnimationsEmojis", &C::skeletonAnimationsEmojis)
      .field("audioClipsEmojis", &C::audioClipsEmojis)
      .field("emojiBlocks", &C::emojiBlocks)
      .field("buttonRight", &C::buttonRight)
      .field("buttonLeft", &C::buttonLeft)
      .field("spriteRendererPunch1", &C::spriteRendererPunch1)
      .field("spriteRendererPunch2", &C::spriteRendererPunch2)
      .field("parentDestructible", &C::parentDestructible)
      .field("modelHeart", &C::modelHeart)
      .field("audioClipHeartGenerate", &C::audioClipHeartGenerate)
      .field("audioClipHeartBurst", &C::audioClipHeartBurst)
      .field("audioSourceSecond", &C::audioSourceSecond)
      .field("audioClipSend", &C::audioClipSend)
      .field("audioClipReceive", &C::audioClipReceive)
      .field("audioSourcePrince", &C::audioSourcePrince)
      .field("audioSourceButton", &C::audioSourceButton)
      .field("audioSourcePrincess", &C::audioSourcePrincess)
      .field("playAmbientVoices", &C::playAmbientVoices)
      .operation("sendMessage", &C::sendMessage)
      .operation("moveNextEmojis", &C::moveNextEmojis)
      .operation("moveBackEmojis", &C::moveBackEmojis)
      .operation("Init", &C::Init)
      .operation("NewGame", &C::NewGame)
      .operation("reset", &C::reset)
      .operation("ContestarMensaje", &C::ContestarMensaje)
      .operation("RecorrerMensajes", &C::RecorrerMensajes)
      .operation("RecorrerMensajesSanta", &C::RecorrerMensajesSanta)
      .operation("punchAnimation", &C::punchAnimation)
      .operation("shootLaser", &C::shootLaser)
      .operation(kPlayAudioPrincess, &C::playAudioPrincess);
}

}  // namespace game
