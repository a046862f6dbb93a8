# The places on the floor column's sections are one table,
# assets/library/floor_places.txt, read by the layout generator and by the
# expedition's rules. For the rules it becomes a header of constants,
# <build>/generated/expedition/model/FloorPlaces.h, written again whenever the
# table changes. An entry that is not a name followed by whole numbers stops
# the configuration with the line it is on.

set(ZEMO_FLOOR_PLACES ${ZEMO_SOURCE_ASSETS}/library/floor_places.txt)
set(ZEMO_GENERATED_INCLUDE ${CMAKE_BINARY_DIR}/generated)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZEMO_FLOOR_PLACES})

file(STRINGS ${ZEMO_FLOOR_PLACES} floor_places_lines)
set(floor_places_body "")
foreach(line IN LISTS floor_places_lines)
  string(STRIP "${line}" line)
  if(line STREQUAL "" OR line MATCHES "^#")
    continue()
  endif()
  if(NOT line MATCHES "^([a-zA-Z][a-zA-Z0-9]*)(([ \t]+-?[0-9]+)+)$")
    message(FATAL_ERROR "${ZEMO_FLOOR_PLACES}: not a name and whole numbers: ${line}")
  endif()
  set(key ${CMAKE_MATCH_1})
  string(STRIP "${CMAKE_MATCH_2}" values)
  string(REGEX REPLACE "[ \t]+" ";" values "${values}")
  list(LENGTH values count)
  if(count EQUAL 1)
    string(APPEND floor_places_body "  static constexpr int ${key} = ${values};\n")
  else()
    math(EXPR size "${count} + 1")
    list(JOIN values ", " joined)
    string(APPEND floor_places_body
      "  static constexpr std::array<int, ${size}> ${key} = {0, ${joined}};\n")
  endif()
endforeach()

file(CONFIGURE OUTPUT ${ZEMO_GENERATED_INCLUDE}/expedition/model/FloorPlaces.h CONTENT
"// Written by the build from assets/library/floor_places.txt; change that table.
#pragma once

#include <array>

// Places on the floor column's sections in whole stage units; lists from 1.
struct FloorPlaces {
@floor_places_body@};
" @ONLY)
