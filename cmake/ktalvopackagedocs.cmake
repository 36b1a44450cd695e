# Run by cpack once each package's files are staged (CPACK_PRE_BUILD_SCRIPTS): the copyright file
# and the changelog where Debian looks for them (/usr/share/doc/<package>/) and, in the tarball,
# with the README under share/doc/ktalvoentry/; and every binary without its .comment section,
# as Debian strips them.
function(add_docs folder)
    file(MAKE_DIRECTORY "${folder}")
    file(COPY_FILE "${CPACK_KTALVO_DOCS_DIR}/copyright" "${folder}/copyright")
    # gzip -9n, as Debian wants: the highest compression and no name or time stamp inside.
    execute_process(COMMAND gzip -9 -n -c "${CPACK_KTALVO_DOCS_DIR}/changelog"
                    OUTPUT_FILE "${folder}/changelog.gz" RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "cannot compress the changelog into ${folder}: ${result}")
    endif()
    file(CHMOD "${folder}/copyright" "${folder}/changelog.gz"
         FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endfunction()

function(strip_comments root)
    file(GLOB_RECURSE files LIST_DIRECTORIES false "${root}/*")
    foreach(file IN LISTS files)
        if(IS_SYMLINK "${file}")
            continue()
        endif()
        file(READ "${file}" magic LIMIT 4 HEX)
        if(magic STREQUAL "7f454c46")
            execute_process(COMMAND objcopy --remove-section=.comment "${file}"
                            RESULT_VARIABLE result)
            if(NOT result EQUAL 0)
                message(FATAL_ERROR "cannot remove the .comment section of ${file}: ${result}")
            endif()
        endif()
    endforeach()
endfunction()

if(CPACK_GENERATOR STREQUAL "DEB")
    foreach(component IN LISTS CPACK_COMPONENTS_ALL)
        string(TOUPPER ${component} COMPONENT)
        set(root "${CPACK_TEMPORARY_DIRECTORY}/${component}")
        if(NOT IS_DIRECTORY "${root}")
            message(FATAL_ERROR "no staged files of ${component} in ${CPACK_TEMPORARY_DIRECTORY}")
        endif()
        add_docs("${root}/usr/share/doc/${CPACK_DEBIAN_${COMPONENT}_PACKAGE_NAME}")
        strip_comments("${root}")
    endforeach()
else()
    set(root "${CPACK_TEMPORARY_DIRECTORY}")
    add_docs("${root}/share/doc/ktalvoentry")
    file(COPY_FILE "${CPACK_KTALVO_README}" "${root}/share/doc/ktalvoentry/README.md")
    strip_comments("${root}")
endif()
