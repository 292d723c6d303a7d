/*
 * Checks the resource PNG files themselves with libpng, apart from the compiled-in copies. Each
 * file must start with the PNG signature, be non-interlaced 8-bit RGBA of the size listed in
 * imageFiles, and contain no fully opaque magenta pixel. The non-font pictures must also have
 * transparent corners and include both opaque and partly transparent pixels.
 */
#include <gtest/gtest.h>

#include <png.h>

#include "tests/graphres/images.h"
#include "tests/graphres/pngread.h"

namespace {

using testing_png::ImageFile;
using testing_png::Png;

class ImageFileTest : public ::testing::TestWithParam<ImageFile> {
protected:
    std::string path() const { return testing_png::resource(GetParam().file); }
};

TEST_P(ImageFileTest, StartsWithThePngSignature)
{
    const std::vector<std::uint8_t> bytes = testing_png::readBytes(path());
    ASSERT_GE(bytes.size(), 8u);
    // png_sig_cmp returns zero when the 8 bytes starting at offset 0 match the signature.
    EXPECT_EQ(png_sig_cmp(bytes.data(), 0, 8), 0);
}

TEST_P(ImageFileTest, IsEightBitRgbaOfItsSizeNotInterlaced)
{
    const Png png = testing_png::readPng(path());
    EXPECT_EQ(png.width, GetParam().width);
    EXPECT_EQ(png.height, GetParam().height);
    // bitDepth, colourType and interlace are the file's own header values, recorded before readPng
    // converts the pixels.
    EXPECT_EQ(png.bitDepth, 8);
    EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_RGBA);
    EXPECT_EQ(png.interlace, PNG_INTERLACE_NONE);
}

TEST_P(ImageFileTest, HasNoOpaqueMagenta)
{
    const Png png = testing_png::readPng(path());
    for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < png.width; ++x) {
            const std::uint8_t* p = png.at(x, y);
            EXPECT_FALSE(p[0] == 255 && p[1] == 0 && p[2] == 255 && p[3] == 255) << "at " << x << ", " << y;
        }
}

// The window icon and the icons, whose backgrounds are transparent.
class PictureTest : public ImageFileTest {
};

// Keeps every entry not flagged fontStrip.
std::vector<ImageFile> pictures()
{
    std::vector<ImageFile> result;
    for (const ImageFile& image : testing_png::imageFiles)
        if (!image.fontStrip)
            result.push_back(image);
    return result;
}

TEST_P(PictureTest, HasTransparentCornersAndSoftEdges)
{
    const Png png = testing_png::readPng(path());
    const int right = png.width - 1;
    const int bottom = png.height - 1;
    EXPECT_EQ(png.at(0, 0)[3], 0);
    EXPECT_EQ(png.at(right, 0)[3], 0);
    EXPECT_EQ(png.at(0, bottom)[3], 0);
    EXPECT_EQ(png.at(right, bottom)[3], 0);
    int opaque = 0;
    int partial = 0;
    // Steps through the alpha byte of each pixel: indices 3, 7, 11 and so on.
    for (std::size_t i = 3; i < png.rgba.size(); i += 4) {
        opaque += png.rgba[i] == 255;
        partial += png.rgba[i] > 0 && png.rgba[i] < 255;
    }
    EXPECT_GT(opaque, 0);
    EXPECT_GT(partial, 0);
}

INSTANTIATE_TEST_SUITE_P(Resources, ImageFileTest, ::testing::ValuesIn(testing_png::imageFiles));
INSTANTIATE_TEST_SUITE_P(Resources, PictureTest, ::testing::ValuesIn(pictures()));

}
