# The sanitizer options of every checked run (the test suite, the fuzz
# targets, the soak), sourced with the source root in $root. Leaks are
# looked for; only what system libraries keep is suppressed (lsan.supp).
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
