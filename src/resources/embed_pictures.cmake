# Writes a C++ source that holds pictures as byte arrays, for those the program decodes itself
# rather than through the XRC document (the splash picture, the pointers).
#   cmake -DOUTPUT=<source> -DHEADER=<header to include> -DPICTURES="kName=file;..." -P ...
set(text "// Written by the build from the rendered pictures; do not edit.\n")
string(APPEND text "#include \"${HEADER}\"\n\nnamespace embedded_pictures {\n")
foreach(entry ${PICTURES})
  string(REGEX MATCH "^([A-Za-z0-9_]+)=(.*)$" _ "${entry}")
  set(name "${CMAKE_MATCH_1}")
  file(READ "${CMAKE_MATCH_2}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x..,){20})" "\\1\n" bytes "${bytes}")
  string(APPEND text "\nextern const unsigned char ${name}[] = {\n${bytes}};\n")
  string(APPEND text "extern const std::size_t ${name}Size = sizeof(${name});\n")
endforeach()
string(APPEND text "\n}  // namespace embedded_pictures\n")
file(WRITE "${OUTPUT}" "${text}")
