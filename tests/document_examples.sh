#!/usr/bin/env bash
# The sessions that a document shows are what the program writes: the
# manual page's example blocks (.EX to .EE) and the README's fenced blocks
# (```), each one whose first line is "$ COMMAND".  The command is run by
# the shell with the program under test as `sorted-list`, and what it writes
# on standard output and standard error together must be the block's other
# lines.  Line numbers in failure messages, which move as the sources
# change, and blanks at line ends, which a page cannot show, are not
# compared.
#
# Usage: document_examples.sh DOCUMENT PROGRAM  (SORTED_LIST_PROGRAM, when
# set, is the program instead, as for the other end-to-end tests).
set -euo pipefail

document=$1
program=${SORTED_LIST_PROGRAM:-$2}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir "$work/bin"
ln -s "$(realpath "$program")" "$work/bin/sorted-list"

# The text of the document's example blocks, one file each, as a reader
# sees it.
case $document in
*.md)
  awk -v out="$work/example" '
    /^```/ { inside = !inside; if (inside) count++; next }
    inside { print > (out count) }
  ' "$document"
  ;;
*)
  awk -v out="$work/example" '
    /^\.EX/ { inside = 1; count++; next }
    /^\.EE/ { inside = 0; next }
    inside { print > (out count) }
  ' "$document"
  for block in "$work"/example*; do
    sed -i -e 's/\\f[BIRP]//g' -e "s/\\\\(aq/'/g" -e 's/\\-/-/g' -e 's/\\&//g' -e 's/\\e/\\/g' "$block"
  done
  ;;
esac

comparable() {
  sed -E -e 's/(\.cpp):[0-9]+/\1:N/g' -e 's/[[:blank:]]+$//'
}

sessions=0 failed=0
for block in "$work"/example*; do
  command=$(head -n 1 "$block")
  [[ $command == '$ '* ]] || continue
  sessions=$((sessions + 1))
  shown=$(tail -n +2 "$block" | comparable)
  # A session that ends with a failure report ends with status 1, which is
  # the point of showing it, not a failure of the check.
  written=$(cd "$work" && PATH="$work/bin:$PATH" bash -c "${command#'$ '}" 2>&1 | comparable) || true
  if [[ $written != "$shown" ]]; then
    failed=$((failed + 1))
    echo "$document shows, after ${command}:"
    printf '%s\n' "$shown"
    echo "The program writes:"
    printf '%s\n' "$written"
  fi
done

if ((sessions == 0)); then
  echo "no example session found in $document"
  exit 1
fi
echo "$((sessions - failed)) of $sessions sessions in $document are what the program writes"
((failed == 0))
