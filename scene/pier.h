#ifndef STRAMIK_SCENE_PIER_H
#define STRAMIK_SCENE_PIER_H

#include "scene/workload.h"

// A pier that supports the beam, drawn as a truncated cone standing out from
// the beam's axis. It has no magnitude.
class Pier : public Workload {
public:
    Pier();
    Pier(double shift, double dAngle, double vAngle);
    explicit Pier(Pier* source);

    int setPier(double shift, double dAngle, double vAngle);

    void draw() override;
};

#endif
