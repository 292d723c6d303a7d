/*
 * Draws the compiled-in fonts and icons through Guichan's OpenGL graphics in a test GL context,
 * then compares the read-back frames with the resource PNGs. Every frame is cleared to one
 * background colour with alpha blending on, so an expected pixel is the PNG pixel composited over
 * that background by over(). The font suite checks widths against the font layout, each glyph
 * against its cell in the font strip, the fill and black pixel counts of drawn text, and the blank
 * result for characters outside the glyph string. The icon suite checks each image's texture and
 * its blended drawing. Both suites check that each getter call returns an object that keeps
 * working after another one is deleted.
 */
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <guichan/opengl/openglgraphics.hpp>

#include "app/graphres.h"
#include "tests/graphres/fontlayout.h"
#include "tests/graphres/pngread.h"
#include "tests/support/glcontext.h"

namespace {

using testing_png::Png;

const std::uint8_t background[3] = {40, 90, 150};

// Shares one GL context across every test of a derived suite; it is created before the first test
// and deleted after the last.
class GlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { context = new testing_gl::GlContext(); }
    static void TearDownTestSuite() { delete context; }

    // Starts a frame over the background with the blending that the scene leaves on.
    static void beginFrame(gcn::OpenGLGraphics& graphics)
    {
        // Converts the 0..255 background to GL's 0..1 range; the tests expect cleared pixels to
        // read back as these exact bytes.
        glClearColor(background[0] / 255.0f, background[1] / 255.0f, background[2] / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        graphics._beginDraw();
    }

    static testing_gl::GlContext* context;
};

testing_gl::GlContext* GlTest::context = nullptr;

std::uint8_t over(std::uint8_t colour, std::uint8_t alpha, std::uint8_t under)
{
    // Source-over blending in integers with rounding: colour 255 at alpha 128 over 40 gives (32640
    // + 5080 + 127) / 255 = 148.
    return static_cast<std::uint8_t>((colour * alpha + under * (255 - alpha) + 127) / 255);
}

// Byte offset of pixel (x, y) in a frame read back as tightly packed RGB rows that are windowWidth
// pixels long.
int frameIndex(int x, int y) { return (y * testing_gl::windowWidth + x) * 3; }

// ---- fonts

struct FontCase {
    const char* name;
    gcn::ImageFont* (*get)();
    const char* file;
    // The colour that glyph bodies are expected to take when this font draws text.
    std::uint8_t fill[3];
};

std::ostream& operator<<(std::ostream& out, const FontCase& f) { return out << f.name; }

const FontCase fonts[] = {
    {"main", graphres::GetMainFont, "mainfont.png", {255, 255, 255}},
    {"highlight", graphres::GetHLFont, "hlfont.png", {255, 255, 97}},
};

struct Measure {
    const char* text;
    int width;
};

// Expected getWidth results for these strings, the same for both fonts.
const Measure measures[] = {
    {" ", 6}, {"m", 12}, {"w", 12}, {"M", 10}, {"     OK ", 52}, {"Message", 58},
};

// Where the glyph with this index of the glyph string is drawn in the test frame.
int glyphX(int i) { return 10 + (i % 40) * 14; }
// Forty glyphs per row 14 pixels apart, with rows 20 pixels apart, so glyph 41 lands at (24, 30).
int glyphY(int i) { return 10 + (i / 40) * 20; }

class FontTest : public GlTest, public ::testing::WithParamInterface<FontCase> {
protected:
    // Each test owns a fresh font from the case's getter, and the unique_ptr deletes it.
    void SetUp() override { font.reset(GetParam().get()); }

    // Every glyph of the glyph string drawn on its own, frame read back.
    static std::vector<std::uint8_t> drawGlyphs(gcn::ImageFont& f)
    {
        gcn::OpenGLGraphics graphics(testing_gl::windowWidth, testing_gl::windowHeight);
        beginFrame(graphics);
        for (int i = 0; testing_font::glyphString[i] != '\0'; ++i)
            f.drawGlyph(&graphics, static_cast<unsigned char>(testing_font::glyphString[i]), glyphX(i), glyphY(i));
        // The frame is closed with _endDraw before its pixels are read back.
        graphics._endDraw();
        return testing_gl::readFrame();
    }

    std::unique_ptr<gcn::ImageFont> font;
};

TEST_P(FontTest, MeasuresLikeTheLayout)
{
    EXPECT_EQ(font->getHeight(), testing_font::glyphHeight);
    for (const Measure& m : measures)
        EXPECT_EQ(font->getWidth(m.text), m.width) << '"' << m.text << '"';
    // Each single character of the glyph string measures as the width of its cell.
    for (const char* c = testing_font::glyphString; *c != '\0'; ++c)
        EXPECT_EQ(font->getWidth(std::string(1, *c)), testing_font::cellWidth(*c)) << "'" << *c << "'";
}

TEST_P(FontTest, DrawsEachGlyphFromItsCell)
{
    const Png strip = testing_png::readPng(testing_png::resource(GetParam().file));
    const std::vector<std::uint8_t> frame = drawGlyphs(*font);
    int i = 0;
    for (int row = 0; row < 4; ++row) {
        // Cells in a strip row start at x = 1 and sit one pixel apart, so a 6-wide cell at 1 puts
        // the next cell at 8. The counter i carries on across rows and stops at 84 glyphs.
        int cellX = 1;
        for (const char* c = testing_font::cellRows[row]; *c != '\0' && i < 84; ++c, ++i) {
            const int width = testing_font::cellWidth(*c);
            for (int y = 0; y < testing_font::glyphHeight; ++y)
                for (int x = 0; x < width; ++x) {
                    const std::uint8_t* cell = strip.at(cellX + x, testing_font::rowTops[row] + y);
                    const std::uint8_t* drawn = &frame[frameIndex(glyphX(i) + x, glyphY(i) + y)];
                    // Each drawn channel must equal the cell's pixel blended over the background
                    // exactly, with no tolerance.
                    for (int ch = 0; ch < 3; ++ch)
                        ASSERT_EQ(drawn[ch], over(cell[ch], cell[3], background[ch]))
                            << "'" << *c << "' at " << x << ", " << y;
                }
            cellX += width + 1;
        }
    }
}

TEST_P(FontTest, FillsGlyphsWithItsColour)
{
    gcn::OpenGLGraphics graphics(testing_gl::windowWidth, testing_gl::windowHeight);
    beginFrame(graphics);
    graphics.setFont(font.get());
    graphics.drawText("Message", 100, 100);
    graphics._endDraw();
    const std::vector<std::uint8_t> frame = testing_gl::readFrame();
    int fill = 0;
    int outline = 0;
    // Scans a box 58 pixels wide from (100, 100), 58 being the measured width of "Message". It
    // counts pixels in the case's fill colour and pure black pixels.
    for (int y = 100; y < 117; ++y)
        for (int x = 100; x < 158; ++x) {
            const std::uint8_t* p = &frame[frameIndex(x, y)];
            fill += std::memcmp(p, GetParam().fill, 3) == 0;
            outline += p[0] == 0 && p[1] == 0 && p[2] == 0;
        }
    EXPECT_GT(fill, 100);
    EXPECT_GT(outline, 100);
}

// Characters that the glyph string does not name: the eleven spare cells,
// a tab and a character above 127.
const char* const unnamed = "<>{}^~|_@$\\\t\xe9";

TEST_P(FontTest, HasNoGlyphForCharactersOutsideTheGlyphString)
{
    for (const char* c = unnamed; *c != '\0'; ++c) {
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(*c)));
        // A character without a glyph must measure the same as a space.
        EXPECT_EQ(font->getWidth(std::string(1, *c)), font->getWidth(" "));
        gcn::OpenGLGraphics graphics(testing_gl::windowWidth, testing_gl::windowHeight);
        beginFrame(graphics);
        // A red pen colour is set so that only pixels coming from a glyph image can differ from
        // both the background and the pen.
        graphics.setColor(gcn::Color(255, 0, 0));
        graphics.setFont(font.get());
        graphics.drawText(std::string(1, *c), 100, 100);
        graphics._endDraw();
        const std::vector<std::uint8_t> frame = testing_gl::readFrame();
        // The 20 by 28 box around the text origin at (100, 100) may hold only background or
        // pen-coloured pixels.
        for (int y = 96; y < 124; ++y)
            for (int x = 96; x < 116; ++x) {
                const std::uint8_t* p = &frame[frameIndex(x, y)];
                const bool isBackground = std::memcmp(p, background, 3) == 0;
                const bool isPenColour = p[0] == 255 && p[1] == 0 && p[2] == 0;
                ASSERT_TRUE(isBackground || isPenColour) << "glyph pixel at " << x << ", " << y;
            }
    }
}

TEST_P(FontTest, EveryCallGivesAnIndependentFont)
{
    std::unique_ptr<gcn::ImageFont> second(GetParam().get());
    EXPECT_NE(font.get(), second.get());
    const std::vector<std::uint8_t> first = drawGlyphs(*font);
    // The frames must be equal for both fonts, and stay equal after the first font is deleted,
    // showing that deleting one font leaves the other's glyphs intact.
    EXPECT_TRUE(drawGlyphs(*second) == first);
    font.reset();
    EXPECT_TRUE(drawGlyphs(*second) == first);
}

INSTANTIATE_TEST_SUITE_P(Fonts, FontTest, ::testing::ValuesIn(fonts));

// ---- icons

struct IconCase {
    const char* name;
    // The getter under test; each call returns a new image, which the test deletes through a
    // unique_ptr.
    gcn::OpenGLImage* (*get)();
    const char* file;
};

std::ostream& operator<<(std::ostream& out, const IconCase& i) { return out << i.name; }

const IconCase icons[] = {
    {"save", graphres::GetSaveImage, "save.png"},
    {"load", graphres::GetLoadImage, "load.png"},
    {"arrow", graphres::GetArrowImage, "arrow.png"},
    {"torque", graphres::GetTorqueImage, "torque.png"},
    {"pier", graphres::GetPierImage, "pier.png"},
    {"ok", graphres::GetOKImage, "ok.png"},
    {"cancel", graphres::GetCancelImage, "cancel.png"},
    {"exit", graphres::GetExitImage, "exit.png"},
    {"info", graphres::GetInfoImage, "info.png"},
    {"forbidden", graphres::GetForbiddenImage, "forbidden.png"},
    {"help", graphres::GetHelpImage, "help.png"},
};

// The image's texture, cut to the image's own size, as RGBA rows.
std::vector<std::uint8_t> texturePixels(gcn::OpenGLImage& image)
{
    // The texture can be larger than the image, so the whole texture is read with rows w * 4 bytes
    // wide and only the top-left width-by-height block is kept. For example, a 20 by 20 image in a
    // texture 32 wide copies 80 of every 128 bytes.
    const int w = image.getTextureWidth();
    std::vector<std::uint8_t> texture(static_cast<std::size_t>(w) * image.getTextureHeight() * 4);
    glBindTexture(GL_TEXTURE_2D, image.getTextureHandle());
    // Pack alignment 1 keeps each row read back at exactly w * 4 bytes, which matches the row
    // arithmetic below.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texture.data());
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < image.getHeight(); ++y) {
        const auto row = texture.begin() + static_cast<long>(y) * w * 4;
        pixels.insert(pixels.end(), row, row + image.getWidth() * 4);
    }
    return pixels;
}

class IconTest : public GlTest, public ::testing::WithParamInterface<IconCase> {
protected:
    void SetUp() override
    {
        png = testing_png::readPng(testing_png::resource(GetParam().file));
        image.reset(GetParam().get());
    }

    Png png;
    std::unique_ptr<gcn::OpenGLImage> image;
};

TEST_P(IconTest, IsATextureOfThePngsPixels)
{
    EXPECT_EQ(image->getWidth(), png.width);
    EXPECT_EQ(image->getHeight(), png.height);
    // glGenTextures never returns the name zero, so a non-zero handle shows that a texture was
    // created.
    EXPECT_NE(image->getTextureHandle(), 0u);
    EXPECT_TRUE(texturePixels(*image) == png.rgba);
}

TEST_P(IconTest, EveryCallGivesAnIndependentImage)
{
    std::unique_ptr<gcn::OpenGLImage> second(GetParam().get());
    EXPECT_NE(image.get(), second.get());
    // The texture names must differ, and the second texture must still match the PNG after the
    // first image is deleted, so the images share no texture.
    EXPECT_NE(image->getTextureHandle(), second->getTextureHandle());
    EXPECT_TRUE(texturePixels(*second) == texturePixels(*image));
    image.reset();
    EXPECT_TRUE(texturePixels(*second) == png.rgba);
}

TEST_P(IconTest, LetsThePanelShowThroughItsBackground)
{
    gcn::OpenGLGraphics graphics(testing_gl::windowWidth, testing_gl::windowHeight);
    beginFrame(graphics);
    graphics.drawImage(image.get(), 200, 300);
    graphics._endDraw();
    const std::vector<std::uint8_t> frame = testing_gl::readFrame();
    for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < png.width; ++x) {
            const std::uint8_t* source = png.at(x, y);
            const std::uint8_t* drawn = &frame[frameIndex(200 + x, 300 + y)];
            for (int ch = 0; ch < 3; ++ch)
                ASSERT_NEAR(drawn[ch], over(source[ch], source[3], background[ch]), 2) << "at " << x << ", " << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Icons, IconTest, ::testing::ValuesIn(icons));

}
