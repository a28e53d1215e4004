# Sourced by ./test, scripts/tsan and scripts/buildtime: how the two test trees are
# configured, so the three never drift apart. Each function takes the build folder.

# calidrex_jobs: the jobs of a build or test run, one more than the cores this shell may use,
# so that a core whose job waits (for the disk to flush a file, a child process, a timer)
# takes up another one; ninja's own default is two more. On two cores a test run at two jobs
# left a third of the processor time unused.
calidrex_jobs() {
  echo $(($(nproc) + 1))
}

# calidrex_test_jobs: the jobs of a ctest run, two more than the cores. Most test programs
# spend part of their time waiting (for a worker thread, a child process, a timer, the
# offscreen platform), so on two cores three jobs still left about a quarter of the
# processor unused; four ran the same tests in five sixths of the time.
calidrex_test_jobs() {
  echo $(($(nproc) + 2))
}

# Line tables (-g1) are all the sanitizer reports need, and compile and link faster than -g.

# The AddressSanitizer tree is compiled by clang when it is installed (scripts/setup-test
# installs it): it compiles this code about one and a half times as fast as g++ does, and
# its sanitizers check more (floating-point conversions out of range, offsets applied to null
# pointers). The ThreadSanitizer tree is compiled by it too. A tree configured with the other
# compiler is configured afresh.
calidrex_test_compilers() {
  if command -v clang >/dev/null && command -v clang++ >/dev/null; then
    echo "-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++"
  fi
}

# _calidrex_fresh_for DIR CXX: removes the tree's cache when another C++ compiler configured
# it (cmake would drop the settings given with the switch along with the cache it deletes).
_calidrex_fresh_for() {
  local dir=$1 want=$2 have
  [ -f "$dir/CMakeCache.txt" ] || return 0
  have=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$dir/CMakeCache.txt")
  [ "$(basename "$have")" = "$want" ] || rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
}

# AddressSanitizer and UndefinedBehaviorSanitizer build of everything the tests use, with the
# automation channel the end-to-end journeys drive the program through. Further arguments go
# to cmake (scripts/buildtime measures switches with them).
calidrex_configure_test() {
  local dir=$1
  shift
  if [ -n "$(calidrex_test_compilers)" ]; then
    _calidrex_fresh_for "$dir" clang++
  fi
  # shellcheck disable=SC2046
  cmake -S . -B "$dir" -G Ninja $(calidrex_test_compilers) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
    -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" -DCALIDREX_SANITIZE=ON -DCALIDREX_BENCH=OFF -DCALIDREX_TEST_AUTOMATION=ON "$@" >/dev/null
}

# ThreadSanitizer build; only the target calidrex_tsan_tests (the suites listed in
# CALIDREX_TSAN_SUITES) is built in it.
calidrex_configure_tsan() {
  local dir=$1
  shift
  if [ -n "$(calidrex_test_compilers)" ]; then
    _calidrex_fresh_for "$dir" clang++
  fi
  # shellcheck disable=SC2046
  cmake -S . -B "$dir" -G Ninja $(calidrex_test_compilers) -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" \
    -DCALIDREX_TSAN=ON -DCALIDREX_SANITIZE=OFF -DCALIDREX_FUZZ=OFF -DCALIDREX_BENCH=OFF "$@" >/dev/null
}

export CALIDREX_TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:atexit_sleep_ms=50"
