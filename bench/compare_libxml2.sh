#!/usr/bin/env bash
# The rich content engine's parse plus layout of an explorer page next to libxml2's HTML parse of
# the same text, in one session: for every round the two run one after the other, each in a fresh
# process, and the smallest figure of each is kept. Run by hand, never as a test:
#   bench/compare_libxml2.sh [page, default all_classes] [rounds, default 5]
# Needs build/native/bin/richlayout_speed (scripts/build native) and xmllint, from Debian's
# libxml2-utils (sudo apt-get install libxml2-utils; not part of scripts/setup).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/env.sh"

page="${1:-all_classes}"
rounds="${2:-5}"
speed="${OV_SPEED_NATIVE:-$OV_NATIVE/bin/richlayout_speed}"
[ -x "$speed" ] || { echo "missing $speed (scripts/build native)" >&2; exit 1; }
command -v xmllint >/dev/null || { echo "missing xmllint (sudo apt-get install libxml2-utils)" >&2; exit 1; }

file="$(mktemp --suffix=.html)"
trap 'rm -f "$file"' EXIT
"$speed" "$page" --save "$file"

best_engine="" best_libxml2=""
for ((round = 1; round <= rounds; round++)); do
  # "parse N ms ..., layout M ms": the engine's two stages together.
  engine=$("$speed" "$page" | sed -n 's/.*parse \([0-9]*\) ms.*layout \([0-9]*\) ms.*/\1 \2/p' | awk '{ print $1 + $2 }')
  # xmllint prints "Parsing took N ms" (and the other stages it was asked for).
  libxml2=$(xmllint --html --timing --noout --nowarning "$file" 2>&1 | sed -n 's/^Parsing took \([0-9]*\) ms.*/\1/p')
  echo "round $round: engine parse+layout $engine ms, libxml2 HTML parse $libxml2 ms"
  if [ -z "$best_engine" ] || [ "$engine" -lt "$best_engine" ]; then best_engine=$engine; fi
  if [ -z "$best_libxml2" ] || [ "$libxml2" -lt "$best_libxml2" ]; then best_libxml2=$libxml2; fi
done
awk -v e="$best_engine" -v x="$best_libxml2" -v p="$page" \
  'BEGIN { printf "%s, best of the rounds: engine %d ms, libxml2 %d ms, ratio %.2f\n", p, e, x, e / x }'
