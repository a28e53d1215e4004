# Sourced by ./test, scripts/tsan and scripts/buildtime: how the two test trees are
# configured, so the three never drift apart. Each function takes the build folder.

# Line tables (-g1) are all the sanitizer reports need, and compile and link faster than -g.

# AddressSanitizer and UndefinedBehaviorSanitizer build of everything the tests use, with the
# automation channel the end-to-end journeys drive the program through. Further arguments go
# to cmake (scripts/buildtime measures switches with them).
calidrex_configure_test() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
    -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" -DCALIDREX_SANITIZE=ON -DCALIDREX_BENCH=OFF -DCALIDREX_TEST_AUTOMATION=ON "$@" >/dev/null
}

# ThreadSanitizer build; only the target calidrex_tsan_tests (the suites listed in
# CALIDREX_TSAN_SUITES) is built in it.
calidrex_configure_tsan() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" \
    -DCALIDREX_TSAN=ON -DCALIDREX_SANITIZE=OFF -DCALIDREX_FUZZ=OFF -DCALIDREX_BENCH=OFF "$@" >/dev/null
}

export CALIDREX_TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:atexit_sleep_ms=50"
