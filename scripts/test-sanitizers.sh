#!/usr/bin/env bash
# Builds the debug preset (AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer; undefined behaviour aborts the program) and runs
# every test under it; then the tsan preset (ThreadSanitizer), only the test
# of the exports called from many threads. Expects the Debian packages of setup-debian.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

# The build itself runs instrumented programs (the importer that fills the
# install folder, the test listings of gtest_discover_tests): they get the same
# options as the tests of the debug test preset.
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-terze-parti.supp"

inizio=$SECONDS
cmake --preset debug
cmake --build --preset debug -j"$(nproc)"
ctest --preset debug -j"$(nproc)"

# ThreadSanitizer: a small build of the library and of the test that calls
# its exports from many host threads at once (one to three minutes on 2 cores).
inizioTsan=$SECONDS
cmake --preset tsan
cmake --build --preset tsan -j"$(nproc)"
ctest --preset tsan
echo "ThreadSanitizer: $((SECONDS - inizioTsan)) s"
echo "Sanitizer stage: $((SECONDS - inizio)) s"
