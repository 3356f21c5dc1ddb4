# How the game installs: `cmake --install build --prefix P` (or `make install PREFIX=P`) lays out a game
# that runs from P alone, with no build or source folder. The executables find the data folder relative to
# their own place (InstallLayout.h), so the game still runs when its prefix is moved as a whole.
include(GNUInstallDirs)

set(CRYPTMOOR_APP_ID "org.example.cryptmoor" CACHE STRING
    "Reverse-DNS application id (desktop entry, icons, AppStream metainfo)")
set(CRYPTMOOR_HOMEPAGE "https://cryptmoor.example.org" CACHE STRING
    "The game's homepage; the AppStream screenshots are served from <homepage>/screenshots/")
set(CRYPTMOOR_RELEASE_DATE "2026-12-24" CACHE STRING "Release date of this version, for the metainfo")
set(CRYPTMOOR_INSTALL_GAMESDIR "games" CACHE PATH "Where the game's executable goes (Debian puts games here)")
set(CRYPTMOOR_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/games/cryptmoor" CACHE PATH
    "The game's read-only data (content, icons)")

# The data folder as seen from each folder that holds an executable; an absolute data folder stays as it
# is (the game joins it to its own folder, which leaves an absolute path unchanged).
function(cryptmoor_relative_to_prefix out from to)
  if(IS_ABSOLUTE "${to}")
    set(${out} "${to}" PARENT_SCOPE)
    return()
  endif()
  set(root "/cryptmoor-prefix")
  foreach(var from to)
    if(NOT IS_ABSOLUTE "${${var}}")
      set(${var} "${root}/${${var}}")
    endif()
  endforeach()
  file(RELATIVE_PATH relative "${from}" "${to}")
  set(${out} "${relative}" PARENT_SCOPE)
endfunction()
cryptmoor_relative_to_prefix(CRYPTMOOR_DATA_FROM_GAMESDIR "${CRYPTMOOR_INSTALL_GAMESDIR}" "${CRYPTMOOR_INSTALL_DATADIR}")
cryptmoor_relative_to_prefix(CRYPTMOOR_DATA_FROM_BINDIR "${CMAKE_INSTALL_BINDIR}" "${CRYPTMOOR_INSTALL_DATADIR}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/InstallLayout.h.in ${CMAKE_BINARY_DIR}/generated/InstallLayout.h @ONLY)

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(staged ${CMAKE_BINARY_DIR}/packaging)

# Executables, once their folders have been read. The load tool is for whoever runs the backend's load
# test and stays in the build.
function(cryptmoor_install_executables)
  install(TARGETS cryptmoor RUNTIME DESTINATION ${CRYPTMOOR_INSTALL_GAMESDIR})
  install(TARGETS cryptmoor-sim cryptmoor-backend RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL cryptmoor_install_executables)

# Data: the content as it is in the tree, and the icon package's data (the game draws its art from the
# icons' SVG paths at run time, so the whole collection ships rather than pictures at fixed sizes).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${CRYPTMOOR_INSTALL_DATADIR}/content)
install(CODE "
  set(icons \"${CRYPTMOOR_ICON_DIR}\")
  if(EXISTS \"\${icons}/icons.json\")
    file(INSTALL \"\${icons}/icons.json\" \"\${icons}/info.json\" \"\${icons}/package.json\"
         DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CRYPTMOOR_INSTALL_DATADIR}/icons\")
  else()
    message(WARNING \"No icon package in \${icons} (scripts/setup-deps installs it): the game installs without its art\")
  endif()")

# The application icon, drawn for the game as SVG; the fixed sizes of the hicolor theme are rasterized
# from it by the same librsvg the game uses.
add_executable(cryptmoor-svg-to-png ${packaging}/icons/SvgToPng.cpp)
target_link_libraries(cryptmoor-svg-to-png PRIVATE PkgConfig::RSVG)
set_target_properties(cryptmoor-svg-to-png PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
set(app_icon_svg ${packaging}/icons/cryptmoor.svg)
set(app_icon_pngs "")
foreach(size 32 48 64 128 256 512)
  set(png ${staged}/icons/${size}x${size}/${CRYPTMOOR_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${staged}/icons/${size}x${size}
    COMMAND cryptmoor-svg-to-png ${app_icon_svg} ${size} ${png}
    DEPENDS cryptmoor-svg-to-png ${app_icon_svg} VERBATIM)
  list(APPEND app_icon_pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${app_icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${CRYPTMOOR_APP_ID}.svg)

# Man pages, made from each executable's --help (so they always list the options the program has) and a
# hand-written part per program: what it is, its files and its environment.
find_program(HELP2MAN_EXECUTABLE help2man REQUIRED)
set(man_pages "")
foreach(page "cryptmoor;6;a turn-based roguelike dungeon crawler"
             "cryptmoor-sim;1;headless tools for Cryptmoor: content checks, floors, balancing, runs, saves"
             "cryptmoor-backend;1;the self-hostable Cryptmoor game backend (accounts, daily challenge, leaderboards)")
  list(GET page 0 program)
  list(GET page 1 section)
  list(GET page 2 summary)
  set(man ${staged}/man/${program}.${section})
  # Compressed as Debian's policy wants (-n: no time stamp, so the same page gives the same bytes).
  add_custom_command(OUTPUT ${man}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${staged}/man
    COMMAND ${HELP2MAN_EXECUTABLE} --no-info --no-discard-stderr --version-string=${PROJECT_VERSION}
            --section=${section} --name=${summary}
            --include=${packaging}/man/${program}.h2m --output=${man} $<TARGET_FILE:${program}>
    COMMAND gzip -9nf ${man}
    DEPENDS ${program} ${packaging}/man/${program}.h2m VERBATIM)
  list(APPEND man_pages ${man}.gz)
  install(FILES ${man}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
add_custom_target(cryptmoor_packaging ALL DEPENDS ${app_icon_pngs} ${man_pages})

# The AppStream screenshots: one list (packaging/screenshots.txt) drives both scripts/screenshots, which
# takes them, and the metainfo, which points at where the homepage serves them.
file(STRINGS ${packaging}/screenshots.txt screenshot_lines REGEX "^[^#].*\\|")
set(CRYPTMOOR_METAINFO_SCREENSHOTS "")
set(kind " type=\"default\"")
foreach(line IN LISTS screenshot_lines)
  string(REGEX MATCH "^ *([^ |]+) *\\| *([^|]*[^ |]) *\\|" _ "${line}")
  if(NOT CMAKE_MATCH_1 OR NOT CMAKE_MATCH_2)
    message(FATAL_ERROR "packaging/screenshots.txt: cannot read \"${line}\"")
  endif()
  string(APPEND CRYPTMOOR_METAINFO_SCREENSHOTS
    "\n    <screenshot${kind}>\n      <caption>${CMAKE_MATCH_2}</caption>\n"
    "      <image>${CRYPTMOOR_HOMEPAGE}/screenshots/${CMAKE_MATCH_1}</image>\n    </screenshot>")
  set(kind "")
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${packaging}/screenshots.txt)

# The desktop entry and the systemd unit name the installed executables by their full path, which is
# known only when installing (a package installs under /usr whatever prefix the build was set up with):
# they are configured twice, now with the build's values and then at install time with the prefix.
set(CRYPTMOOR_INSTALL_PREFIX "@CRYPTMOOR_INSTALL_PREFIX@")
configure_file(${packaging}/cryptmoor.desktop.in ${staged}/${CRYPTMOOR_APP_ID}.desktop.in @ONLY)
configure_file(${packaging}/systemd/cryptmoor-backend.service.in ${staged}/cryptmoor-backend.service.in @ONLY)
configure_file(${packaging}/cryptmoor.metainfo.xml.in ${staged}/${CRYPTMOOR_APP_ID}.metainfo.xml @ONLY)
function(cryptmoor_install_with_prefix template destination name)
  install(CODE "
    set(CRYPTMOOR_INSTALL_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
    string(MD5 prefix_key \"\${CMAKE_INSTALL_PREFIX}\")
    configure_file(\"${template}\" \"${staged}/install/\${prefix_key}/${name}\" @ONLY)
    file(INSTALL \"${staged}/install/\${prefix_key}/${name}\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${destination}\")")
endfunction()
cryptmoor_install_with_prefix(${staged}/${CRYPTMOOR_APP_ID}.desktop.in ${CMAKE_INSTALL_DATADIR}/applications
                              ${CRYPTMOOR_APP_ID}.desktop)
cryptmoor_install_with_prefix(${staged}/cryptmoor-backend.service.in lib/systemd/system cryptmoor-backend.service)
install(FILES ${staged}/${CRYPTMOOR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Licences, credits and the server guide.
install(FILES ${packaging}/copyright ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/CREDITS.md
              ${PROJECT_SOURCE_DIR}/docs/SERVER.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
