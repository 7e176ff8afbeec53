# The program for Windows: the same sources, the real Win32 headers through
# platform/win32.h, and resources/setup.rc compiled unchanged, with the
# release's version information and manifest beside it.
enable_language(RC)
set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
add_compile_options(-Wall -Wextra -Werror)

# The icon is converted by the host's icon_compiler, built beforehand.
if(NOT SETUP_ICON_COMPILER)
  message(FATAL_ERROR "SETUP_ICON_COMPILER must name the host's icon_compiler")
endif()
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/setup.ico
  COMMAND ${SETUP_ICON_COMPILER} ${CMAKE_SOURCE_DIR}/resources/setup_icon.txt
          ${CMAKE_BINARY_DIR}/setup.ico
  DEPENDS ${CMAKE_SOURCE_DIR}/resources/setup_icon.txt
  COMMENT "Converting the icon")
set_source_files_properties(resources/setup.rc PROPERTIES OBJECT_DEPENDS ${CMAKE_BINARY_DIR}/setup.ico)
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -I${CMAKE_SOURCE_DIR}/resources -I${CMAKE_BINARY_DIR}")

# The version resource and the manifest, generated from the project's
# version; the layer never sees them.
include(${CMAKE_CURRENT_LIST_DIR}/release_info.cmake)
configure_file(${CMAKE_SOURCE_DIR}/resources/release.rc.in ${CMAKE_BINARY_DIR}/release.rc @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/release.rc PROPERTIES
                            OBJECT_DEPENDS ${CMAKE_SOURCE_DIR}/resources/setup.manifest)

include(${CMAKE_CURRENT_LIST_DIR}/program_sources.cmake)
add_executable(setup WIN32 wizard/main.cpp ${PROGRAM_SOURCES} resources/setup.rc
                     ${CMAKE_BINARY_DIR}/release.rc)
target_include_directories(setup PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(setup PRIVATE shell32 ole32 gdi32 user32 kernel32)
# A release build is stripped at link time: the static C and C++ run-times
# bring their debug information with them otherwise.
target_link_options(setup PRIVATE -static -static-libgcc -static-libstdc++
                    $<$<CONFIG:Release,MinSizeRel>:-s>)
set_target_properties(setup PROPERTIES OUTPUT_NAME Setup SUFFIX .EXE
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# The 32-bit program is the release, and goes on its CD image.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  include(${CMAKE_CURRENT_LIST_DIR}/cd_image.cmake)
endif()

# The layer's portable parts, for the tools below: text, the profile-text
# reader, the dialog-template reader and the script reader.
foreach(area base ui automation)
  add_subdirectory(platform/${area})
endforeach()

# The player that drives the program's real windows from outside, for the
# end-to-end scenarios under wine.
add_executable(win32_player
  tests/wine/win32_player.cpp
  tests/wine/remote_windows.cpp
  tests/wine/remote_screen.cpp
  tests/wine/geometry.cpp
  tests/wine/remote_tree.cpp
  tests/wine/failure_evidence.cpp)
target_include_directories(win32_player PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(win32_player PRIVATE platform_automation comctl32 gdi32 user32 kernel32)
target_link_options(win32_player PRIVATE -static -static-libgcc -static-libstdc++)
set_target_properties(win32_player PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# A program that holds a file open, sharing nothing, as a running browser
# holds its plug-in library (a scenario's `--- holding`).
add_executable(hold_file tests/wine/hold_file.cpp)
target_link_libraries(hold_file PRIVATE kernel32)
target_link_options(hold_file PRIVATE -static -static-libgcc -static-libstdc++)
set_target_properties(hold_file PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# The conformance tables, run against the system's own functions. GoogleTest is
# built from the sources Debian installs with libgtest-dev.
set(GTEST_SOURCES /usr/src/googletest/googletest)
if(EXISTS ${GTEST_SOURCES}/CMakeLists.txt)
  set(gtest_disable_pthreads ON CACHE BOOL "Win32 threads only" FORCE)
  add_subdirectory(${GTEST_SOURCES} googletest EXCLUDE_FROM_ALL)
  include(${CMAKE_SOURCE_DIR}/tests/conformance/tables.cmake)
  add_executable(conformance_test
    ${CONFORMANCE_TABLES}
    tests/conformance/dialogs.rc
    tests/conformance/scratch_folder.cpp
    tests/conformance/scratch_folder_win32.cpp)
  target_include_directories(conformance_test PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(conformance_test PRIVATE platform_base gtest_main shell32 ole32 gdi32 user32 kernel32)
  target_link_options(conformance_test PRIVATE -static -static-libgcc -static-libstdc++)
  set_target_properties(conformance_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endif()

# The disk search's listing alone, without a window, for the search benchmark
# under wine.
add_executable(list_tree bench/list_tree.cpp)
target_link_libraries(list_tree PRIVATE user32 kernel32)
target_link_options(list_tree PRIVATE -static -static-libgcc -static-libstdc++)
set_target_properties(list_tree PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
