#!/usr/bin/env bash
# Only the host layer may include the window system's headers (SDL, EGL, GLX, X11); tests of host code may too.
set -euo pipefail
cd "$(dirname "$0")/../.."
found=$(grep -rlE '#[[:space:]]*include[[:space:]]*[<"](SDL[^>"]*|EGL/[^>"]*|GL/glx[^>"]*|X11/[^>"]*)[>"]' \
          --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.c' . \
        | grep -vE '^\./(host|tests|build)/' || true)
if [ -n "$found" ]; then
  echo "window-system headers outside host/:"
  echo "$found"
  exit 1
fi
echo "none outside host/"
