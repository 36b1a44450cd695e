# Run by cpack before it stages the project: the copyright file and the changelog, where Debian
# looks for them in the .deb and under share/doc/ktalvoentry in the tarball.
if(CPACK_GENERATOR STREQUAL "DEB")
    set(doc_dir "${CPACK_TEMPORARY_DIRECTORY}/usr/share/doc/ktalvoentry")
else()
    set(doc_dir "${CMAKE_INSTALL_PREFIX}/share/doc/ktalvoentry")
endif()
file(MAKE_DIRECTORY "${doc_dir}")
file(COPY_FILE "${CPACK_KTALVO_DOCS_DIR}/copyright" "${doc_dir}/copyright")
# gzip -9n, as Debian wants: the highest compression and no name or time stamp inside.
execute_process(COMMAND gzip -9 -n -c "${CPACK_KTALVO_DOCS_DIR}/changelog"
                OUTPUT_FILE "${doc_dir}/changelog.gz"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot compress the changelog into ${doc_dir}: ${result}")
endif()
file(CHMOD "${doc_dir}/copyright" "${doc_dir}/changelog.gz"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
