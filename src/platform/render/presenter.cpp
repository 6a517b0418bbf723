/*
 * Owns an SDL window, its GL context and the renderer, and ties them to the engine's frame loop.
 * Open builds them in that order and registers callbacks for captures and single-camera renders;
 * AttachTo then adds one hook that pumps events and one that draws. Close undoes it all and also
 * serves as the cleanup for a failed Open. Two sizes are in use: input is mapped with the window
 * size in SDL's units, while drawing uses the drawable size in pixels, kept in windowW_ and
 * windowH_.
 */
#include "platform/render/presenter.h"

#include <cstdlib>
#include <string_view>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/input.h"
#include "platform/engine/rendering/camera_render.h"
#include "platform/engine/rendering/screen_capture.h"
#include "platform/engine/rendering/texture.h"
#include "platform/engine/screen.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/layout_rebuilder.h"
#include "platform/engine/ui/text.h"

namespace pev::render {

namespace {
SDL_Window* Win(void* w) {
    return static_cast<SDL_Window*>(w);
}
}  // namespace

Presenter::Presenter() = default;

Presenter::~Presenter() {
    Close();
}

// The outputs are written only on success, so a caller's defaults survive a bad string.
bool Presenter::ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    char* end = nullptr;
    const long w = std::strtol(text.c_str(), &end, 10);
    // The first number must end exactly at the separator: "540x960" passes, "540 x960" does not.
    if (end != text.c_str() + x) return false;
    const long h = std::strtol(text.c_str() + x + 1, &end, 10);
    // Trailing text fails here, as does a number too large for long, because strtol then returns a
    // limit value outside the range.
    if (*end != '\0' || w < 1 || h < 1 || w > 16384 || h > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool Presenter::Open(const WindowOptions& options) {
    // One tap is one touch: no mouse events made from touches, nor the other way round.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::Debug::Log(std::string("No display (") + SDL_GetError() + "): running headless");
        return false;
    }
    // Without a display SDL falls back to its offscreen or dummy driver; that is no window
    // for a player, so the game runs headless unless such a driver was asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (driver &&
        (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy") &&
        !(asked && std::string_view(asked) == driver)) {
        // No window exists yet, so giving back the video subsystem is all the cleanup needed.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        engine::Debug::Log("No display: running headless");
        return false;
    }
    // SDL reads these attributes when it creates the window and the context, so they are set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (window_) context_ = SDL_GL_CreateContext(Win(window_));
    if (!window_ || !context_) {
        // The error text is read before Close, whose own SDL calls could replace it.
        engine::Debug::LogError(std::string("No OpenGL 3.3 context (") + SDL_GetError() +
                                "): running headless");
        Close();
        return false;
    }
    // The swap interval belongs to the current context, so it can be set only after the context is
    // created.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    renderer_ = std::make_unique<GlRenderer>();
    if (!renderer_->Init()) {
        engine::Debug::LogError("The renderer could not start: running headless");
        Close();
        return false;
    }
    // Gives letterbox() a valid size before the first frame is drawn.
    SDL_GL_GetDrawableSize(Win(window_), &windowW_, &windowH_);
    // Both callbacks capture this; they are set only once everything has started, and Close clears
    // them before the renderer goes.
    engine::ScreenCapture::SetReader([this](engine::Texture2D& t) { return ReadLastFrame(t); });
    engine::CameraRender::SetDrawer(
        [this](engine::Camera& camera, int w, int h, engine::Texture2D& t) {
            return RenderCamera(camera, w, h, t);
        });
    return true;
}

// Handles are tested before release and nulled after it, because Open can call this with only some
// of them made. The order matters: hooks first so that no more frames arrive, then the GL objects
// while their context still exists, then the context, and the window last.
void Presenter::Close() {
    inputHook_.Reset();
    renderHook_.Reset();
    if (context_) {
        engine::ScreenCapture::SetReader(nullptr);
        engine::CameraRender::SetDrawer(nullptr);
        // The renderer needs a live context for its whole life, so it is destroyed before the
        // context is deleted.
        renderer_.reset();
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (colorRb_) glDeleteRenderbuffers(1, &colorRb_);
        if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
        fbo_ = colorRb_ = depthRb_ = 0;
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        context_ = nullptr;
    }
    renderer_.reset();
    if (window_) {
        SDL_DestroyWindow(Win(window_));
        window_ = nullptr;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Presenter::AttachTo(engine::FrameLoop& loop) {
    // Without a window no hook is added, and the loop runs headless.
    if (!isOpen()) return;
    // Before Input::BeginFrame (order -900), so this frame's taps apply this frame.
    inputHook_ = loop.AddPhaseHook(
        engine::FramePhase::Input, [this] { PumpEvents(); }, -950);
    renderHook_ = loop.AddPhaseHook(engine::FramePhase::Render, [this] { RenderFrame(); });
}

void Presenter::Detach() {
    inputHook_.Reset();
    renderHook_.Reset();
    // A button still held is forgotten, so after a later attach its moves and release are ignored
    // until a new press.
    pointerHeld_ = false;
}

Letterbox Presenter::letterbox() const {
    // Uses the drawable size from the last RenderFrame or Open, so a resize shows here only after
    // the next frame.
    return Letterbox::Fit(windowW_, windowH_, engine::Screen::width(), engine::Screen::height());
}

void Presenter::PumpEvents() {
    if (!isOpen()) return;
    int winW = 0, winH = 0;
    // Mouse positions come in window units, which on a high-DPI display differ from drawable
    // pixels: a 540x960 window may have 1080x1920 pixels. Mapping them with windowW_ and windowH_
    // would then put taps in the wrong place.
    SDL_GetWindowSize(Win(window_), &winW, &winH);
    const int lw = engine::Screen::width(), lh = engine::Screen::height();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                engine::Application::Quit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    engine::Application::NotifyFocusChanged(true);
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    engine::Application::NotifyFocusChanged(false);
                else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    engine::Application::NotifyPauseChanged(true);
                else if (e.window.event == SDL_WINDOWEVENT_RESTORED)
                    engine::Application::NotifyPauseChanged(false);
                break;
            case SDL_MOUSEBUTTONDOWN:
                // A press counts only when it lands on the logical screen. One that starts on a
                // bar leaves pointerHeld_ false, so its moves and its release are dropped too, and
                // the engine sees no move or release without a press.
                if (e.button.button == SDL_BUTTON_LEFT && !pointerHeld_) {
                    if (auto p = Letterbox::WindowToLogical(
                            {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, winW,
                            winH, lw, lh)) {
                        pointerHeld_ = true;
                        engine::Input::InjectPointerDown(*p, 0);
                    }
                }
                break;
            case SDL_MOUSEMOTION:
                // Only drags are passed on; hovering with no button held injects nothing.
                if (pointerHeld_)
                    engine::Input::InjectPointerMove(
                        Letterbox::WindowToLogicalClamped(
                            {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}, winW,
                            winH, lw, lh),
                        0);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && pointerHeld_) {
                    pointerHeld_ = false;
                    // The release is clamped rather than refused, so a press that ends on a bar
                    // still gets its pointer up.
                    engine::Input::InjectPointerUp(
                        Letterbox::WindowToLogicalClamped(
                            {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, winW,
                            winH, lw, lh),
                        0);
                }
                break;
            default:
                break;
        }
    }
}

namespace {

// Sizes the colour and depth buffers and binds them, with the framebuffer, for drawing.
void AttachBuffers(GLuint fbo, GLuint color, GLuint depth, int w, int h) {
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
}

}  // namespace

void Presenter::EnsureFramebuffer(int w, int h) {
    // The buffers are kept from one capture to the next and given new storage only when the size
    // changes. This early return binds nothing, so callers must bind fbo_ themselves.
    if (fbo_ && w == fboW_ && h == fboH_) return;
    if (!fbo_) {
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &colorRb_);
        glGenRenderbuffers(1, &depthRb_);
    }
    AttachBuffers(fbo_, colorRb_, depthRb_, w, h);
    fboW_ = w;
    fboH_ = h;
}

void Presenter::RenderFrame() {
    if (!isOpen()) return;
    // Layouts and automatic text sizes made dirty since LateUpdate (by tweens) are settled
    // before drawing, so the frame shows them; a clean frame raises no second
    // willRenderCanvases, so windowed and headless runs call the game alike.
    if (engine::LayoutRebuilder::HasPending()) {
        engine::Canvas::ForceUpdateCanvases();
    } else {
        engine::Text::UpdatePendingTexts();
    }
    // Read again each frame, so a resize or a move to a display of another density takes effect at
    // once.
    SDL_GL_GetDrawableSize(Win(window_), &windowW_, &windowH_);
    const Letterbox box = letterbox();
    // A window with no drawable area gives an empty box; the frame is skipped and drawn_ stays as
    // it was.
    if (box.width <= 0 || box.height <= 0) return;
    // Straight into the window: an offscreen copy and a blit every frame cost a software
    // renderer several milliseconds, and only a capture needs to read a frame back.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The whole window is cleared to black, with scissoring off because glClear obeys it. This
    // paints the bars, which Draw leaves alone.
    glViewport(0, 0, windowW_, windowH_);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer_->Draw(box.x, box.y, box.width, box.height);
    SDL_GL_SwapWindow(Win(window_));
    // From now on ReadLastFrame has a shown frame to reproduce.
    drawn_ = true;
}

bool Presenter::ReadLastFrame(engine::Texture2D& out) {
    if (!isOpen() || !drawn_) return false;
    // A capture is asked between frames, when nothing has moved since the frame shown: the
    // same scene is drawn once more off screen at the letterboxed size and read from there
    // (the window's back buffer is undefined after a swap).
    const Letterbox box = letterbox();
    if (box.width <= 0 || box.height <= 0) return false;
    EnsureFramebuffer(box.width, box.height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    renderer_->Draw(box.width, box.height);
    // Four bytes per pixel; the cast comes first so that the product is computed in size_t and not
    // in int.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(fboW_) * fboH_ * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, fboW_, fboH_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Bytes 3, 7, 11 and so on are alpha. They are made opaque, because blending can leave lower
    // values in the target that the window would not show. RenderCamera keeps its alpha as drawn.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    out.SetRawRGBA(fboW_, fboH_, rgba);
    return true;
}

bool Presenter::RenderCamera(engine::Camera& camera, int width, int height,
                             engine::Texture2D& out) {
    if (!isOpen() || width <= 0 || height <= 0) return false;
    // Local buffers leave the cached capture framebuffer and its recorded size untouched.
    GLuint fbo = 0, color = 0, depth = 0;
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &color);
    glGenRenderbuffers(1, &depth);
    AttachBuffers(fbo, color, depth, width, height);
    // The driver may refuse the target, for instance when it is too large. Then nothing is drawn,
    // `out` stays unchanged and the result is false, but the buffers below are still released.
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        renderer_->DrawCameraOnly(camera, width, height);
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        out.SetRawRGBA(width, height, rgba);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &color);
    glDeleteRenderbuffers(1, &depth);
    return complete;
}

}  // namespace pev::render
