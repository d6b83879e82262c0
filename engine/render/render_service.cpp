/*
 * Records each frame as a list of steps and leaves the drawing to a backend: the software one for
 * reads and screenshots, the presenter for the window. Within renderFrame, due screenshots are
 * gathered first, then cameras, overlay passes and the GUI are recorded, each over the one before,
 * and last the files are written and the window is shown. A flag tells whether the latest frame
 * was recorded, and reads go by it. Cameras and renderers are held as raw pointers, so each has to
 * be removed before it dies.
 */
#include "engine/render/render_service.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/stable_sort_in_place.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/gui.h"
#include "engine/render/recorded_frame.h"
#include "engine/render/software_backend.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/render/window_presenter.h"
#include "engine/render/world_renderer.h"

namespace engine {

namespace {

// Screen pixels with the origin at the bottom left, as overlay and GUI passes give them.
PixelMapping screenPixels(int height) {
  // For a height of 600, y = 0 maps to 600 and y = 600 to 0; x is unchanged.
  return {1, 0, -1, static_cast<float>(height)};
}

}  // namespace

struct RenderService::Impl {
  // Held through shared_ptr, so a pass removed while it runs lives on in the snapshot until the
  // walk ends.
  struct OverlayPass {
    PassId id;
    // Needed beside the weak pointer, which looks expired both for a dead owner and for a pass
    // that had none.
    bool owned;
    std::weak_ptr<const void> owner;
    std::function<void(DrawList&)> fn;
    // Runs in unrecorded frames too, where fn is skipped for want of a list.
    std::function<void()> prepare;
  };

  bool failed = false;
  bool drawn = false;  // the last frame was recorded
  bool recordsEveryFrame = true;
  // Keeps frame() from logging its error on every read; setRecordsEveryFrame arms it again.
  mutable bool reportedUnrecordedRead = false;

  RecordedFrame recorded;
  SoftwareBackend software;
  std::unique_ptr<WindowPresenter> window;  // null offscreen
  // Null when offscreen and also when the window's presenter has no GPU backend, so callers need
  // one test for both.
  GpuBackend* gpu() const { return window ? window->gpu() : nullptr; }
  std::vector<Camera*> cameras;
  // A removed renderer leaves a null in its slot, counted in rendererHoles, so the other slots
  // stay valid until compactRenderers.
  std::vector<WorldRenderer*> renderers;
  std::size_t rendererHoles = 0;
  std::vector<std::shared_ptr<OverlayPass>> overlays;
  // A member, not a local, so that its storage is reused from frame to frame; drawOrder is kept
  // for the same reason.
  std::vector<std::shared_ptr<OverlayPass>> overlaySnapshot;
  PassId lastPassId = 0;
  std::vector<Camera*> drawOrder;

  // Files to write from the next recorded frame; scheduled holds those still waiting for their
  // time.
  std::vector<std::filesystem::path> screenshots;
  std::vector<ScreenshotRequest> scheduled;
  std::shared_ptr<Sprite> softDisc;
};

RenderService::RenderService(Engine& engine, Window& window, RendererChoice choice)
    : engine_(engine), impl_(std::make_unique<Impl>()) {
  // Offscreen, the target is made on the first frame, at the screen's size.
  if (!window.ready()) {
    impl_->failed = true;
    return;
  }
  // Offscreen is not a failure: the presenter stays null and frames are still recorded.
  if (!window.hasWindow()) return;
  impl_->window = std::make_unique<WindowPresenter>(engine, window, choice);
  impl_->failed = !impl_->window->ready();
}

RenderService::~RenderService() {
  // Components may outlive the service, so their way back to it is cut. Only the renderer list can
  // hold nulls, since cameras are erased outright.
  for (Camera* c : impl_->cameras) c->service_ = nullptr;
  for (WorldRenderer* r : impl_->renderers) {
    if (r) r->service_ = nullptr;
  }
}

bool RenderService::hasWindow() const {
  return impl_->window != nullptr;
}
bool RenderService::ready() const {
  return !impl_->failed;
}
SDL_Renderer* RenderService::sdlRenderer() const {
  return impl_->gpu() ? impl_->gpu()->renderer() : nullptr;
}

bool RenderService::setVsync(bool on) {
  // True only when vsync was asked for and the backend accepted it; asking for it to be off gives
  // false.
  return impl_->gpu() && impl_->gpu()->setVsync(on) && on;
}

std::uint64_t RenderService::framesPresented() const {
  return impl_->window ? impl_->window->framesPresented() : 0;
}

std::uint64_t RenderService::framesSkipped() const {
  return impl_->window ? impl_->window->framesSkipped() : 0;
}

const RecordedFrame& RenderService::recordedFrame() const {
  return impl_->recorded;
}

bool RenderService::drawsThroughGpu() const {
  return impl_->gpu() != nullptr;
}

std::string RenderService::gpuDevice() const {
  return impl_->gpu() ? impl_->gpu()->deviceName() : std::string();
}

Image RenderService::readWindowFrame() {
  Impl& im = *impl_;
  if (!im.drawn) return {};
  if (!im.gpu()) return frame();
  // The recorded frame is drawn again just before the pixels are read back, so they belong to it.
  im.gpu()->draw(im.recorded);
  return im.gpu()->readPixels();
}

void RenderService::addCamera(Camera& camera) {
  camera.service_ = this;
  impl_->cameras.push_back(&camera);
}

void RenderService::removeCamera(Camera& camera) {
  camera.service_ = nullptr;
  std::erase(impl_->cameras, &camera);
}

void RenderService::addRenderer(WorldRenderer& r) {
  r.service_ = this;
  // Remembering the slot lets removeRenderer find the entry without a search.
  r.serviceSlot_ = impl_->renderers.size();
  impl_->renderers.push_back(&r);
}

void RenderService::removeRenderer(WorldRenderer& r) {
  r.service_ = nullptr;
  auto& list = impl_->renderers;
  // The slot must still hold this very renderer, so a second removal leaves the list and the hole
  // count alone.
  if (r.serviceSlot_ < list.size() && list[r.serviceSlot_] == &r) {
    // A hole instead of an erase: recordCameras walks this list by index, and shifting entries
    // during a collect would make it skip one.
    list[r.serviceSlot_] = nullptr;
    ++impl_->rendererHoles;
  }
}

Camera* RenderService::mainCamera() const {
  for (Camera* c : impl_->cameras) {
    // With several matches the one registered first wins; with none the result is null.
    if (c->isActiveAndEnabled() && c->object().tag() == "MainCamera") return c;
  }
  return nullptr;
}

std::vector<Camera*> RenderService::camerasInDrawOrder() const {
  std::vector<Camera*> out;
  for (Camera* c : impl_->cameras) {
    if (c->isActiveAndEnabled()) out.push_back(c);
  }
  // Stable, so cameras of equal depth keep their registration order and the later one draws on
  // top.
  std::stable_sort(out.begin(), out.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

RenderService::PassId RenderService::addOverlayPass(const EngineObject* owner,
                                                    std::function<void(DrawList&)> pass,
                                                    std::function<void()> prepare) {
  // The counter rises before use, so the first pass gets id 1.
  auto p = std::make_shared<Impl::OverlayPass>(Impl::OverlayPass{
      ++impl_->lastPassId, owner != nullptr, {}, std::move(pass), std::move(prepare)});
  // Held weakly: the pass does not keep its owner alive, and it is dropped once the token expires.
  if (owner) p->owner = owner->lifeToken();
  impl_->overlays.push_back(std::move(p));
  return impl_->lastPassId;
}

void RenderService::removeOverlayPass(PassId id) {
  std::erase_if(impl_->overlays, [id](const auto& p) { return p->id == id; });
}

void RenderService::requestScreenshot(std::filesystem::path file) {
  impl_->screenshots.push_back(std::move(file));
}

void RenderService::scheduleScreenshot(ScreenshotRequest request) {
  impl_->scheduled.push_back(std::move(request));
}

std::shared_ptr<Sprite> RenderService::softDisc() {
  if (!impl_->softDisc) {
    constexpr int kSize = 32;
    auto tex = std::make_shared<Texture>(kSize, kSize);
    tex->name = "soft disc";
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        // Maps pixel centres to -1..1: x = 0 gives -0.96875 and x = 31 gives 0.96875, so the disc
        // is symmetric.
        const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
        const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
        const float d = std::sqrt(dx * dx + dy * dy);
        // Opaque out to d = 0.65, then a linear fade to nothing at the rim: d = 0.825 gives 0.5.
        const float a = std::clamp((1.0f - d) / 0.35f, 0.0f, 1.0f);
        tex->setPixel(x, y, Color{1, 1, 1, a});
      }
    }
    impl_->softDisc = Sprite::create(tex, {}, {0.5f, 0.5f}, kSize);
  }
  return impl_->softDisc;
}

// Returns a copy, whereas frame() hands out a reference to the backend's own image.
Image RenderService::readFrame() const {
  return impl_->drawn ? frame() : Image{};
}

const Image& RenderService::frame() const {
  Impl& im = *impl_;
  if (im.drawn) return im.software.draw(im.recorded);
  static const Image kNone;
  // Before the first frame there is nothing to have missed, so such a read returns the empty image
  // quietly.
  if (engine_.time().frameCount() > 0 && !im.reportedUnrecordedRead) {
    im.reportedUnrecordedRead = true;
    engine_.log().error(
        "frame " + std::to_string(engine_.time().frameCount()) +
        " was read but not recorded: this run records frames only for screenshots; call "
        "setRecordsEveryFrame(true) to read any frame");
  }
  return kNone;
}

void RenderService::setRecordsEveryFrame(bool on) {
  impl_->recordsEveryFrame = on;
  impl_->reportedUnrecordedRead = false;
}

bool RenderService::lastFrameRecorded() const {
  return impl_->drawn;
}

std::uint64_t RenderService::framesRasterized() const {
  return impl_->software.framesDrawn();
}

void RenderService::renderFrame() {
  Impl& im = *impl_;
  if (im.failed) return;
  stats_ = {};
  takeDueScreenshots();
  // A frame nobody can read is not recorded: what it would draw is never collected.
  const bool record = im.recordsEveryFrame || im.window || !im.screenshots.empty();
  // The first frame left out also lets go of the last recorded one's textures.
  if (record || im.drawn) im.recorded.begin(engine_.screen().width(), engine_.screen().height());
  // Done before any hook or collect call runs, so slots are not renumbered under a walk.
  compactRenderers();
  recordCameras(record);
  recordOverlays(record);
  recordGui(record);
  im.drawn = record;
  if (!record) return;
  writeScreenshots();
  presentToWindow();
}

void RenderService::takeDueScreenshots() {
  Impl& im = *impl_;
  // Known before recording, since they decide whether the frame is recorded.
  const Ticks now = engine_.time().ticks();
  for (auto it = im.scheduled.begin(); it != im.scheduled.end();) {
    // A time already past counts as due, so the request goes out with the next frame, not an exact
    // one.
    if (now >= ticksFromSeconds(it->atSeconds)) {
      im.screenshots.push_back(it->file);
      it = im.scheduled.erase(it);
    } else {
      ++it;
    }
  }
}

void RenderService::compactRenderers() {
  Impl& im = *impl_;
  if (im.rendererHoles == 0) return;
  std::erase(im.renderers, nullptr);
  for (std::size_t i = 0; i < im.renderers.size(); ++i) im.renderers[i]->serviceSlot_ = i;
  im.rendererHoles = 0;
}

void RenderService::recordCameras(bool record) {
  Impl& im = *impl_;
  RecordedFrame& frame = im.recorded;
  const int W = engine_.screen().width();
  const int H = engine_.screen().height();
  const PixelClip full{0, 0, W, H};
  im.drawOrder.clear();
  for (Camera* c : im.cameras) {
    if (c->isActiveAndEnabled()) im.drawOrder.push_back(c);
  }
  stableSortInPlace(im.drawOrder.begin(), im.drawOrder.end(),
                    [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  // Hooks may disable or destroy cameras: hold handles across them.
  for (Camera* raw : im.drawOrder) {
    Handle<Camera> cam(raw);
    if (!cam || !cam->isActiveAndEnabled()) continue;
    cam->beforeDraw().emit(engine_.log(), "camera pre-draw hook", *cam);
    if (!cam || !cam->isActiveAndEnabled()) continue;
    ++stats_.cameras;
    // Placed after the hook and the count, so both happen in unrecorded frames too.
    if (!record) continue;
    const Rect pr = cam->pixelRect();
    const PixelClip clip = intersect(full, toPixelClip(pr, H));
    if (clip.empty()) continue;
    if (cam->clearFlags == ClearMode::SolidColor) frame.fill(clip, cam->backgroundColor);
    // An empty mask matches no layer, so the renderer walk is spared; the background above is
    // still filled.
    if (cam->cullingMask.bits == 0) continue;
    DrawList& list = frame.newList();
    const LayerMask mask = cam->cullingMask;
    // By index, since a collect call may register renderers and reallocate the vector, which would
    // break iterators.
    for (std::size_t i = 0; i < im.renderers.size(); ++i) {
      WorldRenderer* wr = im.renderers[i];
      if (!wr || !wr->isActiveAndEnabled() || !mask.contains(wr->cullingLayer)) continue;
      engine_.runGuarded(*wr, "collect", [&] { wr->collect(list, *cam); });
    }
    list.sort();
    stats_.items += static_cast<int>(list.size());
    const Rect world = cam->worldRect();
    PixelMapping m;
    // A viewport 800 pixels wide from x = 0, showing world x from -8 to 8, gives ax = 50 and bx =
    // 400, so world 0 lands on pixel 400. An empty world rectangle gets scale 0 instead of a
    // division by zero.
    m.ax = world.width > 0 ? pr.width / world.width : 0;
    m.bx = pr.x - world.x * m.ax;
    const float ky = world.height > 0 ? pr.height / world.height : 0;
    m.ay = -ky;
    // World y rises while target rows go down, hence the negative ay. With H = 600, pr.y = 0 and
    // world y from -6 to 6, ky is 50 and by is 300: y = 6 maps to row 0.
    m.by = static_cast<float>(H) - pr.y + world.y * ky;
    frame.draw(list, clip, m);
  }
}

// Overlay passes (UI): screen pixels, origin bottom-left.
void RenderService::recordOverlays(bool record) {
  Impl& im = *impl_;
  std::erase_if(im.overlays, [](const auto& p) { return p->owned && p->owner.expired(); });
  if (im.overlays.empty()) return;
  RecordedFrame& frame = im.recorded;
  // A null list also serves below as the sign that this frame is not recorded.
  DrawList* list = record ? &frame.newList() : nullptr;
  // Passes may add or remove passes: walk a snapshot.
  im.overlaySnapshot.assign(im.overlays.begin(), im.overlays.end());
  for (const auto& p : im.overlaySnapshot) {
    // Tested again although dead owners were swept above, because an earlier pass in this walk may
    // have destroyed this one's owner.
    if (p->owned && p->owner.expired()) continue;
    if (p->prepare) guardedCall(engine_.log(), "overlay pass", p->prepare);
    // The prepare step may itself end the owner's life, so the token is checked once more before
    // fn runs.
    if (!list || (p->owned && p->owner.expired())) continue;
    guardedCall(engine_.log(), "overlay pass", [&] { p->fn(*list); });
  }
  // Lets go of passes removed during the walk, along with whatever their functions capture.
  im.overlaySnapshot.clear();
  if (!list) return;
  // All passes share this list, so sort keys order quads across passes and not just within one.
  list->sort();
  stats_.items += static_cast<int>(list->size());
  frame.draw(*list, {0, 0, frame.width(), frame.height()}, screenPixels(frame.height()));
}

// The GUI pass ran once this frame (runGuiOnce); draw what it recorded, in top-left pixels.
void RenderService::recordGui(bool record) {
  Gui* gui = engine_.service<Gui>();
  if (!gui) return;
  RecordedFrame& frame = impl_->recorded;
  if (record) {
    const auto H = static_cast<float>(frame.height());
    DrawList& list = frame.newList();
    for (const Gui::Command& c : gui->sortedCommands()) {
      DrawQuad q;
      q.texture = std::const_pointer_cast<Texture>(c.texture);
      q.color = c.color;
      const float x0 = c.screenRect.x;
      const float x1 = c.screenRect.x + c.screenRect.width;
      // Turns top-left rectangles into bottom-left ones: with H = 600, y = 10 and height 30 give
      // y0 = 560 and y1 = 590.
      const float y0 = H - (c.screenRect.y + c.screenRect.height);
      const float y1 = H - c.screenRect.y;
      q.corners[0] = {x0, y0};
      q.corners[1] = {x1, y0};
      q.corners[2] = {x1, y1};
      q.corners[3] = {x0, y1};
      // The keys are all equal and this list is not sorted, so the order from sortedCommands is
      // the drawing order.
      list.add({}, q);
    }
    stats_.items += static_cast<int>(list.size());
    frame.draw(list, {0, 0, frame.width(), frame.height()}, screenPixels(frame.height()));
  }
  // Also done when nothing was recorded, so one frame's commands do not turn up in the next.
  gui->clearCommands();
}

void RenderService::writeScreenshots() {
  Impl& im = *impl_;
  if (im.screenshots.empty()) return;
  // The software frame is the reference every screenshot shows, whatever draws the window.
  const Image& image = im.software.draw(im.recorded);
  // The surface borrows the image's pixels without copying them, so the image must stay untouched
  // until the surface is freed.
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(image.pixels.data()), image.width,
                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  for (const auto& file : im.screenshots) {
    std::error_code ec;
    // A folder that cannot be made is not reported here; it shows up as the failed save below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!s || IMG_SavePNG(s, file.string().c_str()) != 0) {
      engine_.log().error("screenshot " + file.string() + ": cannot write the PNG (" +
                          SDL_GetError() + "); check that the folder exists and is writable");
    } else {
      engine_.log().info("screenshot written: " + file.string());
    }
  }
  if (s) SDL_FreeSurface(s);
  // Emptied whether or not the writes worked, so a failed file is not tried again each frame.
  im.screenshots.clear();
}

void RenderService::presentToWindow() {
  Impl& im = *impl_;
  if (!im.window) return;
  im.window->show(im.recorded, im.software);
  // Without a GPU backend the count stays at the zero set when the frame began.
  if (im.gpu()) stats_.drawCalls = im.window->lastDrawCalls();
}

}  // namespace engine
