#!/usr/bin/env bash
# document_quotations.sh passes a fixed text reworded in the program and in
# every file alike, and fails each fault planted in a copy of the tree: a
# file left behind by a reword, a misspelt quotation, a wrong width, a file
# that quotes a text and is not in CONTRIBUTING.md's table, a place that
# raises nothing.  A reword of the program is a wrapper that rewrites what
# it writes.  The faults are made from the program's own texts, as the
# check reads them, so that they follow any change of wording.
#
# Usage: document_quotations_faults.sh PROGRAM SOURCE_DIR DOCUMENT...
set -euo pipefail
export LC_ALL=C.UTF-8

program=$1 sources=$2
shift 2
documents=("$@")
checker=$(cd "$(dirname "$0")" && pwd)/document_quotations.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

texts=$(bash "$checker" "$program" "$sources" "${documents[@]}" | head -n 1 || true)
text_of() { sed -E "s/.*$1 \"([^\"]*)\".*/\\1/" <<<"$texts"; }
banner=$(text_of banner) error_text=$(text_of "error text") closing=$(text_of "closing text")
width=$(sed -E 's/.*field width ([0-9]+).*/\1/' <<<"$texts")

fresh_tree() { # DIRECTORY
  rm -rf "$1"
  mkdir -p "$1"
  tar -C "$sources" --exclude=.git --exclude='./build*' --exclude=__pycache__ -cf - . | tar -C "$1" -xf -
}

sed_pattern() { sed 's/[]\/$*.^[]/\\&/g' <<<"$1"; }
sed_replacement() { sed 's/[\/&]/\\&/g' <<<"$1"; }
# Every quotation of OLD in TREE's files becomes NEW.
reword_files() { # TREE OLD NEW
  grep -rlZF -- "$2" "$1" | xargs -0 sed -i "s/$(sed_pattern "$2")/$(sed_replacement "$3")/g"
}
# A program that writes NEW wherever the program writes OLD.
reworded_program() { # OLD NEW
  local wrapper=$scratch/reworded-$RANDOM$RANDOM
  {
    echo '#!/usr/bin/env bash'
    printf 'written=$(%q "$@"; echo .)\n' "$program"
    printf 'written=${written%%.}\nprintf %%s "${written//%q/%q}"\n' "$1" "$2"
  } >"$wrapper"
  chmod +x "$wrapper"
  echo "$wrapper"
}

# Runs the check on TREE with PROGRAM: it must end with OUTCOME, and when it
# fails, say MESSAGE (a fixed string).  The cases run side by side, each on
# its own copy of the tree, and each says in its status whether it went as
# it should.
expect_check() { # CASE OUTCOME MESSAGE PROGRAM TREE
  local output status=0 tree_documents=()
  for document in "${documents[@]}"; do
    tree_documents+=("${document/#"$sources"/"$5"}")
  done
  output=$(SORTED_LIST_PROGRAM=$4 bash "$checker" "$4" "$5" "${tree_documents[@]}" 2>&1) || status=$?
  if [[ $2 == passes && $status -eq 0 ]] || [[ $2 == fails && $status -ne 0 && $output == *"$3"* ]]; then
    echo "$1: the check $2, as it should${3:+: $3}"
  else
    echo "$1: the check should have $([[ $2 == passes ]] && echo passed || echo failed)${3:+ saying \"$3\"}, status $status:"
    echo "$output" | sed 's/^/  /'
    return 1
  fi
}

# One word of the error text changed, after the words a partial quotation
# shows; and the closing text changed whole.
read -ra words <<<"$error_text"
words[${#words[@]} - 3]=reworded
reworded_text="${words[*]}"
reworded_closing="That was the last of seven"
misspelt_banner=${banner%?}${banner: -1}${banner: -1}
first_source=$(cd "$sources/console" && ls ./*.cpp | head -n 1)
first_source=${first_source#./}

# Runs COMMAND with a fresh copy of the tree as its last argument, in the
# background beside the other cases, its lines kept for the end.
cases=0
in_fresh_tree() { # COMMAND...
  cases=$((cases + 1))
  local tree=$scratch/tree-$cases
  (fresh_tree "$tree" && "$@" "$tree") >"$scratch/case-$cases" 2>&1 &
}

# OLD becomes NEW in the program and in every file of TREE but LEFT_BEHIND
# (none when empty), and the check runs on that.
reworded_but() { # LEFT_BEHIND OLD NEW CASE OUTCOME MESSAGE TREE
  reword_files "$7" "$2" "$3"
  [ -z "$1" ] || cp "$sources/$1" "$7/$1"
  expect_check "$4" "$5" "$6" "$(reworded_program "$2" "$3")" "$7"
}

# OLD becomes NEW in the file PATH of TREE alone, the program unchanged.
planted_in() { # PATH OLD NEW CASE OUTCOME MESSAGE TREE
  reword_files "$7/$1" "$2" "$3"
  expect_check "$4" "$5" "$6" "$program" "$7"
}

# LINE added at the end of the file PATH of TREE, the program unchanged.
added_to() { # PATH LINE CASE OUTCOME MESSAGE TREE
  echo "$2" >>"$6/$1"
  expect_check "$3" "$4" "$5" "$program" "$6"
}

in_fresh_tree expect_check "the tree as it is" passes "" "$program"
in_fresh_tree reworded_but "" "$error_text" "$reworded_text" \
  "the error text reworded in the program and in every file" passes ""
in_fresh_tree reworded_but README.md "$error_text" "$reworded_text" \
  "the error text reworded, README.md left behind" fails \
  "README.md quotes the error text as \"$error_text\"; it is \"$reworded_text\""
in_fresh_tree reworded_but tests/channels_test.cpp "$closing" "$reworded_closing" \
  "the closing text reworded whole, tests/channels_test.cpp left behind" fails \
  "CONTRIBUTING.md's table says tests/channels_test.cpp quotes the closing text; it does not"
in_fresh_tree planted_in bench/plain_dialogue.c "$banner" "$misspelt_banner" \
  "the banner misspelt in bench/plain_dialogue.c" fails \
  "bench/plain_dialogue.c quotes the banner as \"$misspelt_banner\""
in_fresh_tree planted_in bench/plain_dialogue.c "%${width}d" "%$((width + 1))d" \
  "the width one more in bench/plain_dialogue.c" fails \
  "bench/plain_dialogue.c quotes the field width as \"\"%$((width + 1))d\"\"; it is $width"
in_fresh_tree added_to docs/closing.md "It ends with \"$closing\"." \
  "a new document quotes the closing text" fails \
  "docs/closing.md quotes the closing text; CONTRIBUTING.md's table does not say so"
in_fresh_tree added_to README.md "A report names \`$first_source:1\`." \
  "README.md names a line that raises nothing" fails \
  "names $first_source:1, as a report would; line 1 of console/$first_source raises no failure"

wrong=0
for case in $(jobs -p); do
  wait "$case" || wrong=$((wrong + 1))
done
cat "$scratch"/case-*
((wrong == 0))
