#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks (preset "default") and runs
# every benchmark program once. Arguments go to each program, for example
#   scripts/bench.sh --benchmark_filter=Event --benchmark_repetitions=5
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

"$root/scripts/install-deps.sh"
cmake --preset default -DQUILLORA_BUILD_BENCH=ON
cmake --build --preset default -j"$(nproc)"

mapfile -t programs < <(find build/default/bench -maxdepth 1 -type f -perm -u+x 2>/dev/null | sort)
if ((${#programs[@]} == 0)); then
  echo "bench: no benchmark programs in bench/ yet."
  exit 0
fi
for program in "${programs[@]}"; do
  echo "== bench: $(basename "$program")"
  "$program" "$@"
done
