#ifndef STRAMIK_TESTS_SCENE_DUMP_H
#define STRAMIK_TESTS_SCENE_DUMP_H

#include <string>

class Painter;

namespace testing_scene {

// Every beam of the painter with its placed loads, numbers in hexadecimal
// floating point so that any change of a bit shows; whether each beam has a
// new object, and the painter's flags.
std::string dump(const Painter& painter);

}

#endif
