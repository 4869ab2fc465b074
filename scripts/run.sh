#!/usr/bin/env bash
# Installs what is missing, builds Quillora (preset "default") and starts it.
# Arguments go to the editor: scripts/run.sh notes.txt, scripts/run.sh --help.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
program="$root/build/default/src/desktop/quillora"

"$root/scripts/install-deps.sh"
# In a subshell, so file names given relative to the caller's folder still work.
(
  cd "$root"
  cmake --preset default
  cmake --build --preset default -j"$(nproc)"
)

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "run: no display (neither DISPLAY nor WAYLAND_DISPLAY is set): starting Quillora under xvfb-run, where its window cannot be seen." >&2
  exec xvfb-run -a "$program" "$@"
fi
exec "$program" "$@"
