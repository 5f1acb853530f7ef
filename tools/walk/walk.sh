#!/bin/sh
# The walks through the whole program under a virtual display, in Hungarian, English and German: the
# first day (tests/walk/walk_firstday, with LANG unset and with hu_HU.UTF-8) and the document roads
# (tests/walk/walk_documentroads, with hu_HU.UTF-8). Each run pictures every window it meets and lists
# in findings.txt every text that is a key or the server's words, every text a window cuts and every
# stock figure the database does not hold. Compare the pictures with those in docs/.
#
#   tools/walk/walk.sh [display] [output folder] [walk]   (defaults: :99, build/walk, both walks;
#                                                           walk: firstday, documentroads or the
#                                                           name of any other built walk_NAME, as
#                                                           reports, cashlink (the petty-cash link),
#                                                           contracts, formprint, dbmaint,
#                                                           sheetloadstart, sheetloadimport)
#
# CV_WALK_SCREEN gives the virtual screen's size (default 1600x1000; 1366x768 is a small laptop's).
#
# It needs a build (scripts/build.sh) and Xvfb; it starts its own database cluster and, when the CUPS
# scheduler can start, its own printer queue, and removes them at the end.
set -u
repo=$(cd "$(dirname "$0")/../.." && pwd)
bin="$repo/build/bin"
display=${1:-:99}
out=${2:-$repo/build/walk}
only=${3:-}
# The invoice's PDF is saved through the save dialog, which reads a relative name from its own folder.
mkdir -p "$out" && out=$(cd "$out" && pwd)
cluster=/tmp/cvwalk-$$
cups=/tmp/cvwcups-$$

# Only the walks that run are needed.
walks="walk_firstday walk_documentroads"
[ -n "$only" ] && walks="walk_$only"
for program in $walks cv_testcluster cv_testcups; do
    if [ ! -x "$bin/$program" ]; then
        echo "walk: $bin/$program is missing; build first (scripts/build.sh)" >&2
        exit 2
    fi
done

screen=${CV_WALK_SCREEN:-1600x1000}
Xvfb "$display" -screen 0 "${screen}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
cleanup() {
    "$bin/cv_testcups" stop "$cups" >/dev/null 2>&1
    "$bin/cv_testcluster" stop "$cluster" >/dev/null 2>&1
    kill "$xvfb" 2>/dev/null
}
trap cleanup EXIT INT TERM
sleep 1

"$bin/cv_testcluster" start "$cluster" || { echo "walk: the database cluster did not start" >&2; exit 2; }
printing=""
if "$bin/cv_testcups" start "$cups" >/dev/null 2>&1; then
    printing="CUPS_SERVER=$cups/cups.sock CV_TEST_CUPSDIR=$cups"
fi

status=0
# run <walk> <locale> <language>: one walk in one locale and language, into its own folder.
run() {
    walk=$1 locale=$2 language=$3
    dir="$out/$walk/$locale/$language"
    [ "$walk" = firstday ] && dir="$out/$locale/$language"
    rm -rf "$dir"
    mkdir -p "$dir"
    if [ "$locale" = unset ]; then
        locale_env="-u LANG -u LC_ALL -u LC_MESSAGES -u LC_NUMERIC -u LC_TIME -u LANGUAGE"
    else
        locale_env="-u LC_ALL LANG=$locale"
    fi
    # shellcheck disable=SC2086
    env $locale_env DISPLAY="$display" CV_TEST_PGHOST="$cluster/socket" CV_TEST_PGPORT=5432 \
        QTEST_DISABLE_STACK_DUMP=1 CV_WALK_LANGUAGE="$language" CV_WALK_OUT="$dir" $printing \
        "$bin/walk_$walk" >"$dir/walk.log" 2>&1
    rc=$?
    findings=$(grep -c '^FINDING' "$dir/findings.txt" 2>/dev/null)
    failures=$(grep -c '^FAIL!' "$dir/walk.log" 2>/dev/null)
    echo "walk: $walk LANG=$locale $language: ${findings:-0} findings, ${failures:-0} failed steps ($dir)"
    [ "$rc" -eq 0 ] || status=1
}
for language in LAN1 LAN2 LAN3; do
    if [ -z "$only" ] || [ "$only" = firstday ]; then
        for locale in unset hu_HU.UTF-8; do
            run firstday "$locale" "$language"
        done
    fi
    if [ -z "$only" ] || [ "$only" = documentroads ]; then
        run documentroads hu_HU.UTF-8 "$language"
    fi
    # Any other walk by its name (reports, cashlink, contracts, formprint, dbmaint, ...), with
    # LANG unset and with hu_HU.UTF-8.
    if [ -n "$only" ] && [ "$only" != firstday ] && [ "$only" != documentroads ]; then
        for locale in unset hu_HU.UTF-8; do
            run "$only" "$locale" "$language"
        done
    fi
done
exit $status
