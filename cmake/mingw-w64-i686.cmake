# 32-bit Windows (x86) with MinGW-w64 from Debian.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(ZENTAVO_MINGW_TRIPLET i686-w64-mingw32)
# float and double are rounded to their own width in SSE registers, as on
# x86-64; on the x87 they would keep extra bits between statements and the
# engine's explicit rounding points would no longer be the only ones.
# long double stays on the x87: it is the engine's extended precision.
# Windows callers keep the stack aligned to 4 bytes only: functions that
# need more for SSE spills realign it themselves.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse -mincoming-stack-boundary=2")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse -mincoming-stack-boundary=2")
# No 32-bit wine here: the test programs are built but listed only when
# ctest runs, on a machine that can run them.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-comune.cmake)
