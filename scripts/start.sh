#!/usr/bin/env bash
# Command (1): installs what is missing, builds, and starts szamla on its embedded default server.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
exec "${BUILD_DIR:-$top/build}/bin/szamla" "$@"
