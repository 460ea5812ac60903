# find_package(GTest) where GoogleTest is not installed for the target (MinGW, WebAssembly): GoogleTest and GoogleMock built from the sources that
# Debian's libgtest-dev and libgmock-dev ship, with the same target names as the installed ones.
set(DBB_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")
if(NOT TARGET GTest::gtest)
    if(NOT EXISTS ${DBB_GTEST_SOURCE}/CMakeLists.txt)
        message(FATAL_ERROR "No GoogleTest sources in ${DBB_GTEST_SOURCE} (Debian: libgtest-dev)")
    endif()
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    add_subdirectory(${DBB_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()
set(GTest_FOUND TRUE)
