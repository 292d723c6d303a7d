# Writes a C++ source that defines graphres::<ARRAY> as the bytes of INPUT,
# unchanged, and graphres::<ARRAY>_size as their count.
# Usage: cmake -DINPUT=file.png -DARRAY=name -DOUTPUT=file.cpp -P embedpng.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REPEAT "0x..," 16 line)
string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")
string(STRIP "${bytes}" bytes)
file(WRITE "${OUTPUT}" "// Generated from ${INPUT}; do not edit.
#include \"app/graphresdata.h\"

namespace graphres {

const unsigned char ${ARRAY}[] = {
    ${bytes}
};
const std::size_t ${ARRAY}_size = ${size};

}
")
