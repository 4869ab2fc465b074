#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: with the
# "default" preset, and with the "sanitize" preset (AddressSanitizer and
# UndefinedBehaviorSanitizer). Each run leaves its results as JUnit XML in
# build/<preset>/test-results.xml. Exits non-zero when a build fails, when a
# test fails, and when a run found no test (the test presets make that an
# error). Failing tests in the first run do not stop the second, so one run
# reports everything.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
jobs=$(nproc)

"$root/scripts/install-deps.sh"

failed=()
for preset in default sanitize; do
  started=$SECONDS
  results="$root/build/$preset/test-results.xml"
  echo "== test: $preset: configure"
  cmake --preset "$preset"
  echo "== test: $preset: build"
  cmake --build --preset "$preset" -j"$jobs"
  echo "== test: $preset: run the tests"
  rm -f "$results"
  if ctest --preset "$preset" -j"$jobs" --output-junit "$results"; then
    echo "== test: $preset: passed in $((SECONDS - started)) s"
  else
    echo "== test: $preset: FAILED after $((SECONDS - started)) s" >&2
    failed+=("$preset")
  fi
done

if ((${#failed[@]} > 0)); then
  echo "== test: failures with preset(s): ${failed[*]} (after $SECONDS s)" >&2
  exit 1
fi
echo "== test: every test passed in $SECONDS s"
