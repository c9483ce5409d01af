# The release, made by CPack in the Windows build (tools/package runs it): a
# zip and a per-user NSIS installer, each holding exactly Tallowin.exe, the
# companion library, the help page, the licence and the licence of Chart.js,
# which the program carries inside it for its night report. The simulated game and the
# tests are never installed: only the "Tallowin" component is packaged.
set(TALLOWIN_PACKAGE_COMPONENT Tallowin)
# companion's import library falls to the default component, outside the package.
install(TARGETS Tallowin companion RUNTIME DESTINATION . COMPONENT ${TALLOWIN_PACKAGE_COMPONENT})
install(FILES ${TALLOWIN_HELP_PAGE} ${CMAKE_SOURCE_DIR}/LICENSE
  DESTINATION . COMPONENT ${TALLOWIN_PACKAGE_COMPONENT})
find_file(TALLOWIN_CHART_JS_COPYRIGHT copyright PATHS /usr/share/doc/libjs-chart.js
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
install(FILES ${TALLOWIN_CHART_JS_COPYRIGHT} DESTINATION . RENAME Chart.js-LICENSE.txt
  COMPONENT ${TALLOWIN_PACKAGE_COMPONENT})

set(CPACK_INSTALL_CMAKE_PROJECTS
  "${CMAKE_BINARY_DIR};${PROJECT_NAME};${TALLOWIN_PACKAGE_COMPONENT};/")
set(CPACK_GENERATOR "ZIP;NSIS")
set(CPACK_PACKAGE_NAME Tallowin)
set(CPACK_PACKAGE_VENDOR "The Tallowin developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Hints and automatic play for Korvane")
set(CPACK_PACKAGE_FILE_NAME "Tallowin-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Tallowin)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Tallowin)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
# The program and its Start-menu entry, for our installer template.
set(CPACK_TALLOWIN_PROGRAM Tallowin.exe)
set(CPACK_TALLOWIN_MENU_ENTRY Tallowin)

# The installer: for the current user, no administrator rights, into the
# user's own programs folder (not Program Files), where Tallowin.ini beside
# the program stays writable. Our template (cmake/packaging/NSIS.template.in)
# says so, makes a 64-bit installer and uninstalls only the files it put there.
set(CPACK_NSIS_INSTALL_ROOT "$LOCALAPPDATA\\Programs")
set(CPACK_NSIS_PACKAGE_NAME "Tallowin ${PROJECT_VERSION}")
set(CPACK_NSIS_DISPLAY_NAME Tallowin)
set(CPACK_NSIS_UNINSTALL_NAME Uninstall)
set(CPACK_NSIS_MUI_ICON ${CMAKE_SOURCE_DIR}/resources/icons/128.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_SOURCE_DIR}/resources/icons/128.ico)
# The release carries no debugging symbols.
set(CPACK_STRIP_FILES ON)
set(CPACK_MODULE_PATH ${CMAKE_SOURCE_DIR}/cmake/packaging)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)

# The package holds only what tools/package has just built; building every
# test first, as the default would, only makes the release slow.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

include(CPack)
