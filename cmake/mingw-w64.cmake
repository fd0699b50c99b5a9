# Cross-builds keltro.exe for 64-bit Windows with Debian's mingw-w64 compiler:
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
# The program is linked statically, so that it needs no DLL beyond the system's own (kernel32,
# msvcrt, shell32).

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KELTRO_MINGW_TARGET x86_64-w64-mingw32)

# The posix-threads variant is the one Debian installs with g++-mingw-w64-x86-64-posix; the
# plain name is whichever variant the system's alternatives point at.
find_program(CMAKE_CXX_COMPILER NAMES ${KELTRO_MINGW_TARGET}-g++-posix ${KELTRO_MINGW_TARGET}-g++
             REQUIRED)
find_program(CMAKE_C_COMPILER NAMES ${KELTRO_MINGW_TARGET}-gcc-posix ${KELTRO_MINGW_TARGET}-gcc)
find_program(CMAKE_RC_COMPILER NAMES ${KELTRO_MINGW_TARGET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KELTRO_MINGW_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No runtime DLLs: the C++ library, the GCC support library and the threads library are linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
