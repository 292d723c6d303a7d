#ifndef STRAMIK_TESTS_GLCONTEXT_H
#define STRAMIK_TESTS_GLCONTEXT_H

#include <cstdint>
#include <functional>
#include <vector>

struct SDL_Surface;

namespace testing_gl {

const int windowWidth = 900;
const int windowHeight = 650;

// An SDL 1.2 window with a double-buffered OpenGL context, opened with the
// program's own attributes. Ends the process when none can be had.
class GlContext {
public:
    GlContext();
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    SDL_Surface* screen() const { return surface; }

private:
    SDL_Surface* surface;
};

struct Rgb {
    int r, g, b;
};

struct Pixel {
    int x, y;
};

// Window pixel (from the top-left) of a point under the current model-view
// and projection matrices and viewport.
Pixel project(double x, double y, double z);

// Reads the back buffer; x and y count from the window's top-left corner.
Rgb pixelAt(int x, int y);

// The whole back buffer as RGB rows, top row first.
std::vector<std::uint8_t> readFrame();

// The number of pixels of the back buffer that pass the test.
int countPixels(const std::function<bool(Rgb)>& test);

}

#endif
