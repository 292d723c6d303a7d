/*
 * Writes a Picture to disk as a PNG through libpng. writePng checks that the byte count is width ×
 * height × 4 and opens the file, then writeRows sets up libpng and writes the header, each row and
 * the end. Every failure becomes std::runtime_error, and the FILE and libpng structures are
 * released by their owners on every path.
 */
#include "tools/pngfile.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

#include <png.h>

namespace art {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

struct WriteStruct {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~WriteStruct() { png_destroy_write_struct(&png, &info); }
};

void writeRows(std::FILE* file, const Picture& picture)
{
    WriteStruct s;
    s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (s.png == nullptr)
        throw std::runtime_error("png_create_write_struct failed");
    s.info = png_create_info_struct(s.png);
    // libpng reports errors by jumping back to this setjmp, which then returns nonzero and leads
    // to the throw.
    if (s.info == nullptr || setjmp(png_jmpbuf(s.png)))
        throw std::runtime_error("libpng could not write the image");
    png_init_io(s.png, file);
    png_set_compression_level(s.png, 9);
    png_set_IHDR(s.png, s.info, picture.width, picture.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(s.png, s.info);
    // Row y starts at byte y · width · 4; with width 20, row 3 starts at 240.
    for (int y = 0; y < picture.height; ++y)
        png_write_row(s.png, picture.rgba.data() + static_cast<std::size_t>(y) * picture.width * 4);
    png_write_end(s.png, nullptr);
}

}

void writePng(const std::string& path, const Picture& picture)
{
    if (picture.rgba.size() != static_cast<std::size_t>(picture.width) * picture.height * 4)
        throw std::runtime_error(path + ": pixel data does not match the size");
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file)
        throw std::runtime_error("cannot open " + path + " for writing");
    writeRows(file.get(), picture);
    // Checks that buffered output reached the file before FileCloser closes it.
    if (std::fflush(file.get()) != 0)
        throw std::runtime_error("cannot write " + path);
}

}
