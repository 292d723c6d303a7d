#ifndef STRAMIK_TESTS_GRAPHRES_PNGREAD_H
#define STRAMIK_TESTS_GRAPHRES_PNGREAD_H

#include <cstdint>
#include <string>
#include <vector>

namespace testing_png {

// A PNG file as libpng reports it, with its pixels expanded to 8-bit RGBA.
struct Png {
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    int colourType = 0;
    int interlace = 0;
    std::vector<std::uint8_t> rgba;

    const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// Throws std::runtime_error when the file cannot be read as a PNG.
Png readPng(const std::string& path);

std::vector<std::uint8_t> readBytes(const std::string& path);

// The path of a file under resources/.
std::string resource(const std::string& name);

}

#endif
