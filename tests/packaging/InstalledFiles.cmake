cmake_policy(VERSION 3.25)
# Everything a player's desktop and a server need is where those look for it, and nothing of the build's
# own tools came along.
include(${CMAKE_CURRENT_LIST_DIR}/PngSize.cmake)
set(problems "")
macro(expect_file path)
  if(NOT EXISTS "${PREFIX}/${path}")
    string(APPEND problems "\n  missing: ${path}")
  endif()
endmacro()

foreach(path games/cryptmoor bin/cryptmoor-sim bin/cryptmoor-backend
             share/applications/${APP_ID}.desktop share/metainfo/${APP_ID}.metainfo.xml
             share/icons/hicolor/scalable/apps/${APP_ID}.svg
             share/man/man6/cryptmoor.6.gz share/man/man1/cryptmoor-sim.1.gz share/man/man1/cryptmoor-backend.1.gz
             share/doc/cryptmoor/copyright share/doc/cryptmoor/CREDITS.md share/doc/cryptmoor/SERVER.md
             lib/systemd/system/cryptmoor-backend.service)
  expect_file(${path})
endforeach()
foreach(tool cryptmoor-backend-load cryptmoor-svg-to-png)
  if(EXISTS "${PREFIX}/bin/${tool}")
    string(APPEND problems "\n  a build tool was installed: bin/${tool}")
  endif()
endforeach()

# Each man page is the page of its program (help2man names it after what the program prints).
foreach(page man6/cryptmoor.6 man1/cryptmoor-sim.1 man1/cryptmoor-backend.1)
  if(EXISTS "${PREFIX}/share/man/${page}.gz")
    execute_process(COMMAND gzip -dc "${PREFIX}/share/man/${page}.gz" OUTPUT_VARIABLE text)
    get_filename_component(program "${page}" NAME_WLE)
    string(FIND "${text}" ".SH NAME\n${program} \\- " at)
    if(at EQUAL -1)
      string(APPEND problems "\n  share/man/${page}.gz is not the page of ${program}")
    endif()
  endif()
endforeach()

# Every content file, byte for byte.
file(GLOB_RECURSE content RELATIVE "${SOURCE}/content" "${SOURCE}/content/*")
if(NOT content)
  string(APPEND problems "\n  no content in ${SOURCE}/content")
endif()
foreach(file IN LISTS content)
  set(installed "${PREFIX}/${DATADIR}/content/${file}")
  if(NOT EXISTS "${installed}")
    string(APPEND problems "\n  missing: ${DATADIR}/content/${file}")
  else()
    file(SHA256 "${SOURCE}/content/${file}" want)
    file(SHA256 "${installed}" got)
    if(NOT want STREQUAL got)
      string(APPEND problems "\n  differs from the source: ${DATADIR}/content/${file}")
    endif()
  endif()
endforeach()

# The icon collection ships whenever the build has it (setup-deps installs it; without the registry the
# game builds without its art, and says so when installing).
if(EXISTS "${ICON_DIR}/icons.json")
  foreach(file icons.json info.json package.json)
    expect_file(${DATADIR}/icons/${file})
  endforeach()
else()
  message(STATUS "no icon package in ${ICON_DIR}: its installation is not checked")
endif()

# The theme's fixed sizes are pictures of that size.
foreach(size 32 48 64 128 256 512)
  set(png share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
  expect_file(${png})
  if(EXISTS "${PREFIX}/${png}")
    png_size("${PREFIX}/${png}" width height)
    if(NOT width EQUAL size OR NOT height EQUAL size)
      string(APPEND problems "\n  ${png} is ${width} x ${height}")
    endif()
  endif()
endforeach()

# The desktop entry and the unit start what was installed into this prefix.
foreach(check "share/applications/${APP_ID}.desktop|\nExec=${PREFIX}/games/cryptmoor\n"
              "lib/systemd/system/cryptmoor-backend.service|\nExecStart=${PREFIX}/bin/cryptmoor-backend ")
  string(REPLACE "|" ";" check "${check}")
  list(GET check 0 file)
  list(GET check 1 line)
  if(EXISTS "${PREFIX}/${file}")
    file(READ "${PREFIX}/${file}" text)
    string(FIND "${text}" "${line}" at)
    if(at EQUAL -1)
      string(STRIP "${line}" line)
      string(APPEND problems "\n  ${file} lacks the line ${line}")
    endif()
  endif()
endforeach()

if(problems)
  message(FATAL_ERROR "The installation in ${PREFIX} is not complete:${problems}")
endif()
