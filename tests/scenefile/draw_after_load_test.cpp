#include <cmath>
#include <functional>

#include <GL/glu.h>

#include "tests/scenefile/scene_file_test.h"

namespace testing_scene {
namespace {

using testing_gl::Rgb;

bool isBeamBlue(Rgb p) { return p.b > 150 && p.b > p.r + 60 && p.b > p.g + 20; }
bool isRed(Rgb p) { return p.r > 50 && p.r > p.g + 30 && p.r > p.b + 30; }
bool isGreen(Rgb p) { return p.g > 120 && p.r < 90 && p.b < 90; }

class DrawAfterLoadTest : public SceneFileTest {
protected:
    // One frame as the main loop draws it, read before the buffers swap.
    void frame()
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        painter->draw();
    }

    // The colour of a point of the scene, seen through the painter's camera.
    static Rgb colourAt(double x, double y, double z)
    {
        glLoadIdentity();
        gluLookAt(0.0, 0.6, 0.8, 10.0, 10.0, 10.0, 0.0, 1.0, 0.0);
        const auto at = testing_gl::project(x, y, z);
        return testing_gl::pixelAt(at.x, at.y);
    }

    void load(const std::string& text)
    {
        std::string error;
        ASSERT_EQ(loadText(text, error), 1) << error;
    }
};

TEST_F(DrawAfterLoadTest, AddObjectModeWithoutNewObjectDrawsTheBeamOnly)
{
    load("<scene><beam length=\"1\" radius=\"0.025\"><force value=\"0.45\" dAngle=\"90\"/></beam></scene>");
    painter->setAddObjectMode(1);
    frame();
    EXPECT_EQ(testing_gl::countPixels(isRed), 0);
    EXPECT_EQ(testing_gl::countPixels(isGreen), 0);
    EXPECT_GT(testing_gl::countPixels(isBeamBlue), 1000);

    painter->setAddObjectMode(0);
    frame();
    EXPECT_GT(testing_gl::countPixels(isGreen), 100);
}

TEST_F(DrawAfterLoadTest, SecondBeamStandsAtTheSumOfBothPositions)
{
    load("<scene><beam length=\"1\" radius=\"0.025\" x=\"0.2\"/>"
         "<beam length=\"1\" radius=\"0.025\" y=\"0.3\"/></scene>");
    frame();
    EXPECT_TRUE(isBeamBlue(colourAt(0.2, 0.0, 0.5)));
    EXPECT_TRUE(isBeamBlue(colourAt(0.2, 0.3, 0.5)));
    EXPECT_FALSE(isBeamBlue(colourAt(0.0, 0.3, 0.5)));
}

}
}
