#!/usr/bin/env bash
# Times the README's test command as a newcomer meets it: a fresh clone of this
# repository's HEAD in a scratch folder, built with an empty compiler cache, then every
# stage of tools/test.sh (and with --ci, the package check after it, as CI runs it). Prints
# the time of each stage at the end; the scratch folder and its cache are removed.
#     bash tools/stage_times.sh          # tools/test.sh
#     bash tools/stage_times.sh --ci     # .ci/run
set -euo pipefail
cd "$(dirname "$0")/.."
command="tools/test.sh"
[[ "${1:-}" == --ci ]] && command=".ci/run"
work=$(mktemp -d /tmp/zarv-stages-XXXXXX)
trap 'rm -rf "$work"' EXIT
git clone -q --no-local . "$work/zarv"
export CCACHE_DIR="$work/ccache"   # empty: every source is compiled
mkdir -p "$CCACHE_DIR"
echo "== $(nproc) CPUs, load $(cut -d' ' -f1-3 /proc/loadavg), $(git rev-parse --short HEAD)"
began=$SECONDS
status=0
(cd "$work/zarv" && CI=true bash "$command") >"$work/log" 2>&1 || status=$?
# The stage table tools/test.sh prints last, and the package check's line.
sed -n '/^== stages$/,$p' "$work/log" | grep -v "^==" || true
grep -E "^package built and checked" "$work/log" || true
echo "$command: exit $status after $((SECONDS - began)) s"
[ $status -eq 0 ] || tail -n 40 "$work/log"
exit $status
