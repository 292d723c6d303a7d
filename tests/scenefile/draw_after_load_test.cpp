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

    static int countPixels(const std::function<bool(Rgb)>& test)
    {
        const auto pixels = testing_gl::readFrame();
        int n = 0;
        for (std::size_t i = 0; i + 2 < pixels.size(); i += 3)
            n += test({pixels[i], pixels[i + 1], pixels[i + 2]}) ? 1 : 0;
        return n;
    }

    // The colour of a point of the scene, seen through the painter's camera.
    static Rgb colourAt(double x, double y, double z)
    {
        glLoadIdentity();
        gluLookAt(0.0, 0.6, 0.8, 10.0, 10.0, 10.0, 0.0, 1.0, 0.0);
        GLdouble modelView[16], projection[16];
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        GLdouble wx, wy, wz;
        gluProject(x, y, z, modelView, projection, viewport, &wx, &wy, &wz);
        return testing_gl::pixelAt(static_cast<int>(std::lround(wx)),
                                   testing_gl::windowHeight - 1 - static_cast<int>(std::lround(wy)));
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
    EXPECT_EQ(countPixels(isRed), 0);
    EXPECT_EQ(countPixels(isGreen), 0);
    EXPECT_GT(countPixels(isBeamBlue), 1000);

    painter->setAddObjectMode(0);
    frame();
    EXPECT_GT(countPixels(isGreen), 100);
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
