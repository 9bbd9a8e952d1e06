# Cross build for 64-bit Windows with MinGW-w64 from a Linux host:
#   cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
# The tests run through Wine when it is installed.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(SCRIVANE_MINGW_PREFIX x86_64-w64-mingw32 CACHE STRING "Prefix of the MinGW-w64 tools")

# The POSIX thread model of the compiler gives std::thread, std::mutex and
# std::call_once, which the win32 model of GCC 12 lacks.
find_program(SCRIVANE_MINGW_CXX NAMES ${SCRIVANE_MINGW_PREFIX}-g++-posix ${SCRIVANE_MINGW_PREFIX}-g++)
find_program(SCRIVANE_MINGW_CC NAMES ${SCRIVANE_MINGW_PREFIX}-gcc-posix ${SCRIVANE_MINGW_PREFIX}-gcc)
set(CMAKE_CXX_COMPILER ${SCRIVANE_MINGW_CXX})
set(CMAKE_C_COMPILER ${SCRIVANE_MINGW_CC})
set(CMAKE_RC_COMPILER ${SCRIVANE_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${SCRIVANE_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static runtime: the .exe files run without the compiler's DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(SCRIVANE_WINE NAMES wine)
if(SCRIVANE_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${SCRIVANE_WINE})
endif()
