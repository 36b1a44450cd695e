# How the project's code is compiled: by the whole tree, and by src/ built alone against an
# installed host SDK (src/CMakeLists.txt), so that both make the same module.
set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_AUTOMOC ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
# Only what the export macros name leaves a library: the plug-ins' registration and entry points,
# the classes the host, the tools and the tests use.
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
    set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "" FORCE)
endif()

add_compile_options(-Wall -Wextra)
add_compile_definitions(QT_DEPRECATED_WARNINGS KTALVO_VERSION="${PROJECT_VERSION}")
