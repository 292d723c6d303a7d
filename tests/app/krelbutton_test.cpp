/*
 * Checks how KrelButton sizes and draws itself through guichan on a real OpenGL window, by reading
 * pixel colours relative to the button's corner. Test fonts and icons are built as in-memory
 * images in solid colours, so each region of the button can be told apart by colour. Every test
 * places a button in the fixture's top container, runs frames, and feeds SDL events through the
 * GUI's input before comparing colours.
 */
#include "app/krelbutton.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <SDL/SDL.h>
#include <gtest/gtest.h>
#include <guichan/gui.hpp>
#include <guichan/imagefont.hpp>
#include <guichan/opengl/openglgraphics.hpp>
#include <guichan/opengl/openglimage.hpp>
#include <guichan/sdl/sdlinput.hpp>
#include <guichan/widgets/container.hpp>

#include "tests/app/support.h"
#include "tests/support/glcontext.h"

namespace {

using testing_gl::pixelAt;
using testing_gl::Rgb;
using testing_gl::rgb;
using testing_sdl::motion;
using testing_sdl::press;

const Rgb panelBase{128, 128, 144};
const Rgb idleBorder{0xB8, 0xB2, 0xA7};
const Rgb highlightBorder{0xFF, 0xFF, 0x61};
const Rgb face{0xE0, 0xDA, 0xCE};
const Rgb innerLeft{0xD9, 0xD3, 0xC8};
const Rgb white{255, 255, 255};
const Rgb paleYellow{255, 255, 97};
const Rgb iconBlue{0, 0, 255};

// Buttons stand at this point of the window.
const int bx = 100;
const int by = 100;

// OpenGLImage takes 32-bit words whose bytes in memory are red, green, blue, alpha.
unsigned int word(const Rgb& c, int alpha)
{
    const unsigned char bytes[4] = {static_cast<unsigned char>(c.r), static_cast<unsigned char>(c.g),
                                    static_cast<unsigned char>(c.b), static_cast<unsigned char>(alpha)};
    unsigned int w;
    std::memcpy(&w, bytes, sizeof w);
    return w;
}

// A two-glyph image font, 17 pixels high: a blank space 6 wide and an "X"
// 8 wide filled with the given colour.
gcn::ImageFont* makeFont(const Rgb& fill)
{
    // Columns 0, 7 and 16 to 19, and all of row 17, keep the separator colour. Rows 0 to 16 hold
    // the transparent space at x 1 to 6 and the X at x 8 to 15.
    const int width = 20;
    const int height = 18;
    const unsigned int separator = word({255, 255, 0}, 255);
    std::vector<unsigned int> pixels(width * height, separator);
    for (int y = 0; y < 17; ++y) {
        for (int x = 1; x <= 6; ++x)
            pixels[y * width + x] = word({0, 0, 0}, 0);
        for (int x = 8; x <= 15; ++x)
            pixels[y * width + x] = word(fill, 255);
    }
    return new gcn::ImageFont(new gcn::OpenGLImage(pixels.data(), width, height, false), " X");
}

gcn::OpenGLImage* makeIcon(int width, int height)
{
    std::vector<unsigned int> pixels(width * height, word(iconBlue, 255));
    return new gcn::OpenGLImage(pixels.data(), width, height, true);
}

// A GUI over a real OpenGL window, with a panel-coloured top container and
// the two test fonts, the main one being the global font.
class KrelButtonTest : public ::testing::Test {
protected:
    KrelButtonTest()
        : font(makeFont(white)), hlfont(makeFont(paleYellow))
    {
        graphics.setTargetPlane(testing_gl::windowWidth, testing_gl::windowHeight);
        gui.setGraphics(&graphics);
        gui.setInput(&input);
        top.setDimension(gcn::Rectangle(0, 0, testing_gl::windowWidth, testing_gl::windowHeight));
        gui.setTop(&top);
        gcn::Widget::setGlobalFont(font.get());
    }

    // The global font is cleared here, in the destructor body, which runs before the unique_ptr
    // members delete the fonts. The global pointer therefore never outlives them.
    ~KrelButtonTest() override { gcn::Widget::setGlobalFont(nullptr); }

    // One GL context is made before the suite's first fixture and is shared by every test in the
    // suite.
    static void SetUpTestSuite() { context = new testing_gl::GlContext(); }
    static void TearDownTestSuite() { delete context; }

    void place(KrelButton& button) { top.add(&button, bx, by); }

    void frame()
    {
        // logic runs first, so queued input is handled before the frame is cleared and drawn.
        gui.logic();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gui.draw();
    }

    void send(const SDL_Event& event)
    {
        input.pushInput(event);
        frame();
    }

    // Takes pixel coordinates relative to the button's top-left corner.
    static Rgb at(int x, int y) { return pixelAt(bx + x, by + y); }

    static testing_gl::GlContext* context;
    gcn::OpenGLGraphics graphics;
    gcn::SDLInput input;
    gcn::Gui gui;
    gcn::Container top;
    std::unique_ptr<gcn::ImageFont> font;
    std::unique_ptr<gcn::ImageFont> hlfont;
};

testing_gl::GlContext* KrelButtonTest::context = nullptr;

TEST_F(KrelButtonTest, SizesLikeTheLibraryButtonWithoutFrame)
{
    struct Case {
        std::string caption;
        int width;
    };
    // Each width is the caption's glyph widths plus 8. For example, five 6-pixel spaces, an
    // 8-pixel X and one more space make 44, which gives 52. The height is the 17-pixel font plus
    // 8. Neither the highlight font nor a null image changes the size.
    const Case cases[] = {
        {"     X ", 52},
        {"X", 16},
        {"      ", 44},
    };
    for (const Case& c : cases) {
        KrelButton plain(c.caption);
        KrelButton full(c.caption, hlfont.get(), nullptr);
        for (const KrelButton* button : {&plain, &full}) {
            EXPECT_EQ(button->getWidth(), c.width) << c.caption;
            EXPECT_EQ(button->getHeight(), 25) << c.caption;
            EXPECT_EQ(button->getFrameSize(), 0u) << c.caption;
            EXPECT_EQ(button->getCaption(), c.caption);
        }
    }
}

// The colour of each row at a column of the face, and of the columns at the
// left and right edges, for heights at which the lower edge's lines meet or
// overwrite the upper bevel.
TEST_F(KrelButtonTest, DrawsTheBevelLineByLine)
{
    struct Case {
        int height;
        std::vector<int> rows;
    };
    // The row colours are written as 0xRRGGBB values, and b equals idleBorder.
    const int b = 0xB8B2A7;
    // Rows 1 to 5 are the upper bevel, and the three rows before the bottom border are the lower
    // edge. At height 10 the two meet; at height 8 the lower edge overwrites rows 4 and 5.
    const Case cases[] = {
        {25, {b, 0xFFFFFF, 0xFFFFFF, 0xF2EFE8, 0xF2EFE8, 0xEEEAE2, 0xE0DACE, 0xE0DACE, 0xE0DACE,
              0xE0DACE, 0xE0DACE, 0xE0DACE, 0xE0DACE, 0xE0DACE, 0xE0DACE, 0xE0DACE, 0xE0DACE,
              0xE0DACE, 0xE0DACE, 0xE0DACE, 0xE0DACE, 0xE5E0D5, 0xD7D1C7, 0xD4D1C2, b}},
        {10, {b, 0xFFFFFF, 0xFFFFFF, 0xF2EFE8, 0xF2EFE8, 0xEEEAE2, 0xE5E0D5, 0xD7D1C7, 0xD4D1C2, b}},
        {8, {b, 0xFFFFFF, 0xFFFFFF, 0xF2EFE8, 0xE5E0D5, 0xD7D1C7, 0xD4D1C2, b}},
    };
    for (const Case& c : cases) {
        KrelButton button("      ", hlfont.get(), nullptr);
        button.setHeight(c.height);
        place(button);
        frame();
        const int w = button.getWidth();
        const int h = c.height;
        for (int y = 0; y < h; ++y) {
            EXPECT_EQ(at(w / 2, y), rgb(c.rows[y])) << "height " << h << " row " << y;
            // Column w - 2 shows the row colours, so the right side has no inner line like the one
            // in column 1 on the left.
            EXPECT_EQ(at(w - 2, y), rgb(c.rows[y])) << "height " << h << " row " << y;
        }
        for (int y = 1; y < h - 1; ++y) {
            EXPECT_EQ(at(0, y), idleBorder) << "height " << h << " row " << y;
            EXPECT_EQ(at(1, y), innerLeft) << "height " << h << " row " << y;
            EXPECT_EQ(at(w - 1, y), idleBorder) << "height " << h << " row " << y;
        }
        // The four corners are left unpainted, and nothing is drawn at column w, one past the
        // right edge.
        for (const auto& corner : {std::make_pair(0, 0), std::make_pair(w - 1, 0),
                                   std::make_pair(0, h - 1), std::make_pair(w - 1, h - 1)})
            EXPECT_EQ(at(corner.first, corner.second), panelBase) << "height " << h;
        EXPECT_EQ(at(w, h / 2), panelBase) << "height " << h;
        // Removing the button leaves the next case's button alone in the container.
        top.remove(&button);
    }
}

TEST_F(KrelButtonTest, CaptionStandsAtFourFive)
{
    KrelButton button("     X ", hlfont.get(), nullptr);
    place(button);
    frame();
    // Five spaces of 6 pixels: the X fills x 34 to 41, rows 5 to 21.
    EXPECT_EQ(at(34, 5), white);
    EXPECT_EQ(at(41, 21), white);
    EXPECT_EQ(at(33, 10), face);
    EXPECT_EQ(at(42, 10), face);
    // Row 4 is still bevel, because the caption starts at row 5.
    EXPECT_EQ(at(37, 4), rgb(0xF2EFE8));
}

TEST_F(KrelButtonTest, HighlightsWhileThePointerIsOver)
{
    KrelButton button("     X ", hlfont.get(), nullptr);
    place(button);
    struct Step {
        const char* what;
        SDL_Event event;
        Rgb border;
        Rgb caption;
    };
    // The button is 52 wide, so x bx + 70 is off it and bx + 50 is on it.
    const Step steps[] = {
        {"pointer away", motion(bx - 20, by + 10), idleBorder, white},
        {"pointer over", motion(bx + 10, by + 10), highlightBorder, paleYellow},
        {"pointer moved on the button", motion(bx + 40, by + 20), highlightBorder, paleYellow},
        {"pointer left", motion(bx + 70, by + 10), idleBorder, white},
        {"pointer back", motion(bx + 50, by + 3), highlightBorder, paleYellow},
    };
    const int w = button.getWidth();
    for (const Step& s : steps) {
        send(s.event);
        EXPECT_EQ(at(w / 2, 0), s.border) << s.what;
        EXPECT_EQ(at(w / 2, 24), s.border) << s.what;
        EXPECT_EQ(at(0, 12), s.border) << s.what;
        EXPECT_EQ(at(w - 1, 12), s.border) << s.what;
        EXPECT_EQ(at(36, 12), s.caption) << s.what;
        // Column 1 keeps its inner colour whether or not the pointer is over the button.
        EXPECT_EQ(at(1, 12), innerLeft) << s.what;
    }
}

TEST_F(KrelButtonTest, HighlightedWithoutHighlightFontKeepsItsOwnFont)
{
    KrelButton button("     X ");
    place(button);
    send(motion(bx + 10, by + 10));
    EXPECT_NO_THROW(frame());
    EXPECT_EQ(at(36, 12), white);
    EXPECT_EQ(at(0, 12), highlightBorder);

    // A font set later is used on the next frame, without a new pointer event.
    button.setHighLightFont(hlfont.get());
    frame();
    EXPECT_EQ(at(36, 12), paleYellow);
}

TEST_F(KrelButtonTest, PressingChangesNothingInTheLook)
{
    KrelButton button("     X ", hlfont.get(), nullptr);
    place(button);
    send(motion(bx + 10, by + 10));
    std::vector<Rgb> over;
    // The full 25-row image while hovered is compared with the image after a press at the same
    // point.
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < button.getWidth(); ++x)
            over.push_back(at(x, y));
    send(press(bx + 10, by + 10));
    std::vector<Rgb> pressed;
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < button.getWidth(); ++x)
            pressed.push_back(at(x, y));
    EXPECT_EQ(over, pressed);
}

TEST_F(KrelButtonTest, IconStandsAtSevenAndHalfTheRemainingHeight)
{
    struct Case {
        int width;
        int height;
        int top;
    };
    // The icon's top is (25 - height) / 2, truncated toward zero: 5 / 2 = 2, 6 / 2 = 3, and -23 /
    // 2 = -11. A 48-pixel icon therefore starts above the button.
    const Case cases[] = {
        {20, 20, 2},
        {16, 19, 3},
        {20, 48, -11},
    };
    for (const Case& c : cases) {
        std::unique_ptr<gcn::OpenGLImage> icon(makeIcon(c.width, c.height));
        KrelButton button("X     ", hlfont.get(), icon.get());
        place(button);
        frame();
        // first and last clamp the icon to the visible rows, 0 to 24.
        const int first = std::max(c.top, 0);
        const int last = std::min(c.top + c.height, 25) - 1;
        // Drawn after the caption, the icon covers the X at x 7 to 11.
        EXPECT_EQ(at(7, first), iconBlue) << c.height;
        EXPECT_EQ(at(7 + c.width - 1, last), iconBlue) << c.height;
        EXPECT_EQ(at(9, 12), iconBlue) << c.height;
        // The X starts at x 4, so column 6 still shows it to the left of the icon.
        EXPECT_EQ(at(6, 12), white) << c.height;
        EXPECT_EQ(at(7 + c.width, 12), face) << c.height;
        if (c.top > 0) {
            // The row just above the icon falls in rows 1 and 2, which are the white upper bevel,
            // not the caption.
            EXPECT_EQ(at(7 + c.width / 2, c.top - 1), white) << c.height;
        }
        // Rows -1 and 25 show the panel, so a tall icon is clipped to the button.
        EXPECT_EQ(at(7, -1), panelBase) << c.height;
        EXPECT_EQ(at(7, 25), panelBase) << c.height;
        top.remove(&button);
    }
}

TEST_F(KrelButtonTest, SetImageNullRemovesTheIcon)
{
    std::unique_ptr<gcn::OpenGLImage> icon(makeIcon(20, 20));
    KrelButton button("      ", hlfont.get(), icon.get());
    place(button);
    frame();
    EXPECT_EQ(at(10, 10), iconBlue);
    button.setImage(nullptr);
    frame();
    EXPECT_EQ(at(10, 10), face);
}

// The right border goes to the visible edge of a button cut by its parent.
TEST_F(KrelButtonTest, BorderFollowsTheClipArea)
{
    gcn::Container narrow;
    // The container spans window x 0 to 129, so the button placed at 100 inside it shows only its
    // first 30 of 44 columns.
    narrow.setDimension(gcn::Rectangle(bx - 100, by, 130, 100));
    top.add(&narrow);
    KrelButton button("      ", hlfont.get(), nullptr);
    narrow.add(&button, 100, 0);
    frame();
    EXPECT_EQ(at(0, 10), idleBorder);
    // Column 29, the last visible one, gets the right border, and row 0 in that column stays
    // panel-coloured like a corner.
    EXPECT_EQ(at(29, 10), idleBorder);
    EXPECT_EQ(at(28, 10), face);
    EXPECT_EQ(at(29, 0), panelBase);
    EXPECT_EQ(at(30, 10), panelBase);
}

}
