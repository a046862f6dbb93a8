# One library per source folder. Each library compiles against its own
# include root, a folder in the build tree holding links to only the source
# folders it may use, so an include that goes the wrong way (the platform
# reaching into the game, the app reaching into the castle) does not compile.
# Libraries not marked ALLOW_THIRD_PARTY also see cmake/forbidden first, whose
# stand-ins for the SDL, curl and litehtml headers stop the build with an
# error: only the platform's implementation may include them.

set(ZEMO_PLATFORM_CORE
  platform/device platform/display platform/input platform/json platform/library platform/log
  platform/push platform/share platform/sound platform/stage platform/store platform/time)

# zemo_layer(<name> DIRS <folders under src> SEES <folders under src>
#            [EXCLUDE <folders under src>] [LINKS <public deps>] [PRIVATE_LINKS <deps>]
#            [ALLOW_THIRD_PARTY])
# EXCLUDE leaves out the sources of sub-folders that are layers of their own.
function(zemo_layer name)
  cmake_parse_arguments(L "ALLOW_THIRD_PARTY" "" "DIRS;EXCLUDE;SEES;LINKS;PRIVATE_LINKS" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/layers/${name})
  file(REMOVE_RECURSE ${root})
  foreach(folder ${L_SEES})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()

  # What a file of this layer sees; also used by the layering checks.
  add_library(${name}_sees INTERFACE)
  if(NOT L_ALLOW_THIRD_PARTY)
    target_include_directories(${name}_sees BEFORE INTERFACE ${CMAKE_SOURCE_DIR}/cmake/forbidden)
  endif()
  target_include_directories(${name}_sees INTERFACE ${root})

  set(sources)
  foreach(dir ${L_DIRS})
    file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
    list(APPEND sources ${dir_sources})
  endforeach()
  foreach(dir ${L_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/src/${dir}/")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PRIVATE ${name}_sees ${L_PRIVATE_LINKS} PUBLIC ${L_LINKS})
    zemo_target_defaults(${name})
  else()
    # A folder with no code yet still takes its place in the chain.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${L_LINKS})
  endif()
endfunction()

# zemo_layer_check(<test name> <layer> <source> [FAILS]): a test that builds
# `source` as a file of `layer` and expects it to build, or with FAILS to be
# refused. Each check builds its own target outside the default build.
function(zemo_layer_check test layer source)
  cmake_parse_arguments(C "FAILS" "" "" ${ARGN})
  set(tgt layercheck_${test})
  add_library(${tgt} OBJECT EXCLUDE_FROM_ALL ${source})
  target_link_libraries(${tgt} PRIVATE ${layer}_sees)
  target_compile_definitions(${tgt} PRIVATE $<TARGET_PROPERTY:zemo_platform,INTERFACE_COMPILE_DEFINITIONS>)
  get_target_property(nlohmann_inc nlohmann_json::nlohmann_json INTERFACE_INCLUDE_DIRECTORIES)
  target_include_directories(${tgt} PRIVATE ${nlohmann_inc})
  add_test(NAME layers.${test}
           COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${tgt})
  # Builds in the same tree must not overlap.
  set_tests_properties(layers.${test} PROPERTIES RUN_SERIAL TRUE)
  if(C_FAILS)
    set_tests_properties(layers.${test} PROPERTIES WILL_FAIL TRUE)
  endif()
endfunction()
