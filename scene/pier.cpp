/*
 * Keeps a pier's position under type code 3 and draws it as a cone widening from radius 0.025 to
 * 0.04 over length 0.2, after place() has moved the frame.
 */
#include "scene/pier.h"

#include <GL/gl.h>
#include <GL/glu.h>

Pier::Pier() { type = 3; }

Pier::Pier(double shift, double dAngle, double vAngle)
{
    type = 3;
    coord = {shift, dAngle, vAngle};
}

Pier::Pier(Pier* source)
{
    type = 3;
    coord = source->getCoord();
}

int Pier::setPier(double shift, double dAngle, double vAngle)
{
    coord = {shift, dAngle, vAngle};
    return 1;
}

void Pier::draw()
{
    GLUquadric* quadric = gluNewQuadric();
    place();

    gluCylinder(quadric, 0.025, 0.04, 0.2, 15, 15);
    gluDeleteQuadric(quadric);
}
