# Installs the build into PREFIX and runs the installed programs with nothing pointing them at
# the build: the shell's dump must be the build tree's, and the tool must start.
# cmake -DBUILD_DIR=... -DPREFIX=... -P checkinstall.cmake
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

execute_process(COMMAND ${PREFIX}/bin/ktalvoentry-config --version
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the installed ktalvoentry-config failed (${result}):\n${errors}")
endif()
message(STATUS "installed into ${PREFIX}: ${output}")
