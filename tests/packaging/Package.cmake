cmake_policy(VERSION 3.25)
# CPack makes the Debian package from the install rules: it installs under /usr and depends on the
# libraries the executables link and on the data packages the game reads at run time.
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND cpack -G DEB --config "${BUILD}/CPackConfig.cmake" -B "${OUT}"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
file(GLOB packages "${OUT}/cryptmoor_*.deb")
list(LENGTH packages count)
if(NOT result EQUAL 0 OR NOT count EQUAL 1)
  message(FATAL_ERROR "cpack made ${count} packages (exit ${result}):\n${out}${err}")
endif()
execute_process(COMMAND dpkg-deb --field ${packages} Depends OUTPUT_VARIABLE depends RESULT_VARIABLE result)
execute_process(COMMAND dpkg-deb --contents ${packages} OUTPUT_VARIABLE contents)
set(problems "")
foreach(package libsfml-graphics2.5 libsfml-audio2.5 librsvg2-2 libsqlite3-0 flare-game fonts-noto-core
                fonts-dejavu-core)
  if(NOT depends MATCHES "(^|, )${package}( |,|\n|$)")
    string(APPEND problems "\n  does not depend on ${package}")
  endif()
endforeach()
foreach(path ./usr/games/cryptmoor ./usr/bin/cryptmoor-sim ./usr/bin/cryptmoor-backend
             ./usr/share/games/cryptmoor/content/game.json ./usr/share/doc/cryptmoor/copyright
             ./usr/lib/systemd/system/cryptmoor-backend.service)
  string(FIND "${contents}" " ${path}\n" at)
  if(at EQUAL -1)
    string(APPEND problems "\n  does not hold ${path}")
  endif()
endforeach()
if(problems)
  message(FATAL_ERROR "${packages}:${problems}\nDepends: ${depends}")
endif()
file(REMOVE_RECURSE "${OUT}")
