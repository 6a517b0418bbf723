#pragma once

#include <memory>
#include <string>

#include "platform/base/event.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/letterbox.h"

namespace pev::engine {
class FrameLoop;
class Texture2D;
}  // namespace pev::engine

namespace pev::render {

struct WindowOptions {
    int width = 540;
    int height = 960;
    bool vsync = true;
    // Tests and benchmarks draw into a hidden window.
    bool hidden = false;
    std::string title = "Pevrona";
};

// The window: an SDL2 window with a GL 3.3 core context showing the engine's logical
// screen letterboxed. Each frame it turns window events into input and application events
// (Input phase) and draws the scenes (Render phase, after tweens). Main thread only.
class Presenter {
  public:
    Presenter();
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // Parses "WxH" (each 1..16384); false for anything else.
    static bool ParseSize(const std::string& text, int& width, int& height);

    // False, with one logged line, when there is no display or no GL 3.3 context: the game
    // then goes on headless and no GL call is ever made.
    bool Open(const WindowOptions& options);
    bool isOpen() const { return window_ != nullptr; }
    void AttachTo(engine::FrameLoop& loop);
    // Stops drawing for and reading input into the attached loop (the window stays open).
    void Detach();

    // What AttachTo runs each frame; callable directly from tests.
    void PumpEvents();
    void RenderFrame();
    // The last drawn frame (RGBA, origin bottom left) at the letterboxed size.
    bool ReadLastFrame(engine::Texture2D& out);
    // One camera alone at width x height, through a render target made for the call and
    // released after it.
    bool RenderCamera(engine::Camera& camera, int width, int height, engine::Texture2D& out);
    const RenderStats& stats() const { return renderer_->stats(); }
    int windowWidth() const { return windowW_; }
    int windowHeight() const { return windowH_; }
    // Where the logical screen sits in the window now.
    Letterbox letterbox() const;

  private:
    void Close();
    void EnsureFramebuffer(int w, int h);

    void* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<GlRenderer> renderer_;
    unsigned fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
    int fboW_ = 0, fboH_ = 0;
    int windowW_ = 0, windowH_ = 0;
    bool drawn_ = false;
    bool pointerHeld_ = false;
    Subscription inputHook_, renderHook_;
};

}  // namespace pev::render
