/*
 * Checks the scene model in isolation: the load kinds (force, torque, pier) that share the
 * Workload base, and Beam, which stores copies of its pending new object. The load tests cover
 * type codes, constructors, copies built from a pointer to a source, and setters that store any
 * value. The Beam tests cover its stored values, its coordinate copies, and how addObject copies
 * newObject into the objects array up to maxObjects. No GL context is needed, because nothing here
 * draws.
 */
#include <cmath>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "scene/beam.h"
#include "scene/force.h"
#include "scene/pier.h"
#include "scene/torque.h"

namespace {

// Compares with exact equality: every value the tests pass in is stored without arithmetic, so it
// must come back bit for bit.
void expectCoord(const WorkloadCoord& c, double shift, double dAngle, double vAngle)
{
    EXPECT_EQ(c.shift, shift);
    EXPECT_EQ(c.dAngle, dAngle);
    EXPECT_EQ(c.vAngle, vAngle);
}

// Type codes are 1 for a force, 2 for a torque and 3 for a pier, whichever constructor built the
// load. A copy made from a pointer to a source keeps the source's kind.
TEST(LoadKinds, TypeCodesOfEveryConstructor)
{
    Force force;
    Force valued(2.0);
    Force full(0.5, 90, 0, 0.45);
    Torque torque;
    Torque torqueFull(0.5, 90, 0, 0.45);
    Pier pier;
    Pier pierFull(0.5, 90, 0);
    Force forceCopy(&full);
    Torque torqueCopy(&torqueFull);
    Pier pierCopy(&pierFull);

    // Holding each load by a const reference to the base makes getType answer through the Workload
    // interface, not through the derived class.
    const struct {
        const Workload& load;
        int type;
    } cases[] = {
        {force, 1}, {valued, 1}, {full, 1}, {forceCopy, 1},
        {torque, 2}, {torqueFull, 2}, {torqueCopy, 2},
        {pier, 3}, {pierFull, 3}, {pierCopy, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.load.getType(), c.type);
}

// Only codes 0 to 3 have names; any code above or below, such as 4 or -1, maps to an empty string.
TEST(LoadKinds, TypeStrings)
{
    const struct {
        int type;
        const char* text;
    } cases[] = {{0, "Undefined"}, {1, "Force"}, {2, "Torque"}, {3, "Pier"}, {4, ""}, {-1, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(Workload::getTypeString(c.type), c.text) << c.type;
}

// Force(double) sets only the value, so its placement still starts at zero like every
// default-built load.
TEST(LoadKinds, DefaultConstructorsStartAtZero)
{
    Force force;
    Force valued(3.0);
    Torque torque;
    Pier pier;
    expectCoord(force.getCoord(), 0, 0, 0);
    expectCoord(valued.getCoord(), 0, 0, 0);
    expectCoord(torque.getCoord(), 0, 0, 0);
    expectCoord(pier.getCoord(), 0, 0, 0);
    EXPECT_EQ(force.getValue(), 0.0);
    EXPECT_EQ(valued.getValue(), 3.0);
    EXPECT_EQ(torque.getValue(), 0.0);
}

TEST(LoadKinds, FullConstructorsKeepPlacementAndValue)
{
    Force force(0.5, 90, 0, 0.45);
    Torque torque(0.25, -30, 400, -2);
    Pier pier(0.5, 90, 0);
    expectCoord(force.getCoord(), 0.5, 90, 0);
    EXPECT_EQ(force.getValue(), 0.45);
    expectCoord(torque.getCoord(), 0.25, -30, 400);
    EXPECT_EQ(torque.getValue(), -2);
    expectCoord(pier.getCoord(), 0.5, 90, 0);
}

// Each side is changed after the copy is made and the other side is checked, so a copy sharing
// state with its source would fail in either direction.
TEST(LoadKinds, CopiesAreIndependentOfTheirSource)
{
    Force force(0.1, 10, 20, 0.3);
    Force forceCopy(&force);
    force.setForce(0.9, 1, 2, 3);
    expectCoord(forceCopy.getCoord(), 0.1, 10, 20);
    EXPECT_EQ(forceCopy.getValue(), 0.3);
    forceCopy.setForce(0.2, 5, 6, 7);
    expectCoord(force.getCoord(), 0.9, 1, 2);
    EXPECT_EQ(force.getValue(), 3);

    Torque torque(0.1, 10, 20, 0.3);
    Torque torqueCopy(&torque);
    torque.setTorque(0.9, 1, 2, 3);
    expectCoord(torqueCopy.getCoord(), 0.1, 10, 20);
    EXPECT_EQ(torqueCopy.getValue(), 0.3);

    Pier pier(0.1, 10, 20);
    Pier pierCopy(&pier);
    pier.setPier(0.9, 1, 2);
    expectCoord(pierCopy.getCoord(), 0.1, 10, 20);
}

// No setter checks its range: a negative shift, a 720 degree angle and a NaN value are all kept,
// and each call still returns 1.
TEST(LoadKinds, SettersStoreAnythingAndReturnOne)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Force force;
    Torque torque;
    Pier pier;
    EXPECT_EQ(force.setForce(-1, 720, -45, -0.5), 1);
    EXPECT_EQ(torque.setTorque(-1, 720, -45, nan), 1);
    EXPECT_EQ(pier.setPier(-1, 720, -45), 1);
    expectCoord(force.getCoord(), -1, 720, -45);
    EXPECT_EQ(force.getValue(), -0.5);
    // NaN never compares equal, even to itself, so it is checked with isnan rather than EXPECT_EQ.
    EXPECT_TRUE(std::isnan(torque.getValue()));
    expectCoord(pier.getCoord(), -1, 720, -45);
}

// getCoord returns a WorkloadCoord by value, so editing the returned struct cannot reach the load.
TEST(LoadKinds, ChangingTheReturnedPlacementLeavesTheLoad)
{
    Force force(0.5, 90, 0, 0.45);
    WorkloadCoord c = force.getCoord();
    c.shift = 0.9;
    EXPECT_EQ(c.shift, 0.9);
    expectCoord(force.getCoord(), 0.5, 90, 0);
}

TEST(LoadKinds, DeletingThroughTheBaseReleasesTheWholeLoad)
{
    // Run under the address sanitizer: a non-virtual destructor shows as a mismatch.
    std::unique_ptr<Workload> loads[] = {std::make_unique<Force>(0.1, 2, 3, 4),
                                         std::make_unique<Torque>(0.1, 2, 3, 4),
                                         std::make_unique<Pier>(0.1, 2, 3)};
    // The real check happens when the array of unique_ptr releases each load through the base
    // pointer at the end of scope.
    EXPECT_EQ(loads[2]->getType(), 3);
}

// The constructor takes height, radius and then x, y, z. A new beam holds no loads and has no
// pending new object.
TEST(Beam, ConstructorStoresItsValues)
{
    Beam beam(1.0, 0.025, 0, 0, 0);
    EXPECT_EQ(beam.getHeight(), 1.0);
    EXPECT_EQ(beam.getRadius(), 0.025);
    EXPECT_EQ(beam.getCurCoord().x, 0.0f);
    EXPECT_EQ(beam.count, 0);
    EXPECT_EQ(beam.newObject, nullptr);

    Beam other(2.5, 0.1, 0.1, -3, 7);
    // Coordinates are held as float, so 0.1 is compared with 0.1f. Comparing with the double 0.1
    // would fail, because 0.1f is not equal to it.
    EXPECT_EQ(other.getCurCoord().x, 0.1f);
    EXPECT_EQ(other.getCurCoord().y, -3.0f);
    EXPECT_EQ(other.getCurCoord().z, 7.0f);
    EXPECT_EQ(other.getHeight(), 2.5);
    EXPECT_EQ(other.getRadius(), 0.1);
}

TEST(Beam, ReturnedCoordinatesAreCopies)
{
    Beam beam(1.0, 0.025, 1, 2, 3);
    Coord c = beam.getCurCoord();
    c.x = 9;
    EXPECT_EQ(c.x, 9.0f);
    // GetAllCoord hands back a float array of x, y, z that the caller owns; unique_ptr<float[]>
    // frees it with delete[].
    std::unique_ptr<float[]> all(beam.getCurCoord().GetAllCoord());
    EXPECT_EQ(all[0], 1.0f);
    EXPECT_EQ(all[1], 2.0f);
    EXPECT_EQ(all[2], 3.0f);
    all[0] = 9;
    EXPECT_EQ(beam.getCurCoord().x, 1.0f);
}

// addObject copies newObject into the next slot and leaves newObject in place, which is why the
// test deletes it itself before assigning another.
TEST(Beam, AddObjectStoresSeparateCopiesInOrder)
{
    Beam beam(1.0, 0.025, 0, 0, 0);
    beam.newObject = new Force(0.3, 90, 0, 0.45);
    beam.addObject();
    beam.addObject();
    ASSERT_EQ(beam.count, 2);
    EXPECT_NE(beam.objects[0], beam.objects[1]);
    EXPECT_NE(beam.objects[0], beam.newObject);
    for (int i = 0; i < 2; ++i) {
        auto* force = dynamic_cast<Force*>(beam.objects[i]);
        ASSERT_NE(force, nullptr);
        expectCoord(force->getCoord(), 0.3, 90, 0);
        EXPECT_EQ(force->getValue(), 0.45);
    }

    // Changing the pending object after adding it must not reach the copy already stored in
    // objects[0].
    dynamic_cast<Force*>(beam.newObject)->setForce(0.7, 0, 0, 1);
    expectCoord(beam.objects[0]->getCoord(), 0.3, 90, 0);

    delete beam.newObject;
    beam.newObject = new Pier(0.2, 90, 0);
    beam.addObject();
    delete beam.newObject;
    beam.newObject = new Torque(0.4, 0, 0, 0.45);
    beam.addObject();
    ASSERT_EQ(beam.count, 4);
    EXPECT_EQ(beam.objects[2]->getType(), 3);
    EXPECT_EQ(beam.objects[3]->getType(), 2);
}

// Calls past maxObjects are ignored instead of writing beyond the array, so count stays at
// maxObjects after the five extra calls.
TEST(Beam, AddObjectStopsAtTheLimit)
{
    Beam beam(1.0, 0.025, 0, 0, 0);
    beam.newObject = new Pier(0.2, 90, 0);
    for (int i = 0; i < Beam::maxObjects + 5; ++i)
        beam.addObject();
    EXPECT_EQ(beam.count, Beam::maxObjects);
}

// With newObject null, addObject returns without storing anything.
TEST(Beam, AddObjectWithoutNewObjectDoesNothing)
{
    Beam beam(1.0, 0.025, 0, 0, 0);
    beam.addObject();
    EXPECT_EQ(beam.count, 0);
}

}
