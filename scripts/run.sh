#!/usr/bin/env bash
# Builds the program and starts it (under a virtual display when there is none).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-release"
# Only what it starts: the program and its application library.
KORVI_TARGETS="pallimora app" "$root/scripts/setup.sh" "$build" RelWithDebInfo
exe="$build/bin/pallimora"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$exe" "$@"
fi
exec "$exe" "$@"
