#!/usr/bin/env bash
# The packages that the README names for an install by hand are those that
# tools/install-packages installs: its first line `apt-get install
# PACKAGE...`, right under the two commands, lists tools/packages, in the
# same order.
#
# Usage: readme_package_list.sh README PACKAGES
set -euo pipefail
readme=$1 packages=$2

line=$(grep -m 1 -E '^apt-get install ' "$readme" || true)
[[ -n $line ]] || { echo "$readme has no line \"apt-get install PACKAGE...\""; exit 1; }
shown=$(tr ' ' '\n' <<<"${line#apt-get install }")
listed=$(grep -v "^$" "$packages" || true)
[[ -n $listed ]] || { echo "$packages lists no package"; exit 1; }
if [[ $shown != "$listed" ]]; then
  echo "$readme names (-) other packages than $packages (+):"
  diff -u --label "$readme" --label "$packages" <(echo "$shown") <(echo "$listed") | tail -n +3
  exit 1
fi
echo "$readme names the packages of $packages: $(echo $listed)"
