# The Debian package (`make package`): CPack's DEB generator over the install rules, installed under /usr.
# The shared libraries the executables link give most dependencies (dpkg-shlibdeps); what the game reads at
# run time from other packages (sound clips and fonts) is listed by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cryptmoor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Cryptmoor developers")
set(CPACK_PACKAGE_CONTACT "The Cryptmoor developers <developers@cryptmoor.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn-based roguelike dungeon crawler")
set(CPACK_PACKAGE_DESCRIPTION
    "Pick a hero and a difficulty and work down a dungeon whose rooms stay hidden until the room roulette \
reveals them. Fight turn-based battles with aimed attacks and statuses, and carry everything as cards. Runs \
are saved and scored in a hall of fame, and a daily challenge puts every player on the same dungeon.

The package also holds cryptmoor-sim, the game's headless tools, and cryptmoor-backend, the self-hostable \
server for the daily challenge and its leaderboards, with a systemd unit.")
# The desktop entry and the unit are finished at install time with the final prefix: installing into a
# staging folder through DESTDIR keeps CMAKE_INSTALL_PREFIX at /usr while CPack builds the package.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${CRYPTMOOR_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "flare-game, fonts-noto-core, fonts-dejavu-core")
# HTTPS to the backend checks certificates against the system's authorities; links open in the browser.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "ca-certificates, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
