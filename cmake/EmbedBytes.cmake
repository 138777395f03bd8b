# Writes a C++ source holding the bytes of a file as a constant array, run as
#   cmake -DINPUT=file -DOUTPUT=source.cpp -DNAME=symbol -P EmbedBytes.cmake
# The array and its size are `extern const unsigned char NAME[]` and
# `extern const std::size_t NAMESize`: read-only data of the program, which
# costs memory only for the pages read.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n"
  bytes "${bytes}")
file(WRITE ${OUTPUT} "// Made from ${INPUT} by cmake/EmbedBytes.cmake.\n#include <cstddef>\n"
  "extern const unsigned char ${NAME}[] = {\n${bytes}};\n"
  "extern const std::size_t ${NAME}Size = ${size};\n")
