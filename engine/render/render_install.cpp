/*
 * Wires rendering into an engine: the window, services, reflected types, asset loaders and frame
 * hooks. The window comes first because the render service is built on it. Two hooks share the
 * Render phase, and their order matters: the GUI pass fills the command list, then the service
 * draws that list and empties it. The loaders reach resources, log and cache through the engine
 * each time they are called, so it has to outlive them.
 */
#include "engine/render/render_install.h"

#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/gui.h"
#include "engine/render/label_text_fields.h"
#include "engine/render/particle_system.h"
#include "engine/render/rect_codec.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_service.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"

namespace engine {

namespace {

// Each string is the name the registry knows a type or member by, independent of the C++ name, as
// WorldRenderer under "Renderer" shows. Renaming a member leaves that name alone; changing the
// string changes what data has to say.
void registerTypes(TypeRegistry& types) {
  // Two names lead to ClearMode::Nothing, so "DontClear" and "Nothing" read as the same value. A
  // camera with it records no background fill, and what earlier cameras drew stays visible.
  types.addEnum<ClearMode>({{"SolidColor", ClearMode::SolidColor},
                            {"Nothing", ClearMode::Nothing},
                            {"DontClear", ClearMode::Nothing}});
  types.addEnum<TextAlignment>({{"TopLeft", TextAlignment::TopLeft},
                                {"TopCenter", TextAlignment::TopCenter},
                                {"TopRight", TextAlignment::TopRight},
                                {"MiddleLeft", TextAlignment::MiddleLeft},
                                {"MiddleCenter", TextAlignment::MiddleCenter},
                                {"MiddleRight", TextAlignment::MiddleRight},
                                {"BottomLeft", TextAlignment::BottomLeft},
                                {"BottomCenter", TextAlignment::BottomCenter},
                                {"BottomRight", TextAlignment::BottomRight}});
  types.addEnum<EmitterShape>({{"Point", EmitterShape::Point}, {"Circle", EmitterShape::Circle}});

  types.add<Camera>("Camera")
      .field("orthographicSize", &Camera::orthographicSize)
      .field("viewport", &Camera::viewport)
      .field("depth", &Camera::depth)
      .field("clearFlags", &Camera::clearFlags)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("cullingMask", &Camera::cullingMask);

  // Registered ahead of the types that name it as their base, since base<WorldRenderer>(types) is
  // handed this same registry.
  types.add<WorldRenderer>("Renderer")
      .field("sortingLayerName", &WorldRenderer::sortingLayerName)
      .field("orderInLayer", &WorldRenderer::orderInLayer)
      .field("cullingLayer", &WorldRenderer::cullingLayer);

  types.add<SpriteRenderer>("SpriteRenderer")
      .base<WorldRenderer>(types)
      .field("sprite", &SpriteRenderer::sprite)
      .field("color", &SpriteRenderer::color)
      .field("flipX", &SpriteRenderer::flipX)
      .field("flipY", &SpriteRenderer::flipY);

  // The builder is kept in a variable because a helper adds the shared text fields in the middle
  // of the chain: base first, then the helper's fields, then the label's own. SetText is bound to
  // a LabelText method, not to one declared by the label.
  auto textLabel = types.add<TextLabel>("TextLabel");
  addLabelTextFields(textLabel.base<WorldRenderer>(types))
      .field("color", &TextLabel::color)
      .field("maxWidth", &TextLabel::maxWidth)
      .operation("SetText", &LabelText::setText);

  // The pairs after emissionRate and maxParticles run from 0 to the class's own constants, so a
  // changed limit there carries over to the registration without an edit here.
  types.add<ParticleSystem>("ParticleSystem")
      .base<WorldRenderer>(types)
      .field("duration", &ParticleSystem::duration)
      .field("looping", &ParticleSystem::looping)
      .field("playOnAwake", &ParticleSystem::playOnAwake)
      .field("startLifetime", &ParticleSystem::startLifetime)
      .field("startSpeed", &ParticleSystem::startSpeed)
      .field("startSize", &ParticleSystem::startSize)
      .field("startColor", &ParticleSystem::startColor)
      .field("gravity", &ParticleSystem::gravity)
      .field("emissionRate", &ParticleSystem::emissionRate, {0, ParticleSystem::kMaxEmissionRate})
      .field("bursts", &ParticleSystem::bursts)
      .field("shape", &ParticleSystem::shape)
      .field("radius", &ParticleSystem::radius)
      .field("directionDegrees", &ParticleSystem::directionDegrees)
      .field("spreadDegrees", &ParticleSystem::spreadDegrees)
      .field("sizeOverLife", &ParticleSystem::sizeOverLife)
      .field("colorOverLifeStart", &ParticleSystem::colorOverLifeStart)
      .field("colorOverLifeEnd", &ParticleSystem::colorOverLifeEnd)
      .field("maxParticles", &ParticleSystem::maxParticles, {0, ParticleSystem::kMaxParticles})
      .field("sprite", &ParticleSystem::sprite)
      .field("worldSpace", &ParticleSystem::worldSpace)
      .operation("Play", &ParticleSystem::play)
      .operation("Stop", &ParticleSystem::stop)
      .operation("Clear", &ParticleSystem::clear);
}

void registerLoaders(Engine& engine) {
  // The loaders are kept after this function returns, so they copy a pointer to the engine and
  // hold nothing from this stack frame.
  Engine* e = &engine;
  engine.assets().registerLoader<Texture>(
      [e](const std::string& path) { return loadTextureAsset(e->resources(), e->log(), path); });
  // The texture is asked for through the asset cache under the same path, not decoded here, so a
  // sprite and a plain texture load take one route. A missing texture arrives as null, and
  // makeSpriteAsset passes the null on.
  engine.assets().registerLoader<Sprite>([e](const std::string& path) {
    return makeSpriteAsset(e->resources(), e->log(), path, e->assets().load<Texture>(path));
  });
  engine.assets().registerLoader<Font>([e](const std::string& path) -> std::shared_ptr<Font> {
    static constexpr std::string_view kExt[] = {".ttf", ".otf"};
    const auto file = e->resources().resolve(path, kExt);
    // A path with no font file gives null without a log entry; an error is logged below for bytes
    // that were read but do not open as a font.
    if (!file) return nullptr;
    auto bytes = e->resources().readStored(*file);
    if (!bytes) return nullptr;
    // The bytes are moved out here, so nothing after this line may read them; the error message
    // needs just the file.
    auto font = Font::fromBytes(std::move(*bytes), e->resources().describe(*file));
    if (!font) {
      e->log().error("font " + e->resources().describe(*file) +
                     " cannot be opened; use a TrueType (.ttf) file");
    }
    return font;
  });
}

}  // namespace

void installRender(Engine& engine, const RenderDesc& desc, RendererChoice renderer) {
  // Has to precede the render service, whose constructor tests whether the window is ready and
  // builds its presenter from it.
  Window& window = installWindow(engine, desc);
  engine.addService(std::make_unique<SortingLayers>(engine.log())).load(engine.resources());
  Gui& gui = engine.addService(std::make_unique<Gui>());
  registerTypes(engine.types());
  registerLoaders(engine);
  RenderService& service =
      engine.addService(std::make_unique<RenderService>(engine, window, renderer));
  // The GUI pass runs once a frame, drawn or not: fades move their alpha in it, so a frame
  // that is not drawn must still advance them, and a second run would move them twice.
  engine.addFrameHook(FramePhase::Render, [&engine, &gui] {
    // renderFrame empties the list after drawing, but it returns early when the service failed to
    // start; clearing here keeps commands from piling up in that case.
    gui.clearCommands();
    engine.runGuiPass();
  });
  // Added after the GUI hook because it consumes that hook's commands: run the other way round, it
  // would find the list already emptied by the frame before.
  engine.addFrameHook(FramePhase::Render, [&service] { service.renderFrame(); });
  // Paused on screen, the frozen game is drawn again under whatever the pause shows.
  engine.addFrameHook(FramePhase::Paused, [&service] { service.renderFrame(); });
}

}  // namespace engine
