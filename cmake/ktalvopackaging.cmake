# `cpack` in the build folder makes a Debian package and a tarball of what `cmake --install`
# lays out. The suite lives in a folder of its own (/opt/ktalvoentry), because its programs look
# for their addons and profiles beside themselves.
set(CPACK_PACKAGE_NAME ktalvoentry)
set(CPACK_PACKAGE_VENDOR "ktalvoentry developers")
# Whoever builds the package for distribution names themselves:
# cmake -DKTALVO_PACKAGE_MAINTAINER="Name <address>".
set(KTALVO_PACKAGE_MAINTAINER "ktalvoentry developers <developers@ktalvoentry.org>"
    CACHE STRING "The maintainer of the packages, \"Name <address>\"")
set(CPACK_PACKAGE_CONTACT "${KTALVO_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KTALVO_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "AI entry module of the office suite, with its host shell and configuration tool")
set(CPACK_PACKAGE_DESCRIPTION
    "The AI tab of the suite's ribbon and its assistant task pane, with the host\n\
shell that runs it (khostshell), the companion and client-library stand-ins\n\
and ktalvoentry-config, which explains, lints, compares and draws entry\n\
configurations.")
# The packaged programs and plug-ins carry no debug symbols; the build folder keeps them.
set(CPACK_STRIP_FILES TRUE)
string(TIMESTAMP KTALVO_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
string(TIMESTAMP KTALVO_COPYRIGHT_YEAR "%Y" UTC)
set(KTALVO_PACKAGE_DOCS_DIR ${PROJECT_BINARY_DIR}/package-docs)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/copyright.in ${KTALVO_PACKAGE_DOCS_DIR}/copyright
               @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${KTALVO_PACKAGE_DOCS_DIR}/changelog
               @ONLY)
set(CPACK_INSTALL_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/ktalvopackagedocs.cmake)
# cpack passes only CPACK_ variables on to its scripts.
set(CPACK_KTALVO_DOCS_DIR ${KTALVO_PACKAGE_DOCS_DIR})
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_SOURCE_GENERATOR TGZ)
# The .deb installs under /opt/ktalvoentry; the tarball holds bin/ at its top.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/ktalvocpackoptions.cmake)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt runtime the programs and plug-ins link; libQt5Gui also holds the offscreen platform
# that --dump and --screenshot use without a display.
set(KTALVO_DEB_DEPENDS
    "libc6"
    "libstdc++6"
    "libqt5core5a (>= ${Qt5Core_VERSION})"
    "libqt5gui5 (>= ${Qt5Core_VERSION})"
    "libqt5widgets5 (>= ${Qt5Core_VERSION})"
    "libqt5svg5 (>= ${Qt5Core_VERSION})")
if(Qt5WebEngineWidgets_FOUND)
    list(APPEND KTALVO_DEB_DEPENDS "libqt5webenginewidgets5 (>= ${Qt5Core_VERSION})")
endif()
list(JOIN KTALVO_DEB_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
# zh_CN is shipped: without a CJK font its texts draw as boxes.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk")

include(CPack)
