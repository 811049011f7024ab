# The Debian package: calorvue_<version>_<arch>.deb, with the dependencies
# that dpkg-shlibdeps reads from the binaries. Built by scripts/package.sh.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME calorvue)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Calorvue developers")
set(CPACK_PACKAGE_CONTACT "${CALORVUE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "measure temperatures with pyrometers on serial lines")
set(CPACK_PACKAGE_DESCRIPTION "Calorvue serves one or two pyrometers (radiation thermometers) on serial
lines. It identifies each device, shows and changes its parameters, measures
online as colour bars or a running trend, records every reading into a
measurement file and evaluates stored files as a zoomable graph, a printable
table or a text export. The user interface speaks German, English, French,
Italian and Spanish.

The package also holds calorvue-cli, which measures without windows and
converts and exports measurement files, and calorvue-pyrosim, which plays the
devices on pseudo-terminals for demonstrations and training.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(CALORVUE_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${CALORVUE_HOMEPAGE}")
endif()
# Everything from the binaries; what Qt loads at run time, the X11 platform
# plugin and the image formats, comes with libqt6gui6.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
