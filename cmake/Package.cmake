# scripts/package: a .deb of the install rules, for /usr. Its library dependencies are read off
# the binaries (dpkg-shlibdeps); the font is loaded by path, so it is named by hand.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gridfire)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Gridfire developers")
set(CPACK_PACKAGE_CONTACT "The Gridfire developers <gridfire@users.noreply.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game: shoot down the falling numbered blocks")
set(CPACK_PACKAGE_DESCRIPTION
    "Waves of numbered blocks fall down a field of ground cells towards a finish line; the
number on a block is what it takes to destroy it. Swipe your piece from cell to cell: its gun
fires on its own up the lane it stands in. Coins from the bonus stages buy upgrades.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
include(CPack)
