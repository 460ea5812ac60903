# Cross-compiles the Windows program with Debian's MinGW-w64 (x86-64, POSIX threads) and runs
# what it builds (tests, test discovery) under Wine through cmake/wine-run.
#   cmake -S . -B build-win32 --toolchain cmake/mingw-w64.cmake -DDBB_WITH_GUI=OFF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
# Windows 7: no call of a later Windows is linked; later ones are looked up at run time.
set(CMAKE_SYSTEM_VERSION 6.1)

set(DBB_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${DBB_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DBB_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${DBB_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${DBB_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run)

# The wide-character Win32 API, no part newer than Windows 7.
set(CMAKE_CXX_FLAGS_INIT "-DUNICODE -D_UNICODE -D_WIN32_WINNT=0x0601 -DWINVER=0x0601")
# One file: the C and C++ runtimes and winpthread linked in, no DLL beyond Windows' own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# GoogleTest is not packaged for MinGW; find_package(GTest) builds Debian's sources instead.
set(GTest_DIR ${CMAKE_CURRENT_LIST_DIR}/gtest-from-source CACHE PATH "GoogleTest built from source"
    FORCE)
