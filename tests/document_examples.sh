#!/usr/bin/env bash
# The sessions that the documents show are what the program writes, byte
# for byte: line numbers of failure reports and blanks at line ends
# included, nothing masked.
#
# The rule: a block whose first line begins with "$ " is a session, and only
# such a block.  Each of its lines that begins with "$ " is a command, and
# the lines up to the next command are what it writes on standard output
# and standard error together.  In Markdown a session is a block fenced
# with ``` at the start of a line and tagged `console`, and a block is
# tagged `console` only if it is a session (commands to type are `sh`,
# listings `text`); in the manual page a session is an example block (.EX
# to .EE).  The commands run one by one in one scratch directory, each in
# its own bash with the program under test as `sorted-list` (installed, as
# the manual shows it) and as `build/sorted-list` (as the README's first
# command builds it: the scratch directory stands for the top of the
# source tree, and only the program is there to be found); a command's
# status is shown, where it matters, by the command itself
# (`; echo "status $?"`).
#
# Usage: document_examples.sh PROGRAM DOCUMENT...  (SORTED_LIST_PROGRAM, when
# set, is the program instead, as for the other end-to-end tests).  It fails
# when a session differs, when a block breaks the rule, and when no
# document has a session at all.
set -euo pipefail

program=${SORTED_LIST_PROGRAM:-$1}
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/bin" "$work/run/build"
ln -s "$(realpath "$program")" "$work/bin/sorted-list"
ln -s "$(realpath "$program")" "$work/run/build/sorted-list"

# Writes the document's blocks as files "$work/block/N" (the text a reader
# sees) with "$work/block/N.tag" (console, sh, ..., or roff); the first
# line of a misplaced session is reported by the caller.
extract_blocks() { # DOCUMENT
  rm -rf "$work/block"
  mkdir "$work/block"
  case $1 in
  *.md)
    awk -v out="$work/block/" '
      /^```/ && !inside { inside = 1; count++; tag = substr($0, 4); printf "%s", tag > (out count ".tag"); printf "" > (out count); next }
      /^```/ && inside { inside = 0; next }
      inside { print > (out count) }
    ' "$1"
    ;;
  *)
    awk -v out="$work/block/" '
      /^\.EX/ { inside = 1; count++; printf "roff" > (out count ".tag"); printf "" > (out count); next }
      /^\.EE/ { inside = 0; next }
      inside { print > (out count) }
    ' "$1"
    # What groff shows for the escapes the examples use.
    for block in "$work"/block/*[0-9]; do
      [[ -e $block ]] || continue
      sed -i -e 's/\\f[BIRP]//g' -e "s/\\\\(aq/'/g" -e 's/\\-/-/g' -e 's/\\&//g' -e 's/\\ / /g' -e 's/\\e/\\/g' "$block"
    done
    ;;
  esac
}

# Runs the session in BLOCK, command by command; prints what differs.
check_session() { # BLOCK
  local expected="$work/expected" written="$work/written" command="" differs=0
  run_command() {
    [[ -n $command ]] || return 0
    (cd "$work/run" && PATH="$work/bin:$PATH" bash -c "${command#'$ '}" >"$written" 2>&1) || true
    if ! cmp -s "$expected" "$written"; then
      differs=1
      echo "after ${command}, the document shows (-) and the program writes (+):"
      diff -u --label shown --label written "$expected" "$written" | tail -n +3 || true
    fi
  }
  while IFS= read -r line || [[ -n $line ]]; do
    if [[ $line == '$ '* ]]; then
      run_command
      command=$line
      : >"$expected"
    else
      printf '%s\n' "$line" >>"$expected"
    fi
  done <"$1"
  run_command
  return $differs
}

total=0 failed=0
for document in "$@"; do
  extract_blocks "$document"
  sessions=0 differing=0 broken=0
  for block in "$work"/block/*[0-9]; do
    [[ -e $block ]] || continue
    tag=$(<"$block.tag")
    first=$(head -n 1 "$block")
    if [[ $first == '$ '* ]]; then
      if [[ $tag != console && $tag != roff ]]; then
        echo "$document: a session tagged \"$tag\" instead of console, not run: $first"
        broken=$((broken + 1))
        continue
      fi
      sessions=$((sessions + 1))
      check_session "$block" || differing=$((differing + 1))
    elif [[ $tag == console ]]; then
      echo "$document: a block tagged console that is no session (its first line is no \"\$ COMMAND\"): $first"
      broken=$((broken + 1))
    fi
  done
  echo "$document: $((sessions - differing)) of $sessions sessions are what the program writes"
  total=$((total + sessions))
  failed=$((failed + differing + broken))
done

if ((total == 0)); then
  echo "no session found in $*"
  exit 1
fi
((failed == 0))
