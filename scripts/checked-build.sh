# Sourced by scripts/sanitize.sh and scripts/soak.sh (with $root set): the build with AddressSanitizer
# (leak checking on) and UndefinedBehaviorSanitizer by clang in build-asan/, and the environment its
# programs run in.
#
# Mesa unloads its driver at exit while the driver's globals still point to what it allocated, so
# leak checking would take those blocks for leaks of an unknown library. The driver is therefore
# preloaded (LD_PRELOAD="$mesa_driver" for the programs under test; the X server does without): it
# stays mapped, its globals are scanned and its blocks count as reachable. Assimp's own leaks are
# suppressed by library (tests/lsan.supp). A leak of our code is still reported, which the suite's
# LeakCheckReportsOurLeaks test shows with a GL context open.

checked_build="$root/build-asan"

# Installs what is missing, configures the build and finds Mesa's software driver ($mesa_driver). Like
# build/, the folder sits directly in the project root: programs land three levels below it.
configure_checked_build() {
    "$root/scripts/setup.sh" --sanitizers --no-build
    cmake -S "$root" -B "$checked_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-14 \
        -DCMAKE_CXX_COMPILER=clang++-14 -DVEXA_FUZZ=ON > /dev/null
    mesa_driver="$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -n 1)"
    if [ -z "$mesa_driver" ]; then
        echo "Mesa's swrast_dri.so is missing (package libgl1-mesa-dri)" >&2
        exit 1
    fi
}

# allocator_may_return_null: an allocation that cannot be served fails as it does without the
# sanitizer (a null from malloc or a non-throwing new) instead of ending the run, so code that checks
# its allocations (the screenshot's pixels) is tested as it runs; a throwing new still ends the run.
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:allocator_may_return_null=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
