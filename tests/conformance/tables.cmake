# The conformance tables: every *_test.cpp of this folder, built on the layer
# (tests/CMakeLists.txt) and for Windows (cmake/windows_program.cmake) from
# this one list, so that no table runs on one side only.
file(GLOB CONFORMANCE_TABLES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
