/*
 * Draws a beam and keeps its placed loads: addObject copies the edited new object into the next
 * free slot of objects, and the destructor releases every placed load and the new object.
 */
#include "scene/beam.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "scene/force.h"
#include "scene/pier.h"
#include "scene/torque.h"

Beam::Beam(double height, double radius, double x, double y, double z)
    : position{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)},
      height(height),
      radius(radius),
      objects{},
      count(0),
      newObject(nullptr)
{
}

Beam::~Beam()
{
    for (int i = 0; i < count; ++i)
        delete objects[i];
    delete newObject;
}

Coord Beam::getCurCoord() const { return position; }

double Beam::getRadius() const { return radius; }

double Beam::getHeight() const { return height; }

void Beam::addObject()
{
    if (newObject == nullptr || count >= maxObjects)
        return;

    // The copy is made by type code, and an unknown code returns before a slot is used, so count
    // only counts loads that were stored.
    Workload* copy = nullptr;
    switch (newObject->getType()) {
    case 1: copy = new Force(dynamic_cast<Force*>(newObject)); break;
    case 2: copy = new Torque(dynamic_cast<Torque*>(newObject)); break;
    case 3: copy = new Pier(dynamic_cast<Pier*>(newObject)); break;
    default: return;
    }
    objects[count] = copy;
    ++count;
}

void Beam::draw()
{
    GLUquadric* quadric = gluNewQuadric();
    gluSphere(quadric, radius, 10, 10);
    gluCylinder(quadric, radius, radius, height, 15, 15);
    glTranslated(0.0, 0.0, height);
    gluSphere(quadric, radius, 10, 10);
    // Moving back down restores the model-view matrix that the caller had.
    glTranslated(0.0, 0.0, -height);
    gluDeleteQuadric(quadric);
}
