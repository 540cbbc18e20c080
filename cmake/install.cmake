# SPDX-License-Identifier: MIT
# What `cmake --install` puts where (prefix /usr/local unless given; DESTDIR
# honoured): the commands in bin, the fonts where the launcher looks for
# them (share/vellomatic/fonts, found from bin), the manual pages, the
# documents, a desktop entry and its icon.
include(GNUInstallDirs)

set(commands vellomatic vellomatic-convert)
if(TARGET vellomatic-print)
  list(APPEND commands vellomatic-print)
endif()
install(TARGETS ${commands} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Each command's manual page, with the version filled in. The launcher's
# options and window keys are written into its page from the tables that
# --help prints, as part of building the launcher.
add_executable(write_man_page ${PROJECT_SOURCE_DIR}/docs/man/write_man_page.cpp)
target_link_libraries(write_man_page PRIVATE host)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/man/vellomatic.1
  COMMAND write_man_page ${PROJECT_SOURCE_DIR}/docs/man/vellomatic.1
          ${PROJECT_BINARY_DIR}/man/vellomatic.1 ${PROJECT_VERSION}
  DEPENDS write_man_page ${PROJECT_SOURCE_DIR}/docs/man/vellomatic.1 VERBATIM)
add_custom_target(vellomatic_man_page DEPENDS ${PROJECT_BINARY_DIR}/man/vellomatic.1)
add_dependencies(vellomatic vellomatic_man_page)
foreach(command ${commands})
  if(NOT command STREQUAL "vellomatic")
    configure_file(${PROJECT_SOURCE_DIR}/docs/man/${command}.1 ${PROJECT_BINARY_DIR}/man/${command}.1 @ONLY)
  endif()
  install(FILES ${PROJECT_BINARY_DIR}/man/${command}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

file(GLOB shipped_fonts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fonts/*.FNT ${PROJECT_SOURCE_DIR}/fonts/*.VEC)
install(FILES ${shipped_fonts} DESTINATION ${CMAKE_INSTALL_DATADIR}/vellomatic/fonts)

install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/fonts/src/LICENSES.md DESTINATION ${CMAKE_INSTALL_DOCDIR}
        RENAME fonts-LICENSES.md)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}
        FILES_MATCHING PATTERN "*.md" PATTERN "*.png" PATTERN "man" EXCLUDE)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/vellomatic.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/vellomatic.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
