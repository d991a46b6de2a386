#!/usr/bin/env bash
# Builds the Debian package and checks it as a user would meet it: lintian (no errors),
# the AppStream description and the launcher entry validated, then the package unpacked
# into a scratch root and its program run there as the unprivileged user nobody with a
# scratch home, on an X server of its own with a window manager. It must start, keep its
# settings in that home's .config/zarv/ (private), save them again on exit, and write
# nothing under the unpacked root. SHOTS=folder keeps a screenshot there.
#     bash tools/check_package.sh [PACKAGE.deb]
set -euo pipefail
cd "$(dirname "$0")/.."
deb="${1:-}"
if [ -z "$deb" ]; then
  deb=$(bash tools/package.sh | tail -n 1)
fi
echo "== $deb"

fail() { echo "check_package: $*" >&2; exit 1; }

echo "== lintian"
lintian --fail-on error --tag-display-limit 0 "$deb"

work=$(mktemp -d /tmp/zarv-package-XXXXXX)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
chmod 755 "$work"
root="$work/root"
dpkg-deb -x "$deb" "$root"

echo "== hardening"
# Read whole before grep looks: grep -q leaves at the first match, and with pipefail the
# reader's broken pipe would fail the check.
dynamic=$(readelf -d "$root/usr/bin/zarv")
headers=$(readelf -lW "$root/usr/bin/zarv")
symbols=$(readelf -sW --dyn-syms "$root/usr/bin/zarv")
grep -q 'BIND_NOW' <<<"$dynamic" || fail "the program is not linked with -z now"
grep -q 'GNU_RELRO' <<<"$headers" || fail "the program has no read-only relocations"
grep -q '__[a-z]*_chk@' <<<"$symbols" || fail "the program calls no checked (fortified) functions"

echo "== appstreamcli validate, desktop-file-validate"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
desktop-file-validate "$root/usr/share/applications/zarv.desktop"
for n in 16 32 48 64 128 256; do
  [ -s "$root/usr/share/icons/hicolor/${n}x${n}/apps/zarv.png" ] || fail "no ${n}x${n} icon"
done

echo "== the unpacked program as nobody"
home="$work/home"
mkdir -m 700 "$home" "$work/run"
# As root the program runs as nobody; any other user is unprivileged already.
if [ "$(id -u)" -eq 0 ]; then
  chown 65534:65534 "$home" "$work/run"
  runner=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
else
  runner=()
fi
find "$root" -printf '%P %s %T@\n' | sort > "$work/before"

# No authorisation file: nobody may use this private display.
Xvfb -displayfd 3 -screen 0 1280x600x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

as_nobody() {
  env -i PATH=/usr/bin:/bin DISPLAY="$DISPLAY" HOME="$home" XDG_RUNTIME_DIR="$work/run" \
    TMPDIR="$work/run" LANG=C.UTF-8 "${runner[@]}" "$@"
}
run_once() {
  as_nobody "$root/usr/bin/zarv" >"$work/zarv.log" 2>&1 &
  zarv=$!
  pids+=($zarv)
  window=$(timeout 30 xdotool search --sync --pid "$zarv" --name 'ZARV 2000' | head -n 1) ||
    { cat "$work/zarv.log"; fail "no clock window appeared"; }
  sleep 2
  [ -z "${SHOTS:-}" ] || { mkdir -p "$SHOTS"; import -window root "$SHOTS/package-run-$1.png"; }
  # Closed as a user closes it: the window manager's Alt+F4.
  xdotool windowactivate --sync "$window" key alt+F4
  timeout 30 tail --pid="$zarv" -f /dev/null || fail "the program did not end on Alt+F4"
  wait "$zarv" || { cat "$work/zarv.log"; fail "the program ended with an error"; }
}
run_once 1

config="$home/.config/zarv"
[ -f "$config/zarv.ini" ] || fail "no $config/zarv.ini"
[ "$(stat -c %a "$config")" = 700 ] || fail "$config is not private"
[ "$(stat -c %a "$home/.config")" = 700 ] || fail "$home/.config is not private"
# 17 bytes for each record the settings declaration lists.
size=$((17 * $(grep -c '^ZARV_[A-Z]*(' core/settings_records.def)))
[ "$(stat -c %s "$config/zarv.ini")" = "$size" ] || fail "zarv.ini is not $size bytes"
# Record 38, hasRunBefore, is -1 once the program has ended normally.
ran=$(od -An -tx1 -j $((37 * 17)) -N2 "$config/zarv.ini" | tr -d ' ')
[ "$ran" = ffff ] || fail "the settings were not saved on exit (record 38 is $ran)"
find "$root" -printf '%P %s %T@\n' | sort > "$work/after"
diff "$work/before" "$work/after" || fail "the program wrote under the unpacked root"
ls -la "$config"
echo "== package checked"
