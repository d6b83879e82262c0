#pragma once

namespace engine {

/// The size of the screen the game sees, in pixels. The engine owns one from the start
/// (engine.screen()), so every room can read it; the platform room's window updates it when
/// it is resized (seen from the frame after the resize event is read); headless runs and
/// tests set it directly.
class Screen {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  int width() const { return width_; }
  int height() const { return height_; }
  /// Sizes below one pixel are raised to one.
  void setSize(int width, int height) {
    width_ = width < 1 ? 1 : width;
    height_ = height < 1 ? 1 : height;
  }

 private:
  int width_ = kDefaultWidth;
  int height_ = kDefaultHeight;
};

}  // namespace engine
