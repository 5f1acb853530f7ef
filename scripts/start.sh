#!/usr/bin/env bash
# Command (1): installs what is missing, builds, runs the installer's part of the set-up and starts
# szamla. Without arguments the program works on its embedded default server; a shared server is
# named once with --server host:port, and its TLS mode with --tls prefer|require|verify-full (both
# remembered in the machine settings).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
bin=${BUILD_DIR:-$top/build}/bin
"$bin/szamla_install" "$@"
exec "$bin/szamla"
