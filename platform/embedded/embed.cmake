# Writes OUTPUT, a C++ source defining the byte array NAME with the bytes of INPUT.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" length)
math(EXPR size "${length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE "${OUTPUT}.tmp"
    "#include <cstddef>\n#include <cstdint>\n"
    "extern const std::uint8_t ${NAME}[${size}] = {${bytes}};\n"
    "extern const std::size_t ${NAME}Size = ${size};\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
