#!/usr/bin/env bash
# The manual page fits a terminal of 80 columns: rendered by groff at that
# width, no line is longer, the lines of its example blocks (what the
# program writes, which cannot be wrapped) included.
#
# Usage: man_page_width.sh GROFF PAGE
set -euo pipefail
export LC_ALL=C.UTF-8
groff=$1 page=$2
width=80

rendered=$("$groff" -t -man -Tutf8 -rLL=${width}n -P-cbou "$page" 2>/dev/null)
[ -n "$rendered" ] || { echo "groff rendered nothing of $page"; exit 1; }
wide=0
while IFS= read -r line; do
  ((${#line} > width)) || continue
  echo "${#line} columns: $line"
  wide=$((wide + 1))
done <<<"$rendered"
((wide == 0)) || { echo "$page: $wide lines wider than $width columns"; exit 1; }
echo "$page fits $width columns"
