/*
 * Builds the whole program for each test inside a fresh temporary working directory, and drives it
 * the way a user would. SetUp creates the directory, makes it current, then starts the window and
 * the GUI. TearDown halts both unless a test has already done so and set halted, then goes back to
 * the old directory and deletes the new one. hover, click and tap queue SDL events and then run
 * real main-loop frames, so the GUI handles them exactly as it does at run time.
 */
#include "tests/app/panel_fixture.h"

#include <cstdlib>

#include "app/ploxa.h"
#include "app/widgets.h"
#include "tests/app/support.h"

void ProgramTest::SetUp()
{
    testing_sdl::parkPointer();
    previousDir = std::filesystem::current_path();
    // mkdtemp fills in the trailing XXXXXX inside this buffer, so once it succeeds the string
    // holds the path of the directory it created.
    std::string pattern = (std::filesystem::temp_directory_path() / "stramik-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    workDir = pattern;
    // Making the new directory current means files the program writes, such as savefile.xml, land
    // in it.
    std::filesystem::current_path(workDir);
    openglsdl::running = true;
    openglsdl::init();
    widgets::init();
}

void ProgramTest::TearDown()
{
    // A test that halts the program itself sets halted, so the widgets and the window are never
    // halted twice.
    if (!halted) {
        widgets::halt();
        openglsdl::halt();
    }
    // The old directory is made current again before the temporary one is removed.
    std::filesystem::current_path(previousDir);
    std::filesystem::remove_all(workDir);
}

void ProgramTest::push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 0); }

void ProgramTest::frame() { openglsdl::frame(); }

namespace {

// Uses integer halves. A widget at (745, 90) of size 133 by 25 gives (811, 102).
void middle(const gcn::Widget* widget, int& x, int& y)
{
    widget->getAbsolutePosition(x, y);
    x += widget->getWidth() / 2;
    y += widget->getHeight() / 2;
}

}

void ProgramTest::hover(const gcn::Widget* widget)
{
    int x, y;
    middle(widget, x, y);
    push(testing_sdl::motion(x, y));
    frame();
}

// The motion comes first so the pointer is over the widget before the press. All three events are
// handled in the same frame.
void ProgramTest::click(const gcn::Widget* widget)
{
    int x, y;
    middle(widget, x, y);
    push(testing_sdl::motion(x, y));
    push(testing_sdl::press(x, y));
    push(testing_sdl::release(x, y));
    frame();
}

void ProgramTest::tap(SDLKey sym, Uint16 unicode)
{
    push(testing_sdl::key(SDL_KEYDOWN, sym, unicode));
    frame();
    push(testing_sdl::key(SDL_KEYUP, sym, unicode));
    frame();
}

// Mesa's software driver keeps the back buffer after a swap.
testing_gl::Rgb ProgramTest::shown(int x, int y) { return testing_gl::pixelAt(x, y); }
