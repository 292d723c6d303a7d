/*
 * Draws a torque load as an open torus arc with a ball at its start and a cone head, sized by the
 * magnitude of its value. draw() first moves the model-view frame through placeForValue, which
 * also flips it for a negative value, and then passes the radii to CreateTorque. Nothing is pushed
 * or popped, so the matrix stays moved afterwards.
 */
#include "scene/torque.h"

#include <cmath>
#include <limits>

#include <GL/gl.h>
#include <GL/glu.h>

namespace {
const double smallestDrawn = 0.008;
const float tubeRadius = 0.008f;
const double fullTurn = 6.283185307179586;

// Cosine and sine of a single-precision angle, computed in double precision.
float singleCos(float angle) { return static_cast<float>(std::cos(static_cast<double>(angle))); }
float singleSin(float angle) { return static_cast<float>(std::sin(static_cast<double>(angle))); }

// Half the value in single precision; beyond that range it is infinite
// instead of an undefined conversion.
float ringRadius(double value)
{
    // For example, a value of -0.5 arrives here as 0.5 and gives a ring radius of 0.25, half the
    // size, because the size is the ring's diameter.
    const double radius = value / 2.0;
    if (radius > std::numeric_limits<float>::max())
        return std::numeric_limits<float>::infinity();
    return static_cast<float>(radius);
}
}

Torque::Torque() : value(0.0) { type = 2; }

Torque::Torque(double shift, double dAngle, double vAngle, double value) : value(value)
{
    type = 2;
    coord = {shift, dAngle, vAngle};
}

Torque::Torque(Torque* source) : value(source->getValue())
{
    type = 2;
    coord = source->getCoord();
}

int Torque::setTorque(double shift, double dAngle, double vAngle, double value)
{
    coord = {shift, dAngle, vAngle};
    this->value = value;
    return 1;
}

double Torque::getValue() const { return value; }

void Torque::draw()
{
    // Sizes below 0.008 are skipped, but 0.008 itself is drawn.
    const double size = placeForValue(value);
    if (size >= smallestDrawn)
        CreateTorque(tubeRadius, ringRadius(size), 15, 30, 6);
}

void Torque::CreateTorque(float r, float R, int sides, int rings, int stop)
{
    // With 30 rings, each step is 12 degrees. A stop of 6 leaves rings 29 to 6, which is 24 of 30,
    // so the arc spans 288 degrees from theta 0.
    const float ringStep = static_cast<float>(fullTurn / rings);
    const float sideStep = static_cast<float>(fullTurn / sides);

    float theta = 0.0f;
    float cosTheta = 1.0f;
    float sinTheta = 0.0f;
    for (int i = rings - 1; i >= stop; --i) {
        const float theta1 = theta + ringStep;
        const float cosTheta1 = singleCos(theta1);
        const float sinTheta1 = singleSin(theta1);
        glBegin(GL_QUAD_STRIP);
        float phi = 0.0f;
        // This loop runs sides + 1 times, with phi going from one step to a full turn plus one
        // step. The last pair of vertices repeats the first, which closes the tube.
        for (int j = sides; j >= 0; --j) {
            phi += sideStep;
            const float cosPhi = singleCos(phi);
            const float sinPhi = singleSin(phi);
            const float dist = r * cosPhi + R;
            glNormal3f(cosTheta1 * cosPhi, -sinTheta1 * cosPhi, sinPhi);
            glVertex3f(cosTheta1 * dist, -sinTheta1 * dist, r * sinPhi);
            glNormal3f(cosTheta * cosPhi, -sinTheta * cosPhi, sinPhi);
            glVertex3f(cosTheta * dist, -sinTheta * dist, r * sinPhi);
        }
        glEnd();
        theta = theta1;
        cosTheta = cosTheta1;
        sinTheta = sinTheta1;
    }

    GLUquadric* quadric = gluNewQuadric();
    glTranslated(R, 0.0, 0.0);
    gluSphere(quadric, 0.008, 10, 10);
    const double ringRadius = R;
    const double step = ringStep;
    // This moves from the ball at (R, 0) to (R sin step, R cos step), a point on the ring's circle
    // just before the arc's end, and then turns the cone there.
    glTranslated(ringRadius * std::sin(step) - ringRadius, ringRadius * std::cos(step), 0.0);
    glRotated(90.0, 0.0, 1.0, 0.0);
    glRotated(15.0, 1.0, 0.0, 0.0);
    gluCylinder(quadric, 0.023, 0.0, 0.1, 15, 15);
    gluDeleteQuadric(quadric);
}
