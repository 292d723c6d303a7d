#ifndef STRAMIK_SCENE_TORQUE_H
#define STRAMIK_SCENE_TORQUE_H

#include "scene/workload.h"

// A torque, drawn as four fifths of a ring whose diameter is the torque's
// size, with a ball at its start and an arrow head near its end; a negative
// torque turns the other way.
class Torque : public Workload {
public:
    Torque();
    Torque(double shift, double dAngle, double vAngle, double value);
    explicit Torque(Torque* source);

    int setTorque(double shift, double dAngle, double vAngle, double value);
    double getValue() const;

    void draw() override;

    // Draws the rings from rings - 1 down to stop of a torus with tube radius
    // r and ring radius R in the XY plane, then the ball and the head.
    static void CreateTorque(float r, float R, int sides, int rings, int stop);

private:
    double value;
};

#endif
