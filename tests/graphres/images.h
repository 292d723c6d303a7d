/*
 * Lists the expected pixel size of each PNG under resources, for the tests that are parameterised
 * over the files. fontStrip marks the two font strips, which the picture-only tests leave out.
 */
#ifndef STRAMIK_TESTS_GRAPHRES_IMAGES_H
#define STRAMIK_TESTS_GRAPHRES_IMAGES_H

#include <ostream>

namespace testing_png {

// The fourteen files under resources/ and their sizes.
struct ImageFile {
    const char* file;
    int width;
    int height;
    bool fontStrip;
};

const ImageFile imageFiles[] = {
    {"icon.png", 32, 32, false},      {"mainfont.png", 256, 71, true}, {"hlfont.png", 256, 71, true},
    {"save.png", 20, 20, false},      {"load.png", 20, 20, false},     {"arrow.png", 16, 19, false},
    {"torque.png", 20, 19, false},    {"pier.png", 16, 19, false},     {"ok.png", 20, 20, false},
    {"cancel.png", 20, 20, false},    {"exit.png", 20, 20, false},     {"info.png", 48, 48, false},
    {"forbidden.png", 48, 48, false}, {"help.png", 48, 48, false},
};

// Prints the file name as the test parameter.
inline std::ostream& operator<<(std::ostream& out, const ImageFile& image) { return out << image.file; }

}

#endif
