#include "scene/workload.h"

#include <GL/gl.h>

namespace {
// An exact half turn about X; glRotated(180) would leave terms of 1e-7 off the
// diagonal, from the sine of pi in single precision.
const GLdouble halfTurnAboutX[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1};
}

Workload::Workload() : coord{0.0, 0.0, 0.0}, type(0) {}

Workload::~Workload() = default;

WorkloadCoord Workload::getCoord() const { return coord; }

int Workload::getType() const { return type; }

std::string Workload::getTypeString(int type)
{
    switch (type) {
    case 0: return "Undefined";
    case 1: return "Force";
    case 2: return "Torque";
    case 3: return "Pier";
    default: return "";
    }
}

void Workload::draw() {}

void Workload::place() const
{
    glTranslated(0.0, 0.0, coord.shift);
    glRotated(coord.dAngle, 1.0, 0.0, 0.0);
    glRotated(coord.vAngle, 0.0, 1.0, 0.0);
}

double Workload::placeForValue(double value) const
{
    place();
    if (value < 0.0) {
        glMultMatrixd(halfTurnAboutX);
        return -value;
    }
    return value;
}
