# The network's third-party parts: libcurl for the HTTP client (platform/net),
# litehtml for the web views drawn by the SDL side, and cpp-httplib for the
# local promotion server (promo/server).
find_package(CURL REQUIRED)
find_package(litehtml REQUIRED)
# Debian's shared litehtml target names no include folder.
find_path(LITEHTML_INCLUDE_DIR litehtml.h PATH_SUFFIXES litehtml REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

target_link_libraries(zemo_platform_net PRIVATE CURL::libcurl)
target_link_libraries(zemo_platform_sdl PRIVATE litehtml)
target_include_directories(zemo_platform_sdl SYSTEM PRIVATE ${LITEHTML_INCLUDE_DIR})
target_link_libraries(zemo_promo PRIVATE PkgConfig::HTTPLIB)

# Tests of the web view reach into its SDL side.
if(TARGET zemo_tests)
  target_link_libraries(zemo_tests PRIVATE PkgConfig::SDL2)
  target_include_directories(zemo_tests SYSTEM PRIVATE ${LITEHTML_INCLUDE_DIR})
endif()
