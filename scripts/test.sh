#!/usr/bin/env bash
# Command (2): installs what is missing, builds, and runs the whole test suite through CTest.
# The suite runs twice over the same build: in UTC and in Europe/Budapest, because binding local
# times to the server shows its faults only away from UTC.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
cd "${BUILD_DIR:-$top/build}"
jobs=$(nproc)
TZ=UTC ctest --output-on-failure -j"$jobs" "$@"
TZ=Europe/Budapest ctest --output-on-failure -j"$jobs" "$@"
