# The module built as an integrator builds it: the suite with its host SDK installed into a
# prefix, src/ alone configured out of tree against that prefix (find_package(KHost),
# find_package(KTalvoClient)), its module installed in place of the suite's, and the installed
# shell loading it and showing the AI tab.
# cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DWORK=... -DCOMPILER=... -DBUILD_TYPE=... -DFLAGS=...
#       -P checksdk.cmake
set(prefix ${WORK}/prefix)
set(module ${WORK}/module)
file(REMOVE_RECURSE ${WORK})

function(run what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
                    ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${what} failed (${result}):\n${output}\n${errors}")
    endif()
    set(output "${output}" PARENT_SCOPE)
endfunction()

function(expect text what)
    foreach(part IN LISTS ARGN)
        string(FIND "${text}" "${part}" found)
        if(found EQUAL -1)
            message(FATAL_ERROR "${what} has no ${part}:\n${text}")
        endif()
    endforeach()
endfunction()

run("installing the suite and its SDK" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
foreach(file include/khost/window/kxmainwindow.h include/khost/command/kcommandfactory.h
        include/khost/khostglobal.h include/ktalvoclient/ktalvorequestchannel.h
        lib/cmake/KHost/KHostConfig.cmake lib/cmake/KHost/KHostConfigVersion.cmake
        lib/cmake/KTalvoClient/KTalvoClientConfig.cmake bin/libkhost.so)
    if(NOT EXISTS ${prefix}/${file})
        message(FATAL_ERROR "the installed SDK has no ${file}")
    endif()
endforeach()
run("reading libkhost's dynamic section" readelf --dynamic ${prefix}/bin/libkhost.so)
expect("${output}" "libkhost.so" "Library soname: [libkhost.so.1]")

# The suite's own module goes: what the shell loads afterwards is the one built here.
file(REMOVE_RECURSE ${prefix}/bin/addons/ktalvoentry)
run("configuring src/ alone" ${CMAKE_COMMAND} -S ${SOURCE_DIR}/src -B ${module}
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${COMPILER} -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
    "-DCMAKE_CXX_FLAGS=${FLAGS}" "-DCMAKE_SHARED_LINKER_FLAGS=${FLAGS}"
    "-DCMAKE_MODULE_LINKER_FLAGS=${FLAGS}")
file(STRINGS ${module}/CMakeCache.txt host_dir REGEX "^KHost_DIR:")
if(NOT host_dir STREQUAL "KHost_DIR:PATH=${prefix}/lib/cmake/KHost")
    message(FATAL_ERROR "src/ took its host from elsewhere: ${host_dir}")
endif()
run("building src/ alone" ${CMAKE_COMMAND} --build ${module} -j4)
file(GLOB_RECURSE own_hosts ${module}/libkhost*)
if(own_hosts)
    message(FATAL_ERROR "src/ alone built a host of its own: ${own_hosts}")
endif()
run("installing the module" ${CMAKE_COMMAND} --install ${module} --prefix ${prefix})

set(shell ${CMAKE_COMMAND} -E env --unset=KHOST_ADDONS_DIR --unset=LD_LIBRARY_PATH
    QT_QPA_PLATFORM=offscreen ${prefix}/bin/khostshell --app qor)
run("the installed shell with the module" ${shell} --dump)
expect("${output}" "the dump" "\"class\": \"KQorTalvoCommand\"" "\"id\": \"ai_rewrite\""
       "\"id\": \"member_service\"")
run("a picture of the AI tab" ${shell} --tab ai --screenshot ${WORK}/ai-tab.png)
file(SIZE ${WORK}/ai-tab.png size)
message(STATUS "src/ built against the SDK in ${prefix}: the AI tab shown (${size} bytes)")
file(REMOVE_RECURSE ${WORK})
