# `cpack` in the build folder makes three Debian packages and a tarball of what `cmake --install`
# lays out (docs/building.md). The suite lives in a folder of its own (KTALVO_SUITE_PREFIX,
# /opt/ktalvo), because its programs look for their addons and profiles beside themselves.
#   ktalvoentry        the AI entry module alone: bin/addons/ktalvoentry/ (component "module")
#   ktalvoentry-suite  the host library, the shell, the companion, the client library, the
#                      other plug-ins, the profiles and ktalvoentry-config ("standins")
#   ktalvoentry-dev    the host SDK's headers, libkhost.so and the CMake packages ("sdk")
set(CPACK_PACKAGE_NAME ktalvoentry)
set(CPACK_PACKAGE_VENDOR "ktalvoentry developers")
# Whoever builds the package for distribution names themselves:
# cmake -DKTALVO_PACKAGE_MAINTAINER="Name <address>".
set(KTALVO_PACKAGE_MAINTAINER "ktalvoentry developers <developers@ktalvoentry.org>"
    CACHE STRING "The maintainer of the packages, \"Name <address>\"")
set(CPACK_PACKAGE_CONTACT "${KTALVO_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KTALVO_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://ktalvoentry.org/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "AI entry module of the office suite, with its host shell and configuration tool")
# The packaged programs and plug-ins carry no debug symbols; the build folder keeps them.
set(CPACK_STRIP_FILES TRUE)

# The changelog's date: SOURCE_DATE_EPOCH when the builder sets it, else the time of the last
# commit, else that of the changelog's template; never the time of the build.
set(KTALVO_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if(NOT KTALVO_SOURCE_DATE_EPOCH)
    find_package(Git QUIET)
    if(Git_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
        execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE KTALVO_SOURCE_DATE_EPOCH
            OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
endif()
if(NOT KTALVO_SOURCE_DATE_EPOCH)
    file(TIMESTAMP ${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in KTALVO_SOURCE_DATE_EPOCH "%s" UTC)
endif()
set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${KTALVO_SOURCE_DATE_EPOCH})
string(TIMESTAMP KTALVO_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
string(TIMESTAMP KTALVO_COPYRIGHT_YEAR "%Y" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${saved_epoch}")

set(KTALVO_PACKAGE_DOCS_DIR ${PROJECT_BINARY_DIR}/package-docs)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/copyright.in ${KTALVO_PACKAGE_DOCS_DIR}/copyright
               @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${KTALVO_PACKAGE_DOCS_DIR}/changelog
               @ONLY)
# Run by cpack once the files are staged: the documentation files of each package, and no
# .comment section left in a binary. cpack passes only CPACK_ variables on to its scripts.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/ktalvopackagedocs.cmake)
set(CPACK_KTALVO_DOCS_DIR ${KTALVO_PACKAGE_DOCS_DIR})
set(CPACK_KTALVO_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_SOURCE_GENERATOR TGZ)
# The .debs install under the suite's folder; the tarball holds bin/ at its top.
set(CPACK_KTALVO_SUITE_PREFIX ${KTALVO_SUITE_PREFIX})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/ktalvocpackoptions.cmake)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL module standins sdk)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_MODULE_PACKAGE_NAME ktalvoentry)
set(CPACK_DEBIAN_STANDINS_PACKAGE_NAME ktalvoentry-suite)
set(CPACK_DEBIAN_SDK_PACKAGE_NAME ktalvoentry-dev)
set(CPACK_DEBIAN_SDK_PACKAGE_SECTION devel)
set(CPACK_COMPONENT_MODULE_DESCRIPTION
    "AI entry module of the office suite\n\
The AI tab of the suite's ribbon: its groups, buttons and drop-downs built\n\
from an entry configuration, the hand-off of AI functions to the assistant\n\
companion, the assistant's task pane, usage events and the AI settings\n\
dialog. The plug-in with its icons, theme, translation and default\n\
configurations.")
set(CPACK_COMPONENT_STANDINS_DESCRIPTION
    "host shell and stand-ins for the AI entry module\n\
What the AI entry module runs in here: the host library and shell (khostshell)\n\
with its host profiles, the assistant companion, the assistant client library\n\
and the other plug-ins the module calls, and ktalvoentry-config, which lints,\n\
explains, compares and draws entry configurations.")
set(CPACK_COMPONENT_SDK_DESCRIPTION
    "host SDK for building the AI entry module\n\
The host library's headers (include/khost/<area>/), its link-time library, the\n\
assistant client library's interface and the CMake packages KHost and\n\
KTalvoClient, to build the module against the host as integrators do.")
# The packages' own libraries (libkhost in the suite, the module's core) are found in the build;
# every other library's package comes from dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${KTALVO_BIN_DIR} ${KTALVO_ADDONS_DIR}/ktalvoentry)
# Between the packages: the module needs libkhost, the suite's tool the module's core, the SDK
# the library it links.
# Qt loads its SVG image plug-in at run time, so no binary names it: the icons need it.
set(CPACK_DEBIAN_MODULE_PACKAGE_DEPENDS
    "ktalvoentry-suite (= ${PROJECT_VERSION}), libqt5svg5 (>= ${Qt5Core_VERSION})")
set(CPACK_DEBIAN_STANDINS_PACKAGE_DEPENDS
    "ktalvoentry (= ${PROJECT_VERSION}), libqt5svg5 (>= ${Qt5Core_VERSION})")
set(CPACK_DEBIAN_SDK_PACKAGE_DEPENDS
    "ktalvoentry-suite (= ${PROJECT_VERSION}), qtbase5-dev (>= ${Qt5Core_VERSION}), libqt5svg5-dev (>= ${Qt5Core_VERSION})")
# zh_CN is shipped: without a CJK font its texts draw as boxes.
set(CPACK_DEBIAN_MODULE_PACKAGE_RECOMMENDS "fonts-noto-cjk")

include(CPack)
