#ifndef STRAMIK_SCENE_COORD_H
#define STRAMIK_SCENE_COORD_H

// The point where a beam starts, in single precision.
struct Coord {
    float x;
    float y;
    float z;

    // A new array {x, y, z}; the caller releases it with delete[].
    float* GetAllCoord() const;
};

#endif
