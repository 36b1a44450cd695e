# Makes the .deb and the tarball from the build and checks them as Debian and docs/building.md
# expect: the layout, stripped programs and plug-ins, the copyright file and changelog, and
# lintian (when installed) reporting nothing but the /opt layout.
# cmake -DBUILD_DIR=... -DOUT=... -P checkpackage.cmake
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND cpack --config ${BUILD_DIR}/CPackConfig.cmake -B ${OUT}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cpack failed (${result}):\n${output}\n${errors}")
endif()
file(GLOB deb ${OUT}/*.deb)
file(GLOB tarball ${OUT}/*.tar.gz)
if(NOT deb OR NOT tarball)
    message(FATAL_ERROR "cpack made no .deb or no tarball in ${OUT}:\n${output}")
endif()

function(contents out)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE listing
                    ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${ARGN} failed (${result}): ${errors}")
    endif()
    set(${out} "${listing}" PARENT_SCOPE)
endfunction()

function(expect listing what)
    foreach(path IN LISTS ARGN)
        string(FIND "${listing}" "${path}" found)
        if(found EQUAL -1)
            message(FATAL_ERROR "${what} has no ${path}:\n${listing}")
        endif()
    endforeach()
endfunction()

contents(deb_files dpkg-deb --contents ${deb})
expect("${deb_files}" "the .deb"
    ./opt/ktalvoentry/bin/khostshell ./opt/ktalvoentry/bin/ktalvoentry-config
    ./opt/ktalvoentry/bin/addons/ktalvoentry/libktalvoentry.so
    ./opt/ktalvoentry/bin/profiles/default.json
    ./usr/share/doc/ktalvoentry/copyright ./usr/share/doc/ktalvoentry/changelog.gz)
contents(tar_files tar -tzf ${tarball})
get_filename_component(top ${tarball} NAME)
string(REGEX REPLACE "\\.tar\\.gz$" "" top "${top}")
expect("${tar_files}" "the tarball"
    ${top}/bin/khostshell ${top}/bin/ktalvoentry-config ${top}/bin/profiles/default.json
    ${top}/bin/addons/ktalvoentry/libktalvoentry.so
    ${top}/share/doc/ktalvoentry/copyright ${top}/share/doc/ktalvoentry/changelog.gz)

# Stripped: no symbol table left in the staged programs and plug-ins.
file(GLOB_RECURSE staged ${OUT}/_CPack_Packages/*/DEB/*/opt/ktalvoentry/bin/*)
foreach(file IN LISTS staged)
    if(NOT IS_SYMLINK ${file} AND (file MATCHES "\\.so$" OR file MATCHES "/(khostshell|ktalvoentry-config)$"))
        contents(sections readelf --section-headers ${file})
        string(FIND "${sections}" ".symtab" found)
        if(NOT found EQUAL -1)
            message(FATAL_ERROR "${file} is packaged with its symbol table")
        endif()
    endif()
endforeach()

find_program(LINTIAN lintian)
if(NOT LINTIAN)
    message(STATUS "lintian is not installed: the .deb is not checked by it")
    return()
endif()
execute_process(COMMAND ${LINTIAN} --suppress-tags dir-or-file-in-opt ${deb}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
string(REGEX MATCHALL "(^|\n)[EW]: [^\n]*" complaints "${output}")
if(complaints OR NOT result EQUAL 0)
    message(FATAL_ERROR "lintian on ${deb} (${result}):\n${output}\n${errors}")
endif()
