/*
 * Loads resource files for the tests, either as raw bytes through an ifstream or as decoded pixels
 * through libpng's read API. The decoded form fills a Png with the file's header fields and its
 * image converted to packed 8-bit RGBA.
 */
#include "tests/graphres/pngread.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include <png.h>

namespace testing_png {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Frees both libpng structs when it leaves scope, on the normal path and on either throw.
struct ReadStruct {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~ReadStruct() { png_destroy_read_struct(&png, &info, nullptr); }
};

void readInto(std::FILE* file, Png& out)
{
    ReadStruct s;
    s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (s.png == nullptr)
        throw std::runtime_error("png_create_read_struct failed");
    s.info = png_create_info_struct(s.png);
    // libpng longjmps back to this point on a read error, and the error is turned into a
    // runtime_error.
    if (s.info == nullptr || setjmp(png_jmpbuf(s.png)))
        throw std::runtime_error("libpng could not read the file");
    png_init_io(s.png, file);
    png_read_info(s.png, s.info);
    out.width = static_cast<int>(png_get_image_width(s.png, s.info));
    out.height = static_cast<int>(png_get_image_height(s.png, s.info));
    // The header fields are taken before the transforms below, so they describe the file rather
    // than the converted pixels.
    out.bitDepth = png_get_bit_depth(s.png, s.info);
    out.colourType = png_get_color_type(s.png, s.info);
    out.interlace = png_get_interlace_type(s.png, s.info);
    // These transforms turn any colour type and depth into 8-bit RGBA. Palette and low bit depths
    // are expanded, 16-bit samples drop to 8, grey becomes RGB, an opaque alpha is added where
    // none exists, and interlaced images are assembled whole.
    png_set_expand(s.png);
    png_set_strip_16(s.png);
    png_set_gray_to_rgb(s.png);
    png_set_add_alpha(s.png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(s.png);
    png_read_update_info(s.png, s.info);
    out.rgba.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
    std::vector<png_bytep> rows(out.height);
    for (int y = 0; y < out.height; ++y)
        rows[y] = &out.rgba[static_cast<std::size_t>(y) * out.width * 4];
    png_read_image(s.png, rows.data());
    png_read_end(s.png, nullptr);
}

}

Png readPng(const std::string& path)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        throw std::runtime_error("cannot open " + path);
    Png png;
    readInto(file.get(), png);
    return png;
}

std::vector<std::uint8_t> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string resource(const std::string& name) { return std::string(STRAMIK_RESOURCES_DIR) + "/" + name; }

}
