#pragma once

namespace engine {

class Engine;

/// While it lives, the web page's own handlers report its visibility to the app's lifecycle
/// (reportPageVisible): "visibilitychange" and "pagehide" send it to the background,
/// "visibilitychange" back to visible and "pageshow" bring it back. They call in at once,
/// inside the browser's handler: a hidden page plays no more frames, so a frame would come
/// too late to pause the music or send the session. SDL's own word on the same change (the
/// window hidden and shown) is a cause of its own, so the app still moves once. Outside the
/// browser there is no page and this does nothing. Main thread only.
class PageVisibility {
 public:
  explicit PageVisibility(Engine& engine);
  ~PageVisibility();
  PageVisibility(const PageVisibility&) = delete;
  PageVisibility& operator=(const PageVisibility&) = delete;

 private:
  int listener_ = 0;
};

}  // namespace engine
