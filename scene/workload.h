#ifndef STRAMIK_SCENE_WORKLOAD_H
#define STRAMIK_SCENE_WORKLOAD_H

#include <string>

// Where a load sits on its beam: shift along the beam's axis, then the
// angles in degrees of a rotation about X (dAngle) and about Y (vAngle).
struct WorkloadCoord {
    double shift;
    double dAngle;
    double vAngle;
};

// Base of every load kind. The type code names the kind: 1 Force, 2 Torque,
// 3 Pier, and 0 for the base itself; it is fixed when the load is made.
class Workload {
public:
    Workload();
    virtual ~Workload();

    WorkloadCoord getCoord() const;
    int getType() const;
    static std::string getTypeString(int type);

    // Draws the load at its placement in the current model-view frame; may
    // leave the matrix changed. The base draws nothing.
    virtual void draw();

protected:
    // Moves the model-view frame to the load frame: along the beam by shift,
    // then turned by dAngle about X and by vAngle about Y.
    void place() const;

    // Places the load as place() does and, for a negative value, turns the
    // frame half a turn about X: a load of value -v along Z is the load of
    // value v along -Z. Returns the value's size, or the value if not negative.
    double placeForValue(double value) const;

    WorkloadCoord coord;
    int type;
};

#endif
