#ifndef STRAMIK_TESTS_APP_PANEL_FIXTURE_H
#define STRAMIK_TESTS_APP_PANEL_FIXTURE_H

#include <filesystem>
#include <string>

#include <SDL/SDL.h>
#include <gtest/gtest.h>
#include <guichan/widget.hpp>

#include "tests/support/glcontext.h"

// The program's own window, GUI and panel, built by openglsdl::init and
// widgets::init in a temporary working directory. Events go through SDL's
// queue and the real main-loop frame.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Queues an event in SDL, as the windowing system would.
    static void push(SDL_Event event);
    // One frame of the main loop.
    static void frame();
    // Pointer onto the widget's middle, left button pressed and released.
    static void click(const gcn::Widget* widget);
    static void hover(const gcn::Widget* widget);
    // A key pressed, then released, each in its own frame.
    static void tap(SDLKey sym, Uint16 unicode = 0);
    // A pixel of the last frame drawn.
    static testing_gl::Rgb shown(int x, int y);

    std::filesystem::path workDir;
    bool halted = false;

private:
    std::filesystem::path previousDir;
};

#endif
