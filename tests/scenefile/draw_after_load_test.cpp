/*
 * Loads scene text into the fixture's painter, draws one frame and reads the colour buffer to
 * check what was drawn and where. The colour predicates sort pixels by their dominant channel:
 * blue for rods, green for stored forces, pale yellow for piers and red for the pending new
 * object. A point of the scene is projected through the same camera as the painter's, and a small
 * window of pixels around it is searched.
 */
#include <cmath>
#include <functional>

#include <GL/glu.h>

#include "tests/scenefile/scene_file_test.h"

namespace testing_scene {
namespace {

using testing_gl::Rgb;

// The thresholds are loose, because lighting darkens each colour across a tube; each test only
// asks whether a channel clearly dominates.
bool isBeamBlue(Rgb p) { return p.b > 150 && p.b > p.r + 60 && p.b > p.g + 20; }
bool isRed(Rgb p) { return p.r > 50 && p.r > p.g + 30 && p.r > p.b + 30; }
bool isGreen(Rgb p) { return p.g > 120 && p.r < 90 && p.b < 90; }
bool isPaleYellow(Rgb p) { return p.r > 150 && p.g > 150 && p.b < p.r - 40; }

class DrawAfterLoadTest : public SceneFileTest {
protected:
    // One frame as the main loop draws it, read before the buffers swap.
    void frame()
    {
        // The depth buffer is cleared as well, so nothing drawn in an earlier frame can hide this
        // one.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        painter->draw();
    }

    // Whether a pixel within three of a point of the scene, seen through the
    // painter's camera, has the colour: lit tubes shade to near black at
    // their edges.
    static bool shownNear(double x, double y, double z, bool (*colour)(Rgb))
    {
        // The matrix is reset first so that gluLookAt is not multiplied onto whatever the painter
        // left. These look-at values must equal the painter's own camera, or the projected point
        // misses the drawn pixels.
        glLoadIdentity();
        gluLookAt(0.0, 0.6, 0.8, 10.0, 10.0, 10.0, 0.0, 1.0, 0.0);
        const auto at = testing_gl::project(x, y, z);
        // The 7 by 7 window, three pixels each way, allows for rounding in the projection and for
        // the dark edges.
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                if (colour(testing_gl::pixelAt(at.x + dx, at.y + dy)))
                    return true;
        return false;
    }

    void load(const std::string& text)
    {
        std::string error;
        // A failed ASSERT inside a void helper only returns from the helper, so the test carries
        // on drawing an empty or partial scene.
        ASSERT_EQ(loadText(text, error), 1) << error;
    }
};

// A loaded beam has no pending new object. In add-object mode this draws nothing red and hides the
// stored force, leaving only the rod; leaving the mode brings the green force back.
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

// A point of the scene that must, or must not, show a colour.
struct Probe {
    const char* what;
    double x, y, z;
    bool (*colour)(Rgb);
    bool shown;
};

// Beam positions are absolute rather than added up, and each beam draws only its own loads. Probes
// put the shift along z, so the force at shift 0.8 is looked for at z 0.8.
TEST_F(DrawAfterLoadTest, EachBeamStandsAtItsOwnPlaceWithItsOwnLoads)
{
    load("<scene><beam length=\"1\" radius=\"0.025\" x=\"0.2\">"
         "<force shift=\"0.8\" value=\"0.45\" dAngle=\"90\"/></beam>"
         "<beam length=\"1\" radius=\"0.025\" y=\"0.6\">"
         "<pier shift=\"0.2\" dAngle=\"90\"/></beam></scene>");
    frame();
    const Probe placed[] = {
        {"beam 0's rod", 0.2, 0.0, 0.5, isBeamBlue, true},
        {"beam 1's rod", 0.0, 0.6, 0.5, isBeamBlue, true},
        {"a rod at the sum of both positions", 0.2, 0.6, 0.5, isBeamBlue, false},
        {"beam 0's force", 0.2, 0.4, 0.8, isGreen, true},
        {"beam 0's force on beam 1", 0.0, 1.0, 0.8, isGreen, false},
        {"beam 1's pier", 0.0, 0.5, 0.2, isPaleYellow, true},
        {"beam 1's pier on beam 0", 0.2, -0.1, 0.2, isPaleYellow, false},
    };
    for (const Probe& p : placed)
        EXPECT_EQ(shownNear(p.x, p.y, p.z, p.colour), p.shown) << p.what;

    // In add-object mode the red new object is drawn on the current beam only, the stored loads of
    // every beam are hidden, and the rods stay visible.
    painter->setNewObjectType(1);
    painter->setNewObjectArgs(0.3, 90, 0, 0.45);
    painter->setAddObjectMode(1);
    frame();
    const Probe adding[] = {
        {"beam 1's rod", 0.0, 0.6, 0.5, isBeamBlue, true},
        {"the new object on the current beam", 0.2, 0.4, 0.3, isRed, true},
        {"the new object on beam 1", 0.0, 1.0, 0.3, isRed, false},
    };
    for (const Probe& p : adding)
        EXPECT_EQ(shownNear(p.x, p.y, p.z, p.colour), p.shown) << p.what << " in add-object mode";
    EXPECT_EQ(testing_gl::countPixels(isGreen), 0);
    EXPECT_EQ(testing_gl::countPixels(isPaleYellow), 0);
}

}
}
