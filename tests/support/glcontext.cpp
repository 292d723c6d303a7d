/*
 * Opens the test window and its OpenGL context through SDL, and reads back what has been drawn.
 * project and pixelAt both count rows from the top, flipping OpenGL's bottom-up rows with
 * windowHeight - 1 - y, so a point from project can go straight to pixelAt. readFrame reorders the
 * whole buffer top row first, and countPixels scans that copy. Every read needs a current context,
 * so a GlContext must be made first.
 */
#include "tests/support/glcontext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL/SDL.h>

namespace testing_gl {

namespace {

// GoogleTest reports the tests of a suite whose set-up failed as skipped, which
// would hide a missing display: end the test process instead.
[[noreturn]] void noContext(const char* step)
{
    // SDL_GetError gives the reason SDL recorded for the step that failed.
    std::fprintf(stderr, "No OpenGL context for the tests: %s: %s\n", step, SDL_GetError());
    std::abort();
}

}

GlContext::GlContext()
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        noContext("SDL_Init");
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    surface = SDL_SetVideoMode(windowWidth, windowHeight, 32, SDL_HWSURFACE | SDL_OPENGL | SDL_HWACCEL);
    if (surface == nullptr)
        noContext("SDL_SetVideoMode");
    glViewport(0, 0, windowWidth, windowHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
}

GlContext::~GlContext() { SDL_Quit(); }

Pixel project(double x, double y, double z)
{
    GLdouble modelView[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble wx, wy, wz;
    gluProject(x, y, z, modelView, projection, viewport, &wx, &wy, &wz);
    // gluProject's wy counts up from the bottom, so wy 0 becomes row 649.
    return {static_cast<int>(std::lround(wx)), windowHeight - 1 - static_cast<int>(std::lround(wy))};
}

Rgb pixelAt(int x, int y)
{
    unsigned char rgb[3] = {0, 0, 0};
    // A packing alignment of 1 keeps the three-byte pixels tightly packed, with no row padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, windowHeight - 1 - y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return {rgb[0], rgb[1], rgb[2]};
}

std::vector<std::uint8_t> readFrame()
{
    const std::size_t row = static_cast<std::size_t>(windowWidth) * 3;
    std::vector<std::uint8_t> bottomUp(row * windowHeight);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, windowWidth, windowHeight, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // Row windowHeight - 1 - y of the bottom-up buffer becomes row y of the copy.
    for (int y = 0; y < windowHeight; ++y)
        std::copy_n(bottomUp.begin() + static_cast<long>(row) * (windowHeight - 1 - y), row,
                    topDown.begin() + static_cast<long>(row) * y);
    return topDown;
}

int countPixels(const std::function<bool(Rgb)>& test)
{
    const auto frame = readFrame();
    int n = 0;
    // Steps three bytes per pixel; i + 2 keeps the last triple inside the frame.
    for (std::size_t i = 0; i + 2 < frame.size(); i += 3)
        n += test({frame[i], frame[i + 1], frame[i + 2]}) ? 1 : 0;
    return n;
}

}
