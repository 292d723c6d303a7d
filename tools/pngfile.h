#ifndef STRAMIK_TOOLS_PNGFILE_H
#define STRAMIK_TOOLS_PNGFILE_H

#include <string>
#include <vector>

namespace art {

struct Picture {
    int width;
    int height;
    std::vector<unsigned char> rgba; // straight alpha, rows top to bottom
};

// Writes an 8-bit RGBA, non-interlaced PNG with no time or text chunks, so
// equal pictures give equal files. Throws std::runtime_error on failure.
void writePng(const std::string& path, const Picture& picture);

}

#endif
