# cmake -DOUTPUT=file.cpp -DDECKS=folder -DNAMES="a;b;..." -P EmbedDecks.cmake
# Writes a C++ source that holds the bytes of each decks/NAME.png, in the order of NAMES.
set(body "")
set(table "")
foreach(name IN LISTS NAMES)
    file(READ "${DECKS}/${name}.png" hex HEX)
    string(LENGTH "${hex}" hexLength)
    math(EXPR size "${hexLength} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "((0x..,){24})" "\\1\n    " bytes "${bytes}")
    string(APPEND body "const unsigned char deck_${name}[${size}] = {\n    ${bytes}\n};\n")
    string(APPEND table "    {deck_${name}, ${size}},\n")
endforeach()
file(WRITE "${OUTPUT}.tmp"
"// Generated from src/cards/decks/*.png by EmbedDecks.cmake; do not edit.\n"
"#include \"cards/DeckData.h\"\n\n"
"namespace veltrano::cards {\n\nnamespace {\n${body}} // namespace\n\n"
"const std::array<std::span<const unsigned char>, DeckCount> DeckPngs = {{\n${table}}};\n\n"
"} // namespace veltrano::cards\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
