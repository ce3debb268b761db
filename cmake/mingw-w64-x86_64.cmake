# 64-bit Windows (x86-64) with MinGW-w64 from Debian.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ZENTAVO_MINGW_TRIPLET x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-comune.cmake)
# Test discovery and ctest run the test programs under wine.
find_program(ZENTAVO_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(ZENTAVO_WINE64 NAMES wine)
set(CMAKE_CROSSCOMPILING_EMULATOR ${ZENTAVO_WINE64})
