# Installing the game as a desktop game, and its Debian package.
#
#   <prefix>/bin/zemo, zemo-balance, zemo-sim         the game and its tools
#   <prefix>/libexec/zemo/zemo-page                  the page worker the game
#                                                    starts for its web views;
#                                                    found from the game's own
#                                                    path as ../libexec/zemo
#   <prefix>/share/zemo/{library,master,art,sound}, app.xml, icon.png
#                                                    what the game loads; the
#                                                    game finds it from its own
#                                                    path as ../share/zemo
#   <prefix>/share/zemo/screenshots                  the software centre's
#                                                    pictures, for publishing
#   <prefix>/share/applications, icons/hicolor, metainfo, man/man6 (the game),
#   man/man1 (the tools), doc/zemo
#
# With ZEMO_GAMES_LAYOUT (the Debian package) the game goes in <prefix>/games
# and the data in <prefix>/share/games/zemo, as Debian places games; the
# tools, which are not games, stay in <prefix>/bin. The data folder is fixed
# relative to the binary, so the prefix can be
# anything and the installed tree can be moved as a whole.

option(ZEMO_GAMES_LAYOUT "Install into games/ and share/games/zemo, as Debian places games" OFF)
if(ZEMO_GAMES_LAYOUT)
  set(ZEMO_INSTALL_BIN games)
  set(ZEMO_INSTALL_DATA share/games/zemo)
else()
  set(ZEMO_INSTALL_BIN bin)
  set(ZEMO_INSTALL_DATA share/zemo)
endif()
set(ZEMO_APP_ID invalid.zemo.Zemo)
# The game and its tools find the data from the folder of their binary; this
# is the only path they are built with.
target_compile_definitions(zemo_app PRIVATE ZEMO_INSTALL_DATA="${ZEMO_INSTALL_DATA}"
  ZEMO_BUILD_TREE_ASSETS=$<BOOL:${ZEMO_BUILD_TREE_ASSETS}>)
set(ZEMO_HOMEPAGE "https://zemo.invalid/" CACHE STRING "The game's web page")
set(ZEMO_SCREENSHOT_URL "https://zemo.invalid/screenshots" CACHE STRING
  "Where the pictures of <build>/packaging/screenshots are published")

# The version is the game's own, as it reports it to its servers.
file(STRINGS ${CMAKE_SOURCE_DIR}/src/app/Main.h ZEMO_VNO_LINE REGEX "vNo = \"")
string(REGEX REPLACE ".*vNo = \"([^\"]+)\".*" "\\1" ZEMO_VERSION "${ZEMO_VNO_LINE}")
if(NOT ZEMO_VERSION MATCHES "^[0-9][0-9.]*$")
  message(FATAL_ERROR "cannot read the game's version from src/app/Main.h")
endif()

set(ZEMO_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(ZEMO_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${ZEMO_PACKAGING_OUT})

# Icons in the desktop's sizes, drawn from the castle of the game's art; the
# 64-pixel one is also the window's icon, read with the generated assets.
set(ZEMO_ICON_DIR ${ZEMO_PACKAGING_OUT}/icons)
add_custom_command(OUTPUT ${ZEMO_ICON_DIR}/.stamp ${ZEMO_GEN_ASSETS}/icon.png
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${ZEMO_ICON_DIR}
  COMMAND artgen ${ZEMO_SOURCE_ASSETS}/art --icons ${ZEMO_ICON_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${ZEMO_ICON_DIR}/64x64/apps/zemo.png ${ZEMO_GEN_ASSETS}/icon.png
  COMMAND ${CMAKE_COMMAND} -E touch ${ZEMO_ICON_DIR}/.stamp
  DEPENDS artgen ${ZEMO_SOURCE_ASSETS}/art/palette.txt
  COMMENT "Drawing the desktop icons into ${ZEMO_ICON_DIR}"
  VERBATIM)
add_custom_target(icons DEPENDS ${ZEMO_ICON_DIR}/.stamp)
add_dependencies(zemo icons)

# The software centre's screenshots, played by the headless game on a fixed
# seed. They follow the art and the script; a change of code alone does not
# retake them.
set(ZEMO_SHOT_DIR ${ZEMO_PACKAGING_OUT}/screenshots)
file(MAKE_DIRECTORY ${ZEMO_SHOT_DIR})
set(ZEMO_SHOTS ${ZEMO_SHOT_DIR}/title.png ${ZEMO_SHOT_DIR}/opening.png ${ZEMO_SHOT_DIR}/castle.png)
add_custom_command(OUTPUT ${ZEMO_SHOTS}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${ZEMO_PACKAGING_OUT}/screenshot-data
  COMMAND ${CMAKE_COMMAND} -E env XDG_STATE_HOME=${ZEMO_PACKAGING_OUT}/state
    $<TARGET_FILE:zemo> --headless --seed 1 --script ${ZEMO_PACKAGING}/screenshots.txt
    --data-dir ${ZEMO_PACKAGING_OUT}/screenshot-data
    --assets ${ZEMO_SOURCE_ASSETS} --generated ${ZEMO_GEN_ASSETS} --lang ja
  WORKING_DIRECTORY ${ZEMO_SHOT_DIR}
  DEPENDS ${ZEMO_PACKAGING}/screenshots.txt ${ZEMO_GEN_ASSETS}/art/.stamp
  COMMENT "Playing the screenshots into ${ZEMO_SHOT_DIR}"
  VERBATIM)

configure_file(${ZEMO_PACKAGING}/${ZEMO_APP_ID}.metainfo.xml.in
  ${ZEMO_PACKAGING_OUT}/${ZEMO_APP_ID}.metainfo.xml @ONLY)
configure_file(${ZEMO_PACKAGING}/changelog.in ${ZEMO_PACKAGING_OUT}/changelog @ONLY)

# Manual pages and the changelog go in compressed, without a time stamp.
set(ZEMO_GZIPPED)
foreach(src ${ZEMO_PACKAGING}/zemo.6 ${ZEMO_PACKAGING}/zemo-balance.1
    ${ZEMO_PACKAGING}/zemo-sim.1 ${ZEMO_PACKAGING_OUT}/changelog)
  get_filename_component(name ${src} NAME)
  add_custom_command(OUTPUT ${ZEMO_PACKAGING_OUT}/${name}.gz
    COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${src} ${ZEMO_PACKAGING_OUT}/${name}.gz
    DEPENDS ${src}
    VERBATIM)
  list(APPEND ZEMO_GZIPPED ${ZEMO_PACKAGING_OUT}/${name}.gz)
endforeach()

add_custom_target(desktop-files ALL
  DEPENDS ${ZEMO_ICON_DIR}/.stamp ${ZEMO_SHOTS} ${ZEMO_GZIPPED})
add_dependencies(desktop-files zemo art sounds)

# The game and its tools. The tools are a designer's, not games: they are not
# on the player's menu, and their manual pages are in section 1.
install(TARGETS zemo RUNTIME DESTINATION ${ZEMO_INSTALL_BIN})
install(TARGETS zemo-page RUNTIME DESTINATION libexec/zemo)
foreach(tool zemo-balance zemo-sim)
  if(TARGET ${tool})
    install(TARGETS ${tool} RUNTIME DESTINATION bin)
    install(FILES ${ZEMO_PACKAGING_OUT}/${tool}.1.gz DESTINATION share/man/man1)
  endif()
endforeach()

# What the game loads: layouts, master tables, pictures and sounds, and the
# application's descriptor.
install(FILES ${ZEMO_SOURCE_ASSETS}/app.xml ${ZEMO_GEN_ASSETS}/icon.png
  DESTINATION ${ZEMO_INSTALL_DATA})
install(FILES ${ZEMO_SHOTS} DESTINATION ${ZEMO_INSTALL_DATA}/screenshots)
install(DIRECTORY ${ZEMO_SOURCE_ASSETS}/library DESTINATION ${ZEMO_INSTALL_DATA}
  FILES_MATCHING PATTERN "*.json")
install(DIRECTORY ${ZEMO_SOURCE_ASSETS}/master DESTINATION ${ZEMO_INSTALL_DATA}
  FILES_MATCHING PATTERN "*.txt")
install(DIRECTORY ${ZEMO_GEN_ASSETS}/art DESTINATION ${ZEMO_INSTALL_DATA}
  FILES_MATCHING PATTERN "*.png")
install(DIRECTORY ${ZEMO_GEN_ASSETS}/sound DESTINATION ${ZEMO_INSTALL_DATA}
  FILES_MATCHING PATTERN "*.ogg")
install(DIRECTORY ${ZEMO_GEN_ASSETS}/locale DESTINATION ${ZEMO_INSTALL_DATA}
  FILES_MATCHING PATTERN "*.mo")

# The desktop: menu entry, icons, software centre page, manual.
install(FILES ${ZEMO_PACKAGING}/${ZEMO_APP_ID}.desktop DESTINATION share/applications)
install(DIRECTORY ${ZEMO_ICON_DIR}/ DESTINATION share/icons/hicolor
  FILES_MATCHING PATTERN "*.png")
install(FILES ${ZEMO_PACKAGING_OUT}/${ZEMO_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${ZEMO_PACKAGING_OUT}/zemo.6.gz DESTINATION share/man/man6)
install(FILES ${ZEMO_PACKAGING}/copyright DESTINATION share/doc/zemo)
install(FILES ${ZEMO_PACKAGING_OUT}/changelog.gz DESTINATION share/doc/zemo)

# `make package`: a Debian package whose library dependencies come from the
# libraries the binaries link (dpkg-shlibdeps); the fonts are looked up at
# run time through fontconfig and so are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zemo)
set(CPACK_PACKAGE_VERSION ${ZEMO_VERSION})
set(CPACK_PACKAGE_CONTACT "zemo developers <zemo@zemo.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "castle-and-dungeon game in Japanese")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${ZEMO_PACKAGING}/description.txt)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ZEMO_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fontconfig, fonts-ipafont-gothic, xdg-utils")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)

# The install and package tests run cmake's install and cpack on this tree.
if(TARGET zemo_tests)
  target_compile_definitions(zemo_tests PRIVATE ZEMO_CMAKE="${CMAKE_COMMAND}"
    ZEMO_CPACK="${CMAKE_CPACK_COMMAND}" ZEMO_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    ZEMO_INSTALL_BIN="${ZEMO_INSTALL_BIN}" ZEMO_INSTALL_DATA="${ZEMO_INSTALL_DATA}"
    ZEMO_GAMES_LAYOUT=$<BOOL:${ZEMO_GAMES_LAYOUT}>
    ZEMO_BUILD_TREE_ASSETS=$<BOOL:${ZEMO_BUILD_TREE_ASSETS}>)
  add_dependencies(zemo_tests desktop-files)
  # Packing and linting take a core or two for most of a minute: the test
  # runs alone, so that the tests that count what happens in a time slice
  # are not starved.
  add_test(NAME InstallPackage.DebianPackageDeclaresItsLibrariesAndPassesLintian
    COMMAND zemo_tests --gtest_filter=InstallPackage.*)
  set_tests_properties(InstallPackage.DebianPackageDeclaresItsLibrariesAndPassesLintian
    PROPERTIES RUN_SERIAL TRUE)
endif()
