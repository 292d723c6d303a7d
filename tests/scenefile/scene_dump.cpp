/*
 * Builds a text snapshot of a painter for tests: a header line with its two flags, then for each
 * beam a line with its size, position and new-object mark, followed by one indented line per
 * placed load. Every number goes through hex, so doubles print exactly.
 */
#include "tests/scenefile/scene_dump.h"

#include <cstdio>

#include "scene/force.h"
#include "scene/painter.h"
#include "scene/torque.h"

namespace testing_scene {

namespace {

std::string hex(double number)
{
    char text[40];
    // %a prints the exact binary value, e.g. 1.5 as 0x1.8p+0, after a leading space so fields can
    // be chained; 40 characters is more than any double needs.
    std::snprintf(text, sizeof text, " %a", number);
    return text;
}

std::string valueOf(const Workload& load)
{
    // Only forces and torques give a value field; any other workload type gets none.
    if (const auto* force = dynamic_cast<const Force*>(&load))
        return " value" + hex(force->getValue());
    if (const auto* torque = dynamic_cast<const Torque*>(&load))
        return " value" + hex(torque->getValue());
    return "";
}

std::string dumpLoad(const Workload& load)
{
    const WorkloadCoord at = load.getCoord();
    return "  type " + std::to_string(load.getType()) + " at" + hex(at.shift) + hex(at.dAngle) + hex(at.vAngle) +
           valueOf(load) + "\n";
}

std::string dumpBeam(const Beam& beam)
{
    const Coord at = beam.getCurCoord();
    std::string text = "beam length" + hex(beam.getHeight()) + " radius" + hex(beam.getRadius()) + " at" +
                       hex(at.x) + hex(at.y) + hex(at.z) + (beam.newObject ? ", new object" : "") + "\n";
    for (int i = 0; i < beam.count; ++i)
        text += dumpLoad(*beam.objects[i]);
    return text;
}

}

std::string dump(const Painter& painter)
{
    std::string text = "add-object mode " + std::to_string(painter.isAddObjectMode()) + ", quit " +
                       std::to_string(painter.wantsQuit()) + "\n";
    for (int i = 0; i < painter.getBeamCount(); ++i)
        text += dumpBeam(painter.getBeam(i));
    return text;
}

}
