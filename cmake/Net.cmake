# The network: the HTTP client on libcurl (zemo_net), the local promotion
# server on cpp-httplib (in zemo_promo, under promo/server), and litehtml
# for the web views drawn by the SDL part of the platform.
find_package(CURL REQUIRED)
find_package(litehtml REQUIRED)
# Debian's shared litehtml target names no include folder.
find_path(LITEHTML_INCLUDE_DIR litehtml.h PATH_SUFFIXES litehtml REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

# Takes the files that belong to the targets below out of a folder's library.
function(zemo_net_take_sources tgt regex)
  get_target_property(sources ${tgt} SOURCES)
  list(FILTER sources EXCLUDE REGEX "${regex}")
  set_property(TARGET ${tgt} PROPERTY SOURCES ${sources})
endfunction()

# The curl implementation of the client's interface.
zemo_net_take_sources(zemo_platform_net "/src/platform/net/Curl[^/]*\\.cpp$")
add_library(zemo_net STATIC ${CMAKE_SOURCE_DIR}/src/platform/net/CurlHttpClient.cpp)
target_link_libraries(zemo_net PRIVATE zemo_platform_net_sees CURL::libcurl PUBLIC zemo_platform_net)
zemo_target_defaults(zemo_net)

# The promotion server lives in promo/server and answers on loopback.
target_link_libraries(zemo_promo PRIVATE PkgConfig::HTTPLIB)

# Web views on the SDL side.
target_link_libraries(zemo_platform_sdl PRIVATE litehtml)
target_include_directories(zemo_platform_sdl SYSTEM PRIVATE ${LITEHTML_INCLUDE_DIR})

target_link_libraries(zemo_assembly PUBLIC zemo_net)

# Tests of the web view reach into its SDL side.
if(TARGET zemo_tests)
  target_link_libraries(zemo_tests PRIVATE PkgConfig::SDL2)
  target_include_directories(zemo_tests SYSTEM PRIVATE ${LITEHTML_INCLUDE_DIR})
endif()

# The web page fuzzer drives the SDL side directly, through the page worker
# built beside the game.
if(TARGET fuzz_webpage)
  target_link_libraries(fuzz_webpage PRIVATE PkgConfig::SDL2 zemo_net)
  target_include_directories(fuzz_webpage SYSTEM PRIVATE ${LITEHTML_INCLUDE_DIR})
  target_compile_definitions(fuzz_webpage PRIVATE ZEMO_PAGE_WORKER="$<TARGET_FILE:zemo-page>")
  add_dependencies(fuzz_webpage zemo-page)
endif()

# The web view benchmark measures the SDL side directly.
if(TARGET bench_net)
  target_link_libraries(bench_net PRIVATE PkgConfig::SDL2)
  target_include_directories(bench_net SYSTEM PRIVATE ${LITEHTML_INCLUDE_DIR})
  target_compile_definitions(bench_net PRIVATE ZEMO_PAGE_WORKER="$<TARGET_FILE:zemo-page>")
  add_dependencies(bench_net zemo-page)
endif()

# The tests run the page worker of the build tree.
if(TARGET zemo_tests)
  target_compile_definitions(zemo_tests PRIVATE ZEMO_PAGE_WORKER="$<TARGET_FILE:zemo-page>")
endif()
