#!/usr/bin/env bash
# Signs update files for ZARV's update server with minisign (Debian package "minisign"):
# each FILE gets FILE.minisig beside it, which the server publishes with the file.
#
#   tools/sign_update.sh SECRET_KEY FILE...     sign with the maker's key
#   tools/sign_update.sh --test-fixtures        remake the test servers' signed files
#
# The maker makes the key pair once (minisign -G -p zarv.pub -s zarv.key), keeps the
# secret key off the server, and puts the second line of zarv.pub into core/maker.h as
# kMakerUpdateKey (or a user names it in servers.txt as "updatekey = ...").
set -euo pipefail

command -v minisign >/dev/null || { echo "minisign is not installed (apt install minisign)" >&2; exit 1; }

if [ "${1:-}" != "--test-fixtures" ]; then
  [ $# -ge 2 ] || { sed -n 2,11p "$0"; exit 2; }
  key=$1; shift
  for f in "$@"; do
    minisign -S -s "$key" -m "$f" -x "$f.minisig" -t "ZARV update file $(basename "$f")"
  done
  exit 0
fi

# The test fixtures: two key pairs made for the tests alone (never the maker's), files
# signed with the first in both of minisign's formats, and one signed with the second.
here=$(cd "$(dirname "$0")/.." && pwd)
out=$here/tests/timesync/signed_updates
mkdir -p "$out"
cd "$out"
for k in test_only_key other_test_only_key; do
  [ -f "$k.key" ] || minisign -G -W -f -p "$k.pub" -s "$k.key" >/dev/null
done
python3 - <<'PY'
# A DST list, a newsletter picture and a program file of a fixed content.
rules = "".join(f"Place {n}, Country = GMT +{n % 12}\nDST begins last Sun. in Mar. 02:00.\n"
                for n in range(40))
open("dst.txt", "w", newline="\n").write(rules)
open("picc2.gif", "wb").write(bytes.fromhex(
    "47494638396101000100800000ff000000000021f90401000000002c00000000010001000002024401003b"))
open("new.ex", "wb").write(b"MZ\x90\x00\x03\x00" + bytes(range(256)) * 4)
open("head2.txt", "w", newline="\n").write("What's New?")
open("flash2.txt", "w", newline="\n").write("ZARV 5 is here: use the FETCH button.")
open("news2.txt", "w", newline="\n").write("Clocks go back on Sunday in Europe.")
PY
sign() { minisign -S -W -s "$1.key" -m "$2" -x "$3" -t "test file $2" $4 >/dev/null; }
sign test_only_key dst.txt dst.txt.minisig ""              # prehashed ("ED")
sign test_only_key dst.txt dst.txt.legacy.minisig -l       # the file itself ("Ed")
sign other_test_only_key dst.txt dst.txt.other.minisig ""
sign test_only_key picc2.gif picc2.gif.minisig ""
sign test_only_key new.ex new.ex.minisig ""
sign test_only_key head2.txt head2.txt.minisig ""
sign test_only_key flash2.txt flash2.txt.minisig ""
sign test_only_key news2.txt news2.txt.minisig ""
echo "made $(ls | wc -l) files in $out"
