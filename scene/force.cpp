/*
 * Keeps a force's position and value, and draws it as an arrow: a shaft whose length comes from
 * the value, ending shaftGap from the origin on the negative Z side, then a cone at headBase, in
 * the frame that placeForValue leaves.
 */
#include "scene/force.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace {
const double shaftRadius = 0.008;
const double shaftGap = 0.08;     // from the shaft's inner end to the beam's axis
const double headRadius = 0.023;
const double headLength = 0.1;
const double headBase = 0.12;     // from the head's base to the beam's axis
}

Force::Force() : Force(0.0) {}

Force::Force(double value) : value(value) { type = 1; }

Force::Force(double shift, double dAngle, double vAngle, double value) : value(value)
{
    type = 1;
    coord = {shift, dAngle, vAngle};
}

Force::Force(Force* source) : value(source->getValue())
{
    type = 1;
    coord = source->getCoord();
}

int Force::setForce(double shift, double dAngle, double vAngle, double value)
{
    coord = {shift, dAngle, vAngle};
    this->value = value;
    return 1;
}

double Force::getValue() const { return value; }

void Force::draw()
{
    GLUquadric* quadric = gluNewQuadric();
    const double length = placeForValue(value);

    glTranslated(0.0, 0.0, -shaftGap - length);
    gluSphere(quadric, shaftRadius, 10, 10);
    gluCylinder(quadric, shaftRadius, shaftRadius, length, 15, 15);
    glTranslated(0.0, 0.0, shaftGap);
    // The translations add up to -headBase whatever the length: with length 0.5,
    // -0.08-0.5+0.08+0.5-0.12 = -0.12, so the cone runs from -0.12 to -0.02.
    glTranslated(0.0, 0.0, length - headBase);
    gluCylinder(quadric, headRadius, 0.0, headLength, 15, 15);
    gluDeleteQuadric(quadric);
}
