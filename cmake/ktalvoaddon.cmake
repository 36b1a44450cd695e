# ktalvo_add_addon(<target> DIRECTORY <dir> [OUTPUT_NAME <name>] SOURCES <source>...)
#
# A library that the suite loads at run time (a plug-in, an add-on, a client library, a test's
# stand-in of one): lib<name>.so in <dir>, where the loader looks for it.
function(ktalvo_add_addon target)
    cmake_parse_arguments(PARSE_ARGV 1 ADDON "" "DIRECTORY;OUTPUT_NAME" "SOURCES")
    if(NOT ADDON_DIRECTORY OR NOT ADDON_SOURCES)
        message(FATAL_ERROR "ktalvo_add_addon(${target}): DIRECTORY and SOURCES are needed")
    endif()
    if(NOT ADDON_OUTPUT_NAME)
        set(ADDON_OUTPUT_NAME ${target})
    endif()
    add_library(${target} MODULE ${ADDON_SOURCES})
    set_target_properties(${target} PROPERTIES
        PREFIX "lib"
        OUTPUT_NAME ${ADDON_OUTPUT_NAME}
        LIBRARY_OUTPUT_DIRECTORY ${ADDON_DIRECTORY})
    # Named by its file, so that a look-up of the loaded library by name (dlopen with
    # RTLD_NOLOAD) finds it.
    target_link_options(${target} PRIVATE -Wl,-soname,lib${ADDON_OUTPUT_NAME}.so)
    # Unique symbols would pin the library in memory; unloading must really withdraw it.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -fno-gnu-unique)
    endif()
endfunction()
