# Installs the build into PREFIX and runs the installed programs with nothing pointing them at
# the build: the shell's dump must be the build tree's, and the tool must start. An install
# without --prefix goes where the packages put the suite (staged under DESTDIR here) and runs too.
# cmake -DBUILD_DIR=... -DPREFIX=... -DDEFAULT_PREFIX=<the configured prefix> -P checkinstall.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

function(dump program out)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=KHOST_ADDONS_DIR --unset=LD_LIBRARY_PATH
                QT_QPA_PLATFORM=offscreen ${program} --dump
        WORKING_DIRECTORY ${PREFIX}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${program} --dump failed (${result}):\n${errors}")
    endif()
    set(${out} "${output}" PARENT_SCOPE)
endfunction()

dump(${PREFIX}/bin/khostshell installed)
dump(${BUILD_DIR}/bin/khostshell built)
if(NOT installed STREQUAL built)
    message(FATAL_ERROR "the installed shell's dump differs from the build tree's:\n${installed}")
endif()
string(FIND "${installed}" "\"app\": \"qor\"" found)
if(found EQUAL -1)
    message(FATAL_ERROR "no qor window in the installed shell's dump:\n${installed}")
endif()

set(staged ${PREFIX}-default)
file(REMOVE_RECURSE ${staged})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${staged} ${CMAKE_COMMAND} --install ${BUILD_DIR}
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install without --prefix failed: ${result}")
endif()
dump(${staged}${DEFAULT_PREFIX}/bin/khostshell default)
if(NOT default STREQUAL built)
    message(FATAL_ERROR "the shell installed without --prefix dumps otherwise than the build tree's:\n${default}")
endif()
file(REMOVE_RECURSE ${staged})

execute_process(COMMAND ${PREFIX}/bin/ktalvoentry-config --version
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the installed ktalvoentry-config failed (${result}):\n${errors}")
endif()
message(STATUS "installed into ${PREFIX}: ${output}")
