/*
 * Checks how Painter edits its pending new object and stores copies of it on the current beam,
 * using a real GL context shared by the whole suite. Each test gets its own fresh painter, built
 * with the model-view matrix reset. The tests cover the shift clamp, the kind chosen by a type
 * code, saved copies, the add-object mode flag and the quit flag.
 */
#include <cmath>
#include <limits>
#include <memory>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "scene/force.h"
#include "scene/painter.h"
#include "scene/pier.h"
#include "scene/torque.h"
#include "tests/support/glcontext.h"

namespace {

// The painter sets up its light while the model-view matrix is the identity,
// as it is when the program makes it.
std::unique_ptr<Painter> freshPainter()
{
    // glLoadIdentity acts on the current matrix, so the light set up by the constructor does not
    // pick up transforms left behind by an earlier test.
    glLoadIdentity();
    return std::make_unique<Painter>();
}

const double nan = std::numeric_limits<double>::quiet_NaN();

class PainterTest : public ::testing::Test {
protected:
    // The context is created once, before any fixture object, because the member initializer below
    // runs freshPainter and its GL calls for every test.
    static void SetUpTestSuite() { context = new testing_gl::GlContext(); }
    static void TearDownTestSuite() { delete context; }

    // Both helpers read through getCurrentBeam, so they always show the beam that the painter's
    // editing calls act on.
    const Beam& beam() const { return painter->getCurrentBeam(); }
    const Workload* newObject() const { return beam().newObject; }

    static testing_gl::GlContext* context;
    std::unique_ptr<Painter> painter = freshPainter();
};

testing_gl::GlContext* PainterTest::context = nullptr;

// A fresh painter has one beam of height 1 and radius 0.025 at the origin, no stored loads, and a
// Torque waiting as its new object.
TEST_F(PainterTest, FreshPainter)
{
    EXPECT_EQ(painter->isAddObjectMode(), 0);
    EXPECT_EQ(painter->wantsQuit(), 0);
    EXPECT_EQ(painter->getBeamCount(), 1);
    EXPECT_EQ(beam().getHeight(), 1.0);
    EXPECT_EQ(beam().getRadius(), 0.025);
    const Coord at = beam().getCurCoord();
    EXPECT_EQ(at.x, 0.0f);
    EXPECT_EQ(at.y, 0.0f);
    EXPECT_EQ(at.z, 0.0f);
    EXPECT_EQ(beam().count, 0);
    ASSERT_NE(newObject(), nullptr);
    EXPECT_NE(dynamic_cast<const Torque*>(newObject()), nullptr);
}

// The shift is clamped to the range 0 to 1 of the fresh beam: 1.5 becomes 1 and -0.2 becomes 0,
// while infinity is clamped to 1.
TEST_F(PainterTest, ShiftIsClampedToTheBeam)
{
    const struct {
        double given;
        double stored;
    } cases[] = {{1.5, 1.0}, {-0.2, 0.0}, {1.0, 1.0}, {0.0, 0.0}, {0.5, 0.5},
                 {std::numeric_limits<double>::infinity(), 1.0}};
    painter->setNewObjectType(1);
    for (const auto& c : cases) {
        painter->setNewObjectArgs(c.given, 90, 0, 0.45);
        EXPECT_EQ(newObject()->getCoord().shift, c.stored) << c.given;
    }
    // NaN fails every comparison, so the clamp lets it through unchanged.
    painter->setNewObjectArgs(nan, 90, 0, 0.45);
    EXPECT_TRUE(std::isnan(newObject()->getCoord().shift));
}

// Only the shift is limited: the angle 370, the angle -45 and the negative value are stored
// exactly as given.
TEST_F(PainterTest, OnlyTheShiftIsClamped)
{
    painter->setNewObjectType(1);
    painter->setNewObjectArgs(0.5, 370, -45, -2);
    const auto* force = dynamic_cast<const Force*>(newObject());
    ASSERT_NE(force, nullptr);
    EXPECT_EQ(force->getCoord().shift, 0.5);
    EXPECT_EQ(force->getCoord().dAngle, 370);
    EXPECT_EQ(force->getCoord().vAngle, -45);
    EXPECT_EQ(force->getValue(), -2);
}

TEST_F(PainterTest, ArgsReachEveryKind)
{
    painter->setNewObjectType(2);
    painter->setNewObjectArgs(0.25, 0, 30, 0.6);
    const auto* torque = dynamic_cast<const Torque*>(newObject());
    ASSERT_NE(torque, nullptr);
    EXPECT_EQ(torque->getCoord().vAngle, 30);
    EXPECT_EQ(torque->getValue(), 0.6);

    painter->setNewObjectType(3);
    painter->setNewObjectArgs(0.5, 90, 0, 0.45);
    const auto* pier = dynamic_cast<const Pier*>(newObject());
    ASSERT_NE(pier, nullptr);
    EXPECT_EQ(pier->getCoord().shift, 0.5);
    EXPECT_EQ(pier->getCoord().dAngle, 90);
    EXPECT_EQ(pier->getCoord().vAngle, 0);
}

// Codes 1, 2 and 3 pick a force, a torque and a pier, and any other code falls back to a force.
// The arguments are set before each type change to show that the new object always starts at shift
// 0.
TEST_F(PainterTest, NewObjectTypeByCode)
{
    const struct {
        int code;
        int type;
    } cases[] = {{1, 1}, {2, 2}, {3, 3}, {0, 1}, {4, 1}, {-1, 1}};
    for (const auto& c : cases) {
        painter->setNewObjectArgs(0.7, 45, 45, 0.9);
        painter->setNewObjectType(c.code);
        ASSERT_NE(newObject(), nullptr);
        EXPECT_EQ(newObject()->getType(), c.type) << c.code;
        EXPECT_EQ(newObject()->getCoord().shift, 0.0) << "placement must not carry over";
    }
}

// Changing the arguments after both saves must leave the two stored forces at their saved shift
// and value.
TEST_F(PainterTest, SaveNewObjectStoresEqualSeparateCopies)
{
    painter->setNewObjectType(1);
    painter->setNewObjectArgs(0.3, 90, 0, 0.45);
    painter->saveNewObject();
    painter->saveNewObject();
    ASSERT_EQ(beam().count, 2);
    EXPECT_NE(beam().objects[0], beam().objects[1]);
    painter->setNewObjectArgs(0.8, 10, 10, 1);
    for (int i = 0; i < 2; ++i) {
        const auto* force = dynamic_cast<const Force*>(beam().objects[i]);
        ASSERT_NE(force, nullptr);
        EXPECT_EQ(force->getCoord().shift, 0.3);
        EXPECT_EQ(force->getValue(), 0.45);
    }
}

// Add-object mode does not gate either setNewObjectArgs or saveNewObject, and saving leaves the
// pending object in place for the next save.
TEST_F(PainterTest, EditingIgnoresAddObjectMode)
{
    painter->setNewObjectType(3);
    painter->setAddObjectMode(1);
    EXPECT_EQ(painter->isAddObjectMode(), 1);
    painter->setNewObjectArgs(0.4, 90, 0, 0);
    painter->saveNewObject();
    painter->setAddObjectMode(0);
    EXPECT_EQ(painter->isAddObjectMode(), 0);
    painter->saveNewObject();
    EXPECT_EQ(beam().count, 2);
    EXPECT_NE(newObject(), nullptr);
}

// Setting the quit flag twice still reads 1, so the flag is set rather than counted.
TEST_F(PainterTest, QuitRequestStays)
{
    painter->setWantsQuit();
    painter->setWantsQuit();
    EXPECT_EQ(painter->wantsQuit(), 1);
}

}
