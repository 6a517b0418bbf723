#!/usr/bin/env bash
# The build report over a small log: a step run twice counts with its last run, a step with
# two outputs once, programs and libraries as links, generated files as neither.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
report=$here/../../../scripts/build-report
diff -u "$here/expected.txt" <("$report" "$here/sample.ninja_log" 5)
# Not a ninja log: a clear error and exit code 2.
bad=$(mktemp)
trap 'rm -f "$bad"' EXIT
echo "hello" > "$bad"
set +e
"$report" "$bad" 2>/dev/null
rc=$?
set -e
[ "$rc" -eq 2 ] || { echo "expected exit 2 for a file that is not a ninja log, got $rc"; exit 1; }
echo "build report: ok"
