/*
 * Hands out the point as a fresh three-float array in x, y, z order.
 */
#include "scene/coord.h"

float* Coord::GetAllCoord() const { return new float[3]{x, y, z}; }
