#ifndef STRAMIK_SCENE_BEAM_H
#define STRAMIK_SCENE_BEAM_H

#include "scene/coord.h"
#include "scene/workload.h"

// The straight beam: it starts at position and runs along its own Z axis for
// height. It owns its placed loads (in the order of placing) and its new
// object, the load being edited from which placed loads are copied.
class Beam {
public:
    static constexpr int maxObjects = 100;

    Beam(double height, double radius, double x, double y, double z);
    ~Beam();
    Beam(const Beam&) = delete;
    Beam& operator=(const Beam&) = delete;

    Coord getCurCoord() const;
    double getRadius() const;
    double getHeight() const;

    // Stores a copy of the new object as the next placed load. Does nothing
    // without a new object or once the beam holds maxObjects loads.
    void addObject();

    // Draws the rod with a ball at each end in the current model-view frame.
    void draw();

    Coord position;
    double height;
    double radius;
    Workload* objects[maxObjects];
    int count;
    Workload* newObject;
};

#endif
