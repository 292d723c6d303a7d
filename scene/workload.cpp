#include "scene/workload.h"

#include <GL/gl.h>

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
