#ifndef STRAMIK_SCENE_FORCE_H
#define STRAMIK_SCENE_FORCE_H

#include "scene/workload.h"

// A point force, drawn as an arrow pointing at the beam's axis whose shaft is
// as long as the force's size; a negative force comes from the other side.
class Force : public Workload {
public:
    Force();
    explicit Force(double value);
    Force(double shift, double dAngle, double vAngle, double value);
    explicit Force(Force* source);

    int setForce(double shift, double dAngle, double vAngle, double value);
    double getValue() const;

    void draw() override;

private:
    double value;
};

#endif
