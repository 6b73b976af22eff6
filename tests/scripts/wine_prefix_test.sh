#!/usr/bin/env bash
# The Wine prefix is made once, whatever path scripts/wine-prefix is called by: a second call by
# another path must not build it again (which also waits for every program running in it).
# Wine itself is replaced by stubs that log their calls, so this runs in a second.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/elsewhere"
for tool in wineboot wineserver wine winepath; do
  printf '#!/bin/sh\necho %s >>"%s/calls"\n[ %s != winepath ] || echo "$1"\n' \
    "$tool" "$work" "$tool" >"$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done
export PATH="$work/bin:$PATH" OV_WINEPREFIX="$work/prefix"
builds() { grep -c '^wineboot$' "$work/calls" 2>/dev/null || true; }

fail=0
check() {  # label, expected number of builds so far
  local got; got="$(builds)"
  if [ "$got" != "$2" ]; then echo "FAIL: $1: the prefix was built $got times, expected $2"; fail=1
  else echo "ok: $1"; fi
}
"$root/scripts/wine-prefix" >/dev/null 2>&1
check "first call by the full path builds the prefix" 1
(cd "$root" && scripts/wine-prefix >/dev/null 2>&1)
check "a call by a relative path finds it made" 1
(cd "$work/elsewhere" && "$(realpath --relative-to=. "$root")/scripts/../scripts/wine-prefix" >/dev/null 2>&1)
check "a call from another folder by a path with .. finds it made" 1
"$root/scripts/wine-prefix" >/dev/null 2>&1
check "the full path again finds it made" 1
exit $fail
