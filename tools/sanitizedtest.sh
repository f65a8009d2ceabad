#!/usr/bin/env bash
# Runs one test program of the sanitized build. Now and then LeakSanitizer's own tracer
# thread crashes while it stops the threads at exit ("Tracer caught signal 11",
# "LeakSanitizer has encountered a fatal error"): the checker failed, not the program, so
# the test runs once more. A failed case or any sanitizer finding stands at once.
out=$(mktemp)
trap 'rm -f "$out"' EXIT
rc=0
for try in 1 2; do
    "$@" >"$out" 2>&1
    rc=$?
    cat "$out"
    [ "$rc" -eq 0 ] && exit 0
    grep -q "LeakSanitizer has encountered a fatal error" "$out" || exit "$rc"
    grep -q -E "^FAIL!|ERROR: [A-Za-z]+Sanitizer|runtime error:" "$out" && exit "$rc"
    [ "$try" -eq 1 ] && echo "LeakSanitizer's tracer failed, not the test: running it once more"
done
exit "$rc"
