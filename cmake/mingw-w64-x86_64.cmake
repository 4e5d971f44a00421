# Cross-builds Windows programs with Debian's MinGW-w64 and runs them under
# Wine. The posix-threads compiler is used: the win32-threads one lacks parts
# of the C++ thread library.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triple x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${mingw_triple}-gcc-posix REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${mingw_triple}-g++-posix REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${mingw_triple}-windres REQUIRED)

# Debian keeps the MinGW sysroot beside the compiler's bin directory. Headers,
# libraries and packages come only from there, never from the build host.
get_filename_component(mingw_prefix "${CMAKE_CXX_COMPILER}" DIRECTORY)
get_filename_component(mingw_prefix "${mingw_prefix}" DIRECTORY)
set(CMAKE_FIND_ROOT_PATH "${mingw_prefix}/${mingw_triple}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian's GoogleTest sources, under the same prefix as the compiler, built
# with the project since no Windows build of it is packaged.
set(MEMSCRIBE_GOOGLETEST_SOURCE_DIR "${mingw_prefix}/src/googletest" CACHE PATH
    "GoogleTest sources to build for the target")

# No runtime DLL to ship next to the programs.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Tests, and the test discovery after each build, run the programs under Wine.
find_program(MEMSCRIBE_WINE NAMES wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${MEMSCRIBE_WINE}")
