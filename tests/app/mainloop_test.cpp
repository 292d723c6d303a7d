/*
 * Drives the program's main loop through the ProgramTest fixture and checks what each frame shows.
 * The tests cover the first black frame, ending the loop on Esc or window close, taking all queued
 * events in order, and toggling full screen with Ctrl+F. Further tests check the window and
 * keyboard settings, and how the SDL_main entry reports a failed video set-up and treats
 * write-failure signals.
 */
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "app/ploxa.h"
#include "app/widgets.h"
#include "tests/app/panel_fixture.h"
#include "tests/app/support.h"

namespace {

using testing_gl::Rgb;
using testing_gl::rgb;

const Rgb black{0, 0, 0};
const Rgb sceneGrey{242, 242, 242};
const Rgb idleBorder = rgb(0xB8B2A7);
const Rgb highlightBorder = rgb(0xFFFF61);

// A point on the add-force button, and one on its top border.
const int overForceX = 850;
const int overForceY = 100;
const int forceBorderY = 90;

class MainLoopTest : public ProgramTest {
protected:
    // Peeks at most one motion event without removing it, so the result is 1 while any motion
    // waits and 0 when none does.
    static int pendingMotions()
    {
        SDL_Event event;
        return SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_MOUSEMOTIONMASK);
    }

    static bool fullScreen() { return (openglsdl::screen->flags & SDL_FULLSCREEN) != 0; }
};

TEST_F(MainLoopTest, FirstFrameIsClearedBlackLaterOnesInTheScenesGrey)
{
    frame();
    EXPECT_EQ(shown(5, 5), black);
    EXPECT_EQ(shown(700, 640), black);
    for (int i = 0; i < 3; ++i) {
        frame();
        EXPECT_EQ(shown(5, 5), sceneGrey) << i;
        EXPECT_EQ(shown(700, 640), sceneGrey) << i;
    }
}

// Esc and closing the window end the loop once the frame in which they are
// polled has taken every pending event and drawn scene and GUI.
TEST_F(MainLoopTest, EscAndClosingTheWindowEndTheLoopAfterTheirFrame)
{
    struct Case {
        const char* name;
        SDL_Event event;
    };
    SDL_Event close{};
    close.type = SDL_QUIT;
    const Case cases[] = {
        {"Esc", testing_sdl::key(SDL_KEYDOWN, SDLK_ESCAPE, 27)},
        {"window closed", close},
    };
    for (const Case& c : cases) {
        // running is reset for each case, since the previous case's quit cleared it.
        openglsdl::running = true;
        // A frame with the pointer away comes first, so the border starts idle.
        push(testing_sdl::motion(10, 10));
        frame();
        push(c.event);
        // This motion is queued after the quit event. That it is taken and the border is drawn
        // highlighted shows the whole frame ran.
        push(testing_sdl::motion(overForceX, overForceY));
        openglsdl::run();
        EXPECT_FALSE(openglsdl::running) << c.name;
        EXPECT_EQ(pendingMotions(), 0) << c.name;
        EXPECT_EQ(shown(overForceX, forceBorderY), highlightBorder) << c.name;
        // Ending the loop leaves the main GUI top in place and the painter's wantsQuit at 0.
        EXPECT_EQ(globals::gui->getTop(), widgets::top) << c.name;
        EXPECT_EQ(globals::mPainter->wantsQuit(), 0) << c.name;
    }
}

TEST_F(MainLoopTest, OtherKeysAndReleasesKeepTheLoopRunning)
{
    // A release of Esc, plain q, Ctrl+Q and Alt+F4 must each leave running true.
    const SDL_Event events[] = {
        testing_sdl::key(SDL_KEYUP, SDLK_ESCAPE, 27),
        testing_sdl::key(SDL_KEYDOWN, SDLK_q, 'q'),
        testing_sdl::key(SDL_KEYDOWN, SDLK_q, 'q', KMOD_LCTRL),
        testing_sdl::key(SDL_KEYDOWN, SDLK_F4, 0, KMOD_LALT),
    };
    for (const SDL_Event& event : events) {
        push(event);
        frame();
        EXPECT_TRUE(openglsdl::running) << int(event.key.keysym.sym);
    }
}

TEST_F(MainLoopTest, PendingEventsAreAllTakenInOneFrameInSdlsOrder)
{
    struct Case {
        const char* name;
        int firstX, firstY, lastX, lastY;
        Rgb border;
    };
    // The border shows only the last of the two motions, so both were handled in the order they
    // were queued.
    const Case cases[] = {
        {"over, then away", overForceX, overForceY, 10, 10, idleBorder},
        {"away, then over", 10, 10, overForceX, overForceY, highlightBorder},
    };
    for (const Case& c : cases) {
        push(testing_sdl::motion(c.firstX, c.firstY));
        push(testing_sdl::motion(c.lastX, c.lastY));
        frame();
        EXPECT_EQ(pendingMotions(), 0) << c.name;
        EXPECT_EQ(shown(overForceX, forceBorderY), c.border) << c.name;
    }
}

TEST_F(MainLoopTest, CtrlFTogglesFullScreen)
{
    struct Case {
        const char* name;
        Uint8 type;
        SDLKey sym;
        int mod;
        bool toggles;
    };
    // Full screen toggles on a key-down of F with either Ctrl bit set, whatever Shift, Alt or Num
    // Lock add. Plain F, Shift+F, Alt+F, a release and Ctrl+G do not toggle.
    const Case cases[] = {
        {"left Ctrl+F", SDL_KEYDOWN, SDLK_f, KMOD_LCTRL, true},
        {"right Ctrl+F", SDL_KEYDOWN, SDLK_f, KMOD_RCTRL, true},
        {"Ctrl+Shift+F", SDL_KEYDOWN, SDLK_f, KMOD_LCTRL | KMOD_LSHIFT, true},
        {"Ctrl+Alt+F", SDL_KEYDOWN, SDLK_f, KMOD_RCTRL | KMOD_LALT, true},
        {"both Ctrl keys and F", SDL_KEYDOWN, SDLK_f, KMOD_CTRL | KMOD_NUM, true},
        {"F", SDL_KEYDOWN, SDLK_f, KMOD_NONE, false},
        {"Shift+F", SDL_KEYDOWN, SDLK_f, KMOD_LSHIFT, false},
        {"Alt+F", SDL_KEYDOWN, SDLK_f, KMOD_LALT, false},
        {"release of Ctrl+F", SDL_KEYUP, SDLK_f, KMOD_LCTRL, false},
        {"Ctrl+G", SDL_KEYDOWN, SDLK_g, KMOD_LCTRL, false},
    };
    // The test starts windowed and flips expected on each toggling case, so the order of the cases
    // matters.
    bool expected = fullScreen();
    ASSERT_FALSE(expected);
    for (const Case& c : cases) {
        push(testing_sdl::key(c.type, c.sym, 0, static_cast<SDLMod>(c.mod)));
        frame();
        if (c.toggles)
            expected = !expected;
        EXPECT_EQ(fullScreen(), expected) << c.name;
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        // The viewport stays 900 by 650 in whichever mode the screen is in.
        EXPECT_EQ(viewport[2], 900) << c.name;
        EXPECT_EQ(viewport[3], 650) << c.name;
        EXPECT_TRUE(openglsdl::running) << c.name;
    }
}

TEST_F(MainLoopTest, WindowAndKeyboardSettings)
{
    EXPECT_EQ(openglsdl::screen->w, 900);
    EXPECT_EQ(openglsdl::screen->h, 650);
    EXPECT_NE(openglsdl::screen->flags & SDL_OPENGL, 0u);
    EXPECT_EQ(openglsdl::screen->flags & SDL_RESIZABLE, 0u);
    char* title = nullptr;
    char* icon = nullptr;
    SDL_WM_GetCaption(&title, &icon);
    EXPECT_STREQ(title, "Stramik");
    EXPECT_STREQ(icon, "Stramik");
    int delay = 0;
    int interval = 0;
    SDL_GetKeyRepeat(&delay, &interval);
    EXPECT_EQ(delay, 500);
    EXPECT_EQ(interval, 30);
    // Passing -1 queries the Unicode translation state without changing it.
    EXPECT_EQ(SDL_EnableUNICODE(-1), 1);
    int doubleBuffer = 0;
    SDL_GL_GetAttribute(SDL_GL_DOUBLEBUFFER, &doubleBuffer);
    EXPECT_EQ(doubleBuffer, 1);
    int depth = 0;
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
    EXPECT_GT(depth, 0);
}

// The entry as the program calls it, with the program's name only.
int runEntry()
{
    // Writable storage is needed because SDL_main takes char**, and argv ends with a null pointer
    // as the C convention expects.
    char program[] = "stramik";
    char* argv[] = {program, nullptr};
    return SDL_main(1, argv);
}

// A failed video set-up ends the entry with one line on stderr and 1.
TEST(ProgramEntry, FailedVideoSetUpIsReportedWithSdlsReason)
{
    struct Case {
        const char* name;
        const char* driver;
        const char* display;
        std::string line;
    };
    // The X11 driver with an unused display number makes SDL's video start fail. The dummy driver
    // starts video but gives no OpenGL window.
    const Case cases[] = {
        {"no display", "x11", ":99999", "Std exception: Cannot initialise SDL video: "},
        {"no OpenGL window", "dummy", nullptr, "Std exception: Cannot open the window: "},
    };
    // DISPLAY is saved and put back after each case; if it was unset, it comes back as empty.
    const std::string display = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
    for (const Case& c : cases) {
        setenv("SDL_VIDEODRIVER", c.driver, 1);
        if (c.display != nullptr)
            setenv("DISPLAY", c.display, 1);
        testing::internal::CaptureStderr();
        const int result = runEntry();
        const std::string err = testing::internal::GetCapturedStderr();
        // SDL_Quit lets the next case start SDL afresh.
        SDL_Quit();
        unsetenv("SDL_VIDEODRIVER");
        setenv("DISPLAY", display.c_str(), 1);
        EXPECT_EQ(result, 1) << c.name;
        // rfind at 0 is a starts-with test. The next two checks require some reason text after the
        // prefix and a single newline ending the output.
        EXPECT_EQ(err.rfind(c.line, 0), 0u) << c.name << ": " << err;
        EXPECT_GT(err.size(), c.line.size() + 1) << c.name << ": " << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << c.name << ": " << err;
    }
}

// From the start, before any set-up: a write past the file size limit is
// then an error that the save reports, and a write into a pipe without a
// reader one that is lost, not the program's end.
TEST(ProgramEntry, SignalsOfFailedWritesAreIgnored)
{
    for (int number : {SIGXFSZ, SIGPIPE}) {
        // Resetting to default first means any SIG_IGN returned below was set by the entry. The
        // dummy driver ends the entry early, at the window, so this shows the handler is set even
        // on that path.
        std::signal(number, SIG_DFL);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        testing::internal::CaptureStderr();
        runEntry();
        testing::internal::GetCapturedStderr();
        SDL_Quit();
        unsetenv("SDL_VIDEODRIVER");
        // std::signal returns the previous handler, and this call also puts the default back for
        // the rest of the run.
        EXPECT_EQ(std::signal(number, SIG_DFL), SIG_IGN) << strsignal(number);
    }
}

}
