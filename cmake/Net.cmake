# The network: the HTTP client on libcurl (zemo_net), the local promotion
# server on cpp-httplib (zemo_promo_server), and litehtml for the web views
# drawn by the SDL part of the platform.
find_package(CURL REQUIRED)
find_package(litehtml REQUIRED)
# Debian's shared litehtml target names no include folder.
find_path(LITEHTML_INCLUDE_DIR litehtml.h PATH_SUFFIXES litehtml REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

# Takes the files that belong to the targets below out of the folder-wide globs.
function(zemo_net_take_sources tgt regex)
  get_target_property(sources ${tgt} SOURCES)
  list(FILTER sources EXCLUDE REGEX "${regex}")
  set_property(TARGET ${tgt} PROPERTY SOURCES ${sources})
endfunction()
zemo_net_take_sources(zemo_platform "/src/platform/net/Curl[^/]*\\.cpp$")
zemo_net_take_sources(zemo_game "/src/promo/server/[^/]*\\.cpp$")

add_library(zemo_net STATIC ${CMAKE_SOURCE_DIR}/src/platform/net/CurlHttpClient.cpp)
target_link_libraries(zemo_net PUBLIC zemo_platform PRIVATE CURL::libcurl)
zemo_target_defaults(zemo_net)

file(GLOB PROMO_SERVER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/promo/server/*.cpp)
add_library(zemo_promo_server STATIC ${PROMO_SERVER_SOURCES})
target_link_libraries(zemo_promo_server PUBLIC zemo_platform PRIVATE PkgConfig::HTTPLIB)
zemo_target_defaults(zemo_promo_server)

target_link_libraries(zemo_platform PRIVATE litehtml)
target_include_directories(zemo_platform SYSTEM PRIVATE ${LITEHTML_INCLUDE_DIR})
target_link_libraries(zemo_game PUBLIC zemo_net zemo_promo_server)

# Tests of the web view reach into its SDL side.
if(TARGET zemo_tests)
  target_link_libraries(zemo_tests PRIVATE PkgConfig::SDL2)
  target_include_directories(zemo_tests SYSTEM PRIVATE ${LITEHTML_INCLUDE_DIR})
endif()
