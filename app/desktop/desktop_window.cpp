/*
 * Shows the game in an SDL window and feeds it the player's input. runDesktop() opens the window,
 * then stays in run() until the window closes or the exit hook answers true. Each turn of the loop
 * moves the runtime's clock up to real time, draws if needed, and waits for events until the next
 * stage frame is due. handle() passes events to small handlers, which turn window coordinates into
 * screen points for the game. active_, mouseDown_ and finger_ remember what the game was last
 * told, so that repeated or leftover events can be dropped.
 */
#include "app/desktop/desktop_window.h"

#include "platform/render/frame_change.h"
#include "platform/render/graphics_device.h"
#include "platform/render/real_time_base.h"
#include "platform/render/sdl_handles.h"
#include "platform/render/stage_fit.h"
#include "platform/runtime.h"
#include "shell/game.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

namespace tessera {
namespace {

constexpr Uint32 minimisedNapMs = 50;  // nothing to draw; keep the clock going cheaply
const Point offStage{-1, -1};          // a release here reaches no clip, so it is no tap

// The video part of SDL, held while the window lives; other services may hold SDL too.
class VideoSession {
public:
    // The screen saver stays the system's business until the game asks to keep awake.
    VideoSession()
        : ready_(sdl().SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1") &&
                 sdl().InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {}
    ~VideoSession() {
        // SDL counts the starts of each subsystem, so a quit without a successful start could take
        // video away from another holder.
        if (ready_) sdl().QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    // A copy would quit the subsystem a second time.
    VideoSession(const VideoSession&) = delete;
    VideoSession& operator=(const VideoSession&) = delete;
    bool ready() const { return ready_; }

private:
    bool ready_;
};

// SDL falls back to drivers that draw nowhere when there is no display; they
// count only when asked for by name (as tests and CI runs do).
bool drawsNowhereUnasked(std::string_view name) {
    if (name != "offscreen" && name != "dummy") return false;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // With "dummy" in use, an unset SDL_VIDEODRIVER gives true and open() refuses;
    // SDL_VIDEODRIVER=dummy gives false and the window opens.
    return !asked || name != asked;
}

template <class Hook, class... Args>
void call(const Hook& hook, Args&&... args) {
    // Calling an empty std::function throws, and hooks may be empty.
    if (hook) hook(std::forward<Args>(args)...);
}

class DesktopWindow {
public:
    DesktopWindow(Game& game, const DesktopHooks& hooks) : game_(game), runtime_(game.runtime()), hooks_(hooks) {}

    bool open(const DesktopOptions& options, std::string& error);
    void run();

private:
    bool handle(const SDL_Event& event);   // false once the window is closed
    bool waitAndHandle(Uint32 timeoutMs);  // false once the window is closed
    void handleWindow(const SDL_WindowEvent& event);
    void handleKey(const SDL_KeyboardEvent& event);
    void handleMouseButton(const SDL_MouseButtonEvent& event, bool down);
    void handleFinger(const SDL_TouchFingerEvent& event);
    void setActive(bool active);
    Point windowToScreen(int x, int y) const;
    void updateCursor();
    void drawIfChanged();

    Game& game_;
    Runtime& runtime_;
    const DesktopHooks& hooks_;

    // Declared before the window, renderer and cursors so that it is destroyed after them; SDL's
    // video part has to outlast what was made with it.
    std::unique_ptr<VideoSession> video_;
    WindowHandle window_;
    RendererHandle renderer_;
    std::unique_ptr<DrawListRenderer> drawer_;
    DrawList upcoming_;
    FrameChange frame_;
    DrawList next_;  // filled each frame, its room kept
    CursorHandle arrow_;
    CursorHandle hand_;

    bool active_ = true;
    bool minimised_ = false;
    bool mouseDown_ = false;
    // The one finger that is pressing; empty when none is.
    std::optional<SDL_FingerID> finger_;
    // Where the pointer was last seen, in screen coordinates; empty after it leaves the window.
    std::optional<Point> hover_;
    bool showingHand_ = false;
};

bool DesktopWindow::open(const DesktopOptions& options, std::string& error) {
    // Reads SDL's latest error, so it has to be called right after the step that failed, before
    // another SDL call can replace the text.
    const auto fail = [&error](const std::string& what) {
        error = "no display: " + what + ": " + sdl().GetError() + "; try --screenshot or --headless";
        return false;
    };
    // Without the library there is no SDL error to read, so this message does not go through
    // `fail`.
    if (!sdlLibrary()) {
        error = "no display: SDL cannot be loaded; try --headless";
        return false;
    }
    video_ = std::make_unique<VideoSession>();
    if (!video_->ready()) return fail("cannot start video");
    const char* driver = sdl().GetCurrentVideoDriver();
    if (!driver || drawsNowhereUnasked(driver)) {
        error = std::string("no display: only the ") + (driver ? driver : "null") +
                " video driver is available; try --screenshot or --headless";
        return false;
    }
    // With high-DPI allowed, the window's size and its pixel count can differ: a window 800 wide
    // may have 1600 pixels across. Mouse positions are therefore scaled by the window size and
    // drawing by the renderer's output size.
    const Uint32 flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_.reset(sdl().CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                   options.height, flags));
    if (!window_) return fail("cannot open a window");
    renderer_.reset(makeWindowRenderer(window_.get(), chooseGraphicsDevice()));
    if (!renderer_) return fail("cannot draw in the window");
    drawer_ = std::make_unique<DrawListRenderer>(renderer_.get(), fittingScreen(game_.screen(), options.render));
    // A cursor that cannot be made is no failure; updateCursor() leaves the present one in place.
    arrow_.reset(sdl().CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW));
    hand_.reset(sdl().CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND));
    call(hooks_.onOpened);
    return true;
}

// Draws at most once a stage frame and only when the picture changed; between
// frames it sleeps until the next frame is due or an event comes.
void DesktopWindow::run() {
    // The runtime's clock may have moved before the loop starts, so the loop's time is added to
    // where it stood.
    const std::int64_t gameStart = runtime_.now();
    RealTimeBase time(static_cast<std::int64_t>(sdl().GetTicks64()));
    for (;;) {
        runtime_.advanceTo(gameStart + time.gameTimeAt(static_cast<std::int64_t>(sdl().GetTicks64())));
        call(hooks_.onFrame);
        if (!minimised_) {
            updateCursor();
            drawIfChanged();
        }
        const std::int64_t untilFrame = runtime_.clock().nextFrameAt() - runtime_.now();
        // A next frame at 1040 with the clock at 1015 gives a sleep of 25 ms. An overdue frame
        // gives a negative number, which is raised to 0 because the unsigned cast would turn -5
        // into a wait of weeks.
        const Uint32 timeout = minimised_ ? minimisedNapMs : static_cast<Uint32>(std::max<std::int64_t>(untilFrame, 0));
        if (!waitAndHandle(timeout)) return;
        // Asked after the events, so an exit that a key brings about ends the loop without another
        // frame.
        if (hooks_.exitRequested && hooks_.exitRequested()) return;
    }
}

bool DesktopWindow::waitAndHandle(Uint32 timeoutMs) {
    SDL_Event event;
    // Running out of time is the normal case: no event came and the next frame is due.
    if (!sdl().WaitEventTimeout(&event, static_cast<int>(timeoutMs))) return true;
    // The whole queue is emptied before the next drawing, so a burst of mouse movements costs one
    // frame, not one each.
    do {
        if (!handle(event)) return false;
    } while (sdl().PollEvent(&event));
    return true;
}

bool DesktopWindow::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: return false;
        case SDL_WINDOWEVENT: handleWindow(event.window); break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: frame_.forget(); break;
        case SDL_APP_WILLENTERBACKGROUND: setActive(false); break;
        case SDL_APP_DIDENTERFOREGROUND: setActive(true); break;
        case SDL_KEYDOWN: handleKey(event.key); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: handleMouseButton(event.button, event.type == SDL_MOUSEBUTTONDOWN); break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // a finger's echo; the finger itself is handled
            hover_ = windowToScreen(event.motion.x, event.motion.y);
            // The game hears of movement only during a press; otherwise the position serves the
            // cursor alone.
            if (mouseDown_) game_.move(*hover_);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: handleFinger(event.tfinger); break;
        default: break;
    }
    return true;
}

void DesktopWindow::handleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: setActive(false); break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            // Losing focus and being minimised often come together; setActive() ignores the
            // second, so onDeactivate runs once.
            setActive(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: setActive(true); break;
        case SDL_WINDOWEVENT_RESTORED:
            minimised_ = false;
            setActive(true);
            break;
        case SDL_WINDOWEVENT_LEAVE: hover_.reset(); break;
        case SDL_WINDOWEVENT_EXPOSED:
        // The window needs painting even if the draw list is the same as before, so the last
        // picture must not count as shown.
        case SDL_WINDOWEVENT_SIZE_CHANGED: frame_.forget(); break;
        default: break;
    }
}

void DesktopWindow::handleKey(const SDL_KeyboardEvent& event) {
    if (event.repeat) return;
    const SDL_Keycode key = event.keysym.sym;
    if (key == SDLK_AC_BACK) {
        call(hooks_.onBackKey);
    } else {
        call(hooks_.onKeyDown, static_cast<int>(key));
    }
}

void DesktopWindow::handleMouseButton(const SDL_MouseButtonEvent& event, bool down) {
    if (event.which == SDL_TOUCH_MOUSEID || event.button != SDL_BUTTON_LEFT) return;
    const Point at = windowToScreen(event.x, event.y);
    hover_ = at;
    // When setActive() has already let a press go, the button's real release still arrives later;
    // it finds mouseDown_ false and is dropped here.
    if (down == mouseDown_) return;
    mouseDown_ = down;
    if (down) {
        game_.press(at);
    } else {
        game_.release(at);
    }
}

void DesktopWindow::handleFinger(const SDL_TouchFingerEvent& event) {
    const ScreenLayout screen = game_.screen();
    // SDL gives finger positions as fractions of the window, so the window counts as 1 by 1: a
    // touch at 0.5, 0.5 is the middle of the screen at every window size.
    const Point at = StageFit(screen.width, screen.height(), 1, 1).toStage({event.x, event.y});
    if (event.type == SDL_FINGERDOWN) {
        if (finger_) return;  // one touch point
        finger_ = event.fingerId;
        game_.press(at);
        return;
    }
    // An empty finger_ differs from every id, so this also drops the rest of a touch that
    // setActive() has already released.
    if (finger_ != event.fingerId) return;
    if (event.type == SDL_FINGERMOTION) {
        game_.move(at);
        return;
    }
    finger_.reset();
    game_.release(at);
}

// A press that was still down when the window lost the player's attention is
// let go where it can tap nothing, so no button stays held.
void DesktopWindow::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    if (!active && (mouseDown_ || finger_)) {
        mouseDown_ = false;
        finger_.reset();
        // Goes before the hook below, so the game has no press held when it learns that it is
        // inactive.
        game_.release(offStage);
    }
    call(active ? hooks_.onActivate : hooks_.onDeactivate);
}

// The whole screen is stretched over the window, so the stage fits exactly in
// the part above the strip.
Point DesktopWindow::windowToScreen(int x, int y) const {
    int width = 0;
    int height = 0;
    // Asked for on each call because the window can be resized at any time.
    sdl().GetWindowSize(window_.get(), &width, &height);
    const ScreenLayout screen = game_.screen();
    return StageFit(screen.width, screen.height(), width, height)
        .toStage({static_cast<double>(x), static_cast<double>(y)});
}

void DesktopWindow::updateCursor() {
    const bool wantHand = hover_ && runtime_.stage().handCursorAt(*hover_);
    if (wantHand == showingHand_) return;
    SDL_Cursor* cursor = wantHand ? hand_.get() : arrow_.get();
    // Reached only when the wanted cursor changes, so SDL is not called every frame.
    if (cursor) sdl().SetCursor(cursor);
    showingHand_ = wantHand;
}

void DesktopWindow::drawIfChanged() {
    int width = 0;
    int height = 0;
    // Leaving before frame_ is updated keeps the change pending, and a later turn draws it.
    if (sdl().GetRendererOutputSize(renderer_.get(), &width, &height) != 0) return;
    game_.drawInto(next_);
    if (!frame_.update(next_)) return;
    drawer_->draw(frame_.shown(), width, height);
    sdl().RenderPresent(renderer_.get());
    // Preparing what comes next waits until the finished picture is on the screen, so it cannot
    // delay that picture.
    game_.upcomingInto(upcoming_);
    drawer_->prepare(upcoming_, width, height);
}

}  // namespace

bool runDesktop(Game& game, const DesktopOptions& options, const DesktopHooks& hooks, std::string& error) {
    DesktopWindow window(game, hooks);
    // False comes only from a failed opening; whatever was opened by then is released as `window`
    // goes out of scope.
    if (!window.open(options, error)) return false;
    window.run();
    return true;
}

}  // namespace tessera
