#!/usr/bin/env bash
# The sessions in the manual page are what the program writes.  Every
# example block (.EX to .EE) whose first line is "$ COMMAND" is run by the
# shell with the program under test as `sorted-list`, and what it writes on
# standard output and standard error together must be the block's other
# lines.  Line numbers in failure messages, which move as the sources change,
# and blanks at line ends, which a page cannot show, are not compared.
#
# Usage: man_page_examples.sh PAGE PROGRAM  (SORTED_LIST_PROGRAM, when set,
# is the program instead, as for the other end-to-end tests).
set -euo pipefail

page=$1
program=${SORTED_LIST_PROGRAM:-$2}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir "$work/bin"
ln -s "$(realpath "$program")" "$work/bin/sorted-list"

# The text of the page's example blocks, one file each, as a reader sees it.
awk -v out="$work/example" '
  /^\.EX/ { inside = 1; count++; next }
  /^\.EE/ { inside = 0; next }
  inside { print > (out count) }
' "$page"
for block in "$work"/example*; do
  sed -i -e 's/\\f[BIRP]//g' -e "s/\\\\(aq/'/g" -e 's/\\-/-/g' -e 's/\\&//g' -e 's/\\e/\\/g' "$block"
done

comparable() {
  sed -E -e 's/(\.cpp):[0-9]+/\1:N/g' -e 's/[[:blank:]]+$//'
}

sessions=0 failed=0
for block in "$work"/example*; do
  command=$(head -n 1 "$block")
  [[ $command == '$ '* ]] || continue
  sessions=$((sessions + 1))
  shown=$(tail -n +2 "$block" | comparable)
  written=$(cd "$work" && PATH="$work/bin:$PATH" bash -c "${command#'$ '}" 2>&1 | comparable)
  if [[ $written != "$shown" ]]; then
    failed=$((failed + 1))
    echo "The page shows, after ${command}:"
    printf '%s\n' "$shown"
    echo "The program writes:"
    printf '%s\n' "$written"
  fi
done

if ((sessions == 0)); then
  echo "no example session found in $page"
  exit 1
fi
echo "$((sessions - failed)) of $sessions sessions in the page are what the program writes"
((failed == 0))
