/*
 * Drives a Painter in a test GL context and checks the drawn frames by pixel colour. The checks
 * cover the beam, the colours of placed and new loads, what add-object mode hides, the smallest
 * torque that still draws, huge and negative values, and the GL state that draw leaves behind.
 * Each test gets a fresh Painter built after the model-view matrix is reset, while the suite
 * shares one GL context. An object is set up by type, then arguments, and is then either saved as
 * placed or shown as the new object through setAddObjectMode(1).
 */
#include <cmath>
#include <limits>
#include <memory>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "scene/painter.h"
#include "tests/support/glcontext.h"

namespace {

// The painter sets up its light while the model-view matrix is the identity,
// as it is when the program makes it.
std::unique_ptr<Painter> freshPainter()
{
    glLoadIdentity();
    return std::make_unique<Painter>();
}

using testing_gl::Rgb;
using testing_gl::pixelAt;

// These colour tests use margins, so lit shading of the same colour still matches.
bool isBeamBlue(Rgb p) { return p.b > 150 && p.b > p.r + 60 && p.b > p.g + 20; }
bool isRed(Rgb p) { return p.r > 50 && p.r > p.g + 30 && p.r > p.b + 30; }

// Lit tubes shade to near black at their edges: look a few pixels around.
bool redNear(int x, int y)
{
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            if (isRed(pixelAt(x + dx, y + dy)))
                return true;
    return false;
}
bool isGreen(Rgb p) { return p.g > 120 && p.r < 90 && p.b < 90; }

class DrawTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { context = new testing_gl::GlContext(); }
    static void TearDownTestSuite() { delete context; }

    // One frame as the main loop draws it, read before the buffers swap.
    void frame()
    {
        // The clear comes before draw, so a frame shows the clear colour left by the previous
        // frame. This is why tests read pixels only after a second frame when they need the
        // painter's own background.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        painter->draw();
    }

    void addPlaced(int type, double shift, double dAngle, double vAngle, double value)
    {
        painter->setNewObjectType(type);
        painter->setNewObjectArgs(shift, dAngle, vAngle, value);
        // Saving uses the type and arguments set just before it and makes the object a placed one.
        painter->saveNewObject();
    }

    static testing_gl::GlContext* context;
    std::unique_ptr<Painter> painter = freshPainter();
};

testing_gl::GlContext* DrawTest::context = nullptr;

TEST_F(DrawTest, FirstFrameIsClearedBlackLaterFramesGrey)
{
    glClearColor(0, 0, 0, 0);
    frame();
    const Rgb first = pixelAt(5, 5);
    // The first frame shows the black clear colour set here. The second shows the grey of 242 that
    // the first draw left for the next clear.
    EXPECT_EQ(first.r + first.g + first.b, 0);
    frame();
    const Rgb later = pixelAt(5, 5);
    EXPECT_NEAR(later.r, 242, 1);
    EXPECT_NEAR(later.g, 242, 1);
    EXPECT_NEAR(later.b, 242, 1);
}

TEST_F(DrawTest, DefaultBeamRunsFromLeftToRightOfCentre)
{
    frame();
    frame();
    EXPECT_TRUE(isBeamBlue(pixelAt(185, 385)));
    EXPECT_TRUE(isBeamBlue(pixelAt(516, 510)));
    // The midpoint of the two ends, (350, 447) in integer division, must also be beam blue, so the
    // beam spans between them.
    EXPECT_TRUE(isBeamBlue(pixelAt((185 + 516) / 2, (385 + 510) / 2)));
    // Nothing at or right of x = 720 may be beam blue, sampled every 7 pixels in both directions.
    for (int x = 720; x < testing_gl::windowWidth; x += 7)
        for (int y = 0; y < testing_gl::windowHeight; y += 7)
            ASSERT_FALSE(isBeamBlue(pixelAt(x, y))) << x << "," << y;
}

TEST_F(DrawTest, ForceAtPanelDefaultsStandsAboveTheBeam)
{
    painter->setNewObjectType(1);
    painter->setNewObjectArgs(0, 90, 0, 0.45);
    painter->setAddObjectMode(1);
    frame();
    const auto tail = testing_gl::project(0, 0.5, 0);
    const auto axis = testing_gl::project(0, 0, 0);
    // The projected tail's y must be more than 100 pixels less than the axis's y, and the tail and
    // a point part way up must both have red nearby.
    EXPECT_LT(tail.y, axis.y - 100);
    EXPECT_TRUE(redNear(tail.x, tail.y));
    const auto mid = testing_gl::project(0, 0.3, 0);
    EXPECT_TRUE(redNear(mid.x, mid.y));
}

TEST_F(DrawTest, AddObjectModeShowsOnlyTheBeamAndTheNewObject)
{
    addPlaced(1, 0.5, 90, 0, 0.45);
    painter->setNewObjectType(3);
    painter->setNewObjectArgs(0.2, 90, 0, 0);
    painter->setAddObjectMode(1);
    frame();
    // In add mode the new object draws red and the placed force's green is absent. With the mode
    // off, the red new object is gone and the placed force shows green.
    EXPECT_EQ(testing_gl::countPixels(isGreen), 0);
    EXPECT_GT(testing_gl::countPixels(isRed), 100);

    painter->setAddObjectMode(0);
    frame();
    EXPECT_EQ(testing_gl::countPixels(isRed), 0);
    EXPECT_GT(testing_gl::countPixels(isGreen), 100);
}

TEST_F(DrawTest, PlacedLoadsTakeTheirKindsColours)
{
    addPlaced(2, 0.5, 0, 0, 0.45);
    addPlaced(3, 0.8, 90, 0, 0);
    frame();
    auto violet = [](Rgb p) { return p.b > 100 && p.r > 20 && p.g < p.r && p.b > p.r + 40 && p.g < 60; };
    auto paleYellow = [](Rgb p) { return p.r > 150 && p.g > 150 && p.b < p.r - 40; };
    EXPECT_GT(testing_gl::countPixels(violet), 100);
    EXPECT_GT(testing_gl::countPixels(paleYellow), 100);
}

TEST_F(DrawTest, TorquesBelowTheSmallestValueDrawNothing)
{
    frame();
    frame();
    const auto beamOnly = testing_gl::readFrame();

    // Values with magnitude below 0.008, and NaN, leave the frame identical to the beam alone; a
    // magnitude of 0.008 already draws red.
    const double values[] = {0.0079, -0.0079, std::numeric_limits<double>::quiet_NaN()};
    for (double value : values) {
        painter->setNewObjectType(2);
        painter->setNewObjectArgs(0.5, 0, 0, value);
        painter->setAddObjectMode(1);
        frame();
        EXPECT_TRUE(testing_gl::readFrame() == beamOnly) << value;
    }

    for (double value : {0.008, -0.008}) {
        painter->setNewObjectArgs(0.5, 0, 0, value);
        frame();
        EXPECT_FALSE(testing_gl::readFrame() == beamOnly) << value;
        EXPECT_GT(testing_gl::countPixels(isRed), 0) << value;
    }
}

TEST_F(DrawTest, HugeValuesDrawWithoutFault)
{
    const struct {
        int type;
        double value;
    } cases[] = {{1, 1e300}, {1, -1e300}, {2, 1e300}, {2, std::numeric_limits<double>::infinity()}};
    // Each case must still leave the beam's left end visible after drawing.
    for (const auto& c : cases) {
        painter->setNewObjectType(c.type);
        painter->setNewObjectArgs(0.5, 90, 0, c.value);
        painter->setAddObjectMode(1);
        frame();
        EXPECT_TRUE(isBeamBlue(pixelAt(185, 385))) << c.type << " " << c.value;
    }
}

// A load of value -v is the load of value v turned half a turn about the load
// frame's X axis, which is that load at dAngle + 180 and -vAngle.
TEST_F(DrawTest, NegativeLoadsDrawAsTheOppositeLoadTurnedOver)
{
    frame();
    frame();
    const auto beamOnly = testing_gl::readFrame();

    const struct {
        int type;
        double value;
    } cases[] = {{1, -0.45}, {1, -0.05}, {2, -0.45}, {2, -0.02}};
    for (const auto& c : cases) {
        painter->setNewObjectType(c.type);
        // For -0.45 this first draws +0.45 at dAngle 210 and vAngle -40, then -0.45 at dAngle 30
        // and vAngle 40, and the two frames must be identical.
        painter->setNewObjectArgs(0.5, 30 + 180, -40, -c.value);
        painter->setAddObjectMode(1);
        frame();
        const auto turnedOver = testing_gl::readFrame();
        EXPECT_FALSE(turnedOver == beamOnly) << c.type << " " << c.value;

        painter->setNewObjectArgs(0.5, 30, 40, c.value);
        frame();
        EXPECT_TRUE(testing_gl::readFrame() == turnedOver) << c.type << " " << c.value;
    }
}

TEST_F(DrawTest, TorqueRingEncirclesTheBeam)
{
    painter->setNewObjectType(2);
    painter->setNewObjectArgs(0.5, 0, 0, 0.45);
    painter->setAddObjectMode(1);
    frame();
    // Four points at radius 0.225 in quarter turns around the beam at z = 0.5.
    const double onRing[][2] = {{0.225, 0}, {0, -0.225}, {-0.225, 0}, {0, 0.225}};
    for (const auto& at : onRing) {
        const auto p = testing_gl::project(at[0], at[1], 0.5);
        EXPECT_TRUE(redNear(p.x, p.y)) << at[0] << "," << at[1];
    }
    // Since 0.81² + 0.59² is about 1, this point lies at the ring's radius but in the stretch that
    // the ring leaves open.
    const auto gap = testing_gl::project(0.225 * 0.81, 0.225 * 0.59, 0.5);
    EXPECT_FALSE(redNear(gap.x, gap.y)) << "the gap between the ring's end and its ball";
}

TEST_F(DrawTest, StateAfterDraw)
{
    frame();
    GLfloat light[4];
    glGetLightfv(GL_LIGHT0, GL_POSITION, light);
    // Light 0 ends at (-1, 0.3, -1) with w = 0, which in OpenGL is a directional light.
    EXPECT_FLOAT_EQ(light[0], -1.0f);
    EXPECT_FLOAT_EQ(light[1], 0.3f);
    EXPECT_FLOAT_EQ(light[2], -1.0f);
    EXPECT_FLOAT_EQ(light[3], 0.0f);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_LINE_SMOOTH));
    GLint mode;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    GLdouble projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(projection[i], i % 5 == 0 ? 1.0 : 0.0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}
