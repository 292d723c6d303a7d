/*
 * Checks the images compiled into graphres against the PNG files under the resources directory,
 * and the decoder that turns them into SDL surfaces. One parameterised suite runs over the table
 * of compiled arrays. It compares each array's bytes with its file and its decoded pixels with
 * libpng's reading of that file. A second suite feeds the decoder broken inputs and expects a
 * runtime_error carrying SDL_image's error text. The window icon tests take a fresh surface on
 * each call and free each one.
 */
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <SDL/SDL_image.h>
#include <gtest/gtest.h>

#include "app/graphres.h"
#include "app/graphresdata.h"
#include "tests/graphres/pngread.h"

namespace {

// One compiled-in image: its array name, which is printed as the test parameter, its bytes and
// length, and the resource file it was built from.
struct Compiled {
    const char* array;
    const unsigned char* data;
    std::size_t size;
    const char* file;
};

std::ostream& operator<<(std::ostream& out, const Compiled& c) { return out << c.array; }

const Compiled compiled[] = {
    {"icon_buffer", graphres::icon_buffer, graphres::icon_buffer_size, "icon.png"},
    {"mf_buffer", graphres::mf_buffer, graphres::mf_buffer_size, "mainfont.png"},
    {"hl_buffer", graphres::hl_buffer, graphres::hl_buffer_size, "hlfont.png"},
    {"save_buffer", graphres::save_buffer, graphres::save_buffer_size, "save.png"},
    {"load_buffer", graphres::load_buffer, graphres::load_buffer_size, "load.png"},
    {"arrow_buffer", graphres::arrow_buffer, graphres::arrow_buffer_size, "arrow.png"},
    {"torque_buffer", graphres::torque_buffer, graphres::torque_buffer_size, "torque.png"},
    {"pier_buffer", graphres::pier_buffer, graphres::pier_buffer_size, "pier.png"},
    {"ok_buffer", graphres::ok_buffer, graphres::ok_buffer_size, "ok.png"},
    {"cancel_buffer", graphres::cancel_buffer, graphres::cancel_buffer_size, "cancel.png"},
    {"exit_buffer", graphres::exit_buffer, graphres::exit_buffer_size, "exit.png"},
    {"info_img", graphres::info_img, graphres::info_img_size, "info.png"},
    {"forbidden_img", graphres::forbidden_img, graphres::forbidden_img_size, "forbidden.png"},
    {"help_img", graphres::help_img, graphres::help_img_size, "help.png"},
};

class CompiledTest : public ::testing::TestWithParam<Compiled> {
};

TEST_P(CompiledTest, HoldsItsFileByteForByte)
{
    const std::vector<std::uint8_t> file = testing_png::readBytes(testing_png::resource(GetParam().file));
    // Sizes must match before the memcmp, which reads file.size() bytes from both buffers.
    ASSERT_EQ(GetParam().size, file.size());
    EXPECT_EQ(std::memcmp(GetParam().data, file.data(), file.size()), 0);
}

TEST_P(CompiledTest, DecodesToPackedRgbaBytesOfThePng)
{
    const testing_png::Png png = testing_png::readPng(testing_png::resource(GetParam().file));
    SDL_Surface* surface = graphres::decodeSurface(GetParam().data, GetParam().size);
    EXPECT_EQ(surface->w, png.width);
    EXPECT_EQ(surface->h, png.height);
    // A pitch of exactly width * 4 means the rows carry no padding, so the surface pixels can be
    // compared with the packed RGBA buffer in one memcmp.
    EXPECT_EQ(surface->pitch, png.width * 4);
    EXPECT_EQ(std::memcmp(surface->pixels, png.rgba.data(), png.rgba.size()), 0);
    SDL_FreeSurface(surface);
}

INSTANTIATE_TEST_SUITE_P(Resources, CompiledTest, ::testing::ValuesIn(compiled));

struct BadData {
    const char* name;
    std::vector<unsigned char> bytes;
};

std::ostream& operator<<(std::ostream& out, const BadData& b) { return out << b.name; }

// Copies the first n bytes of data, giving truncated copies of a valid PNG.
std::vector<unsigned char> head(const unsigned char* data, std::size_t n) { return {data, data + n}; }

std::vector<BadData> badData()
{
    // The cut cases start from ok_buffer. The first 8 bytes are the PNG signature, and 33 adds the
    // 25-byte IHDR chunk (length, type, 13 data bytes and CRC), so decoding fails at successive
    // stages of the file.
    return {
        {"empty", {}},
        {"text", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}},
        {"signature only", head(graphres::ok_buffer, 8)},
        {"cut after the header", head(graphres::ok_buffer, 33)},
        {"cut in the image data", head(graphres::ok_buffer, graphres::ok_buffer_size / 2)},
    };
}

class BadDataTest : public ::testing::TestWithParam<BadData> {
};

TEST_P(BadDataTest, ThrowsWithTheDecodersMessage)
{
    const std::vector<unsigned char>& bytes = GetParam().bytes;
    // An empty vector's data() may be null, so the empty case passes the address of this byte
    // together with size zero.
    const unsigned char none = 0;
    try {
        SDL_Surface* surface = graphres::decodeSurface(bytes.empty() ? &none : bytes.data(), bytes.size());
        SDL_FreeSurface(surface);
        // Reached only when decodeSurface returns instead of throwing.
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        const std::string reason = IMG_GetError();
        EXPECT_FALSE(reason.empty());
        // The message must be the fixed prefix followed by IMG_GetError's current text, which is
        // read after the throw.
        EXPECT_EQ(std::string(e.what()), "Cannot decode a compiled-in image: " + reason);
    }
}

INSTANTIATE_TEST_SUITE_P(Decoding, BadDataTest, ::testing::ValuesIn(badData()));

bool sameBytes(const SDL_Surface* a, const std::vector<std::uint8_t>& b)
{
    return std::memcmp(a->pixels, b.data(), b.size()) == 0;
}

TEST(WindowIconTest, IsA32By32SurfaceWithTransparentBackground)
{
    SDL_Surface* icon = graphres::LoadIconA();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->w, 32);
    EXPECT_EQ(icon->h, 32);
    EXPECT_EQ(icon->format->BytesPerPixel, 4);
    // Reads the alpha byte of pixel (x, y). Rows are pitch bytes apart and each pixel is four
    // bytes with alpha last, so (31, 0) reads byte 127 of row 0.
    const auto alpha = [&](int x, int y) { return static_cast<const std::uint8_t*>(icon->pixels)[y * icon->pitch + x * 4 + 3]; };
    for (int corner : {0, 31})
        for (int y : {0, 31})
            EXPECT_EQ(alpha(corner, y), 0);
    int clear = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            clear += alpha(x, y) == 0;
    // More than a third of the 1024 pixels, that is at least 342, must be fully transparent.
    EXPECT_GT(clear, 32 * 32 / 3);
    SDL_FreeSurface(icon);
}

TEST(WindowIconTest, EveryCallGivesANewSurfaceWithTheSamePixels)
{
    const testing_png::Png png = testing_png::readPng(testing_png::resource("icon.png"));
    SDL_Surface* first = graphres::LoadIconA();
    SDL_Surface* second = graphres::LoadIconA();
    // Both surfaces and their pixel buffers must differ. Freeing the first before checking the
    // second shows that they share no pixel storage.
    EXPECT_NE(first, second);
    EXPECT_NE(first->pixels, second->pixels);
    EXPECT_TRUE(sameBytes(first, png.rgba));
    SDL_FreeSurface(first);
    EXPECT_TRUE(sameBytes(second, png.rgba));
    SDL_FreeSurface(second);
}

}
