#!/usr/bin/env bash
# Every quotation of one of the program's fixed texts is the text itself:
# the banner, the prompt, the error text, the closing text and the field
# width, wherever in the tree they are quoted (documents, tests, the
# yardsticks in bench/, the packaging), and in the documents also the
# failure reports' names and fixed messages, the places in the sources that
# a report names, and the package's default maintainer.  The sessions are
# compared whole by document_examples.sh; this reads everything else too.
#
# Nothing here is written around today's wording.  A dialogue of the
# program gives the banner, prompt, error text, closing text and field
# width; the sources give the report names and messages, which only faults
# would make the program write.  A quotation of a dialogue text is found by
# a pattern made from the text with any one of its words replaced by any
# other, so that a misspelt or stale word is found and compared, not
# missed.  And CONTRIBUTING.md's table says which files quote each dialogue
# text and the width: a file it lists that no longer quotes the text (left
# behind when the text was reworded) fails, and so does a file that quotes
# it and is not listed.  Every kind of quotation must be found at least
# once, or the check would pass having read nothing.
#
# Usage: document_quotations.sh PROGRAM SOURCE_DIR DOCUMENT...  (Markdown,
# a manual page, or plain text; SORTED_LIST_PROGRAM, when set, is the
# program instead).
set -euo pipefail
export LC_ALL=C.UTF-8

program=${SORTED_LIST_PROGRAM:-$1}
sources=$2
shift 2
(($# > 0)) || { echo "no document given"; exit 1; }

# The dialogue's texts, as the program writes them.  The smallest value
# fills its field, so the prompt is what its line and the error line have
# in common, and the field width is what follows the prompt.
mapfile -t written < <(printf 'x\n-2147483648\n1\n2\n3\n4\n5\n6\n' | "$program" | tr -d '\r')
banner=${written[0]}
error_line=${written[1]} smallest_line=${written[2]}
prompt=""
while [[ ${error_line:${#prompt}:1} == "${smallest_line:${#prompt}:1}" ]]; do
  prompt+=${error_line:${#prompt}:1}
done
error_text=${error_line#"$prompt"}
width=$((${#smallest_line} - ${#prompt}))
closing=${written[-1]}
[[ -n $banner && -n $prompt && -n $error_text && -n $closing ]] ||
  { echo "the program did not write a whole dialogue: ${written[*]}"; exit 1; }
echo "from the program: banner \"$banner\", prompt \"$prompt\", error text \"$error_text\"," \
  "closing text \"$closing\", field width $width"

# A file's text as a reader sees it, on one line: Markdown without its
# code marks, a manual page without its requests and escapes.
plain_text() { # FILE
  case $1 in
  *.1)
    awk '
      /^['"'"'.]\\"/ { next }
      /^\.(B|I|R|BR|RB|BI|IB|IR|RI)( |$)/ {
        line = $0; sub(/^\.[A-Z]+ */, "", line); text = ""
        while (line != "") {
          if (substr(line, 1, 1) == "\"") { end = index(substr(line, 2), "\""); if (end == 0) end = length(line); text = text substr(line, 2, end - 1); line = substr(line, end + 2) }
          else { end = index(line, " "); if (end == 0) end = length(line) + 1; text = text substr(line, 1, end - 1); line = substr(line, end) }
          sub(/^ +/, "", line)
        }
        print text; next
      }
      /^\./ { next }
      { print }
    ' "$1" | sed -e 's/\\f[BIRP]//g' -e 's/\\(lq/“/g' -e 's/\\(rq/”/g' -e "s/\\\\(aq/'/g" -e 's/\\(bu/•/g' \
      -e 's/\\-/-/g' -e 's/\\&//g' -e 's/\\ / /g' -e 's/\\e/\\/g'
    ;;
  *) tr -d '`' <"$1" | sed 's/\\[nr]/ /g' ;;
  esac | tr '\t\n' '  ' | tr -s ' '
}

number_words=(none one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen
  sixteen seventeen eighteen nineteen twenty)

# The string literal of the sources that PATTERN matches (without its quotes).
source_text() { # PATTERN
  grep -rhoE "\"$1\"" "$sources/console" "$sources/dialogue" "$sources/frame" --include='*.cpp' --include='*.hpp' | head -n 1 | tr -d '"'
}
heap_exhausted=$(source_text 'heap [a-z]+')
stack_overflow=$(source_text 'stack overflow [^"]*')
maintainer=$(sed -nE 's/^set\(SORTED_LIST_MAINTAINER "([^"]*)"$/\1/p' "$sources/cmake/debian_package.cmake")

found=() differ=0
declare -A quoted_in=()
relative() { printf '%s' "${1#"$sources"/}"; }
complain() { echo "$*"; differ=$((differ + 1)); }

escaped() { sed 's/[][\.*^$+?(){}|/]/\\&/g' <<<"$1"; }

# The pattern of TEXT with any one of its words, letters only, replaced by
# any other, keeping the marks around it; a text of fewer than three words
# is only found as it is, since one word and any other would be anything.
near_pattern() { # TEXT
  local -a words alternatives=()
  read -ra words <<<"$1"
  ((${#words[@]} >= 3)) || { escaped "$1"; return; }
  local i j alternative word
  for i in "${!words[@]}"; do
    alternative=""
    for j in "${!words[@]}"; do
      word=$(escaped "${words[j]}")
      ((i != j)) || word=$(sed -E 's/[A-Za-z]+/[A-Za-z]+/' <<<"$word")
      alternative+="${alternative:+ }$word"
    done
    alternatives+=("$alternative")
  done
  local IFS='|'
  echo "${alternatives[*]}"
}

# Each quotation of the dialogue text KIND in FILE (whose text is $text) is
# TEXT: one whose words are TEXT's but one, or one in quotation marks that
# begins with TEXT's first three words and must be the start of FULL (TEXT
# with its trailing blank, which a quotation in marks may show).
declare -A near_patterns=() first_words=()
expect_text() { # KIND TEXT FULL FILE
  local quotation
  [[ -n ${near_patterns[$1]:-} ]] || near_patterns[$1]=$(near_pattern "$2") first_words[$1]=$(escaped "$(cut -d' ' -f1-3 <<<"$2")")
  while IFS= read -r quotation; do
    found+=("$1") quoted_in[$1]+=" $4"
    [[ $quotation == "$2" ]] || complain "$4 quotes the $1 as \"$quotation\"; it is \"$2\""
  done < <(grep -oE -- "${near_patterns[$1]}" <<<"$text" || true)
  while IFS= read -r quotation; do
    quotation=${quotation#[\"“]} quotation=${quotation%[\"”]} quotation=${quotation%"${quotation##*[! ]}"}
    found+=("$1") quoted_in[$1]+=" $4"
    [[ $3 == "$quotation"* ]] || complain "$4 quotes the $1 as \"$quotation\"; it is \"$2\""
  done < <(grep -oE -- "[\"“]${first_words[$1]}[^\"”]*[\"”]" <<<"$text" || true)
}

# The field width as a number ("a field of N characters", "width N, base
# 10", "%Nd", "default_width = N"), as a word (N spelt out before
# "columns" or "characters", also in a test's name), and as the blanks a
# value gets before it ("5 is written as" so many "blanks", "-2147483648
# fills its field").
words_pattern=$(IFS='|'; echo "${number_words[*]:1}")
expect_width() { # FILE
  local quotation value words blanks number
  while IFS= read -r quotation; do
    found+=("field width") quoted_in["field width"]+=" $1"
    if [[ $quotation =~ ^(-?[0-9]+)\ (is\ written\ as|as|gets)\ ([a-z]+) ]]; then
      value=${BASH_REMATCH[1]} words=${BASH_REMATCH[3]}
    elif [[ $quotation =~ ^(-?[0-9]+)\ fills ]]; then
      value=${BASH_REMATCH[1]} words=none
    else
      if [[ $quotation =~ [0-9]+ ]]; then
        number=${BASH_REMATCH[0]}
      else
        number=-1
        for words in "${!number_words[@]}"; do
          [[ ${quotation,,} == "${number_words[words]}"* ]] && number=$words
        done
      fi
      ((number == width)) || complain "$1 quotes the field width as \"$quotation\"; it is $width"
      continue
    fi
    blanks=$((width - ${#value}))
    if ((blanks < 0)) || [[ $words != "${number_words[blanks]:-}" ]]; then
      complain "$1 says \"$quotation\"; in a field of $width, $value has $blanks blanks before it"
    fi
  done < <(grep -oE -- "field of [0-9]+|[Ww]idth [0-9]+, base|[0-9]+-character field|\"%[1-9][0-9]*d\"|_width = [0-9]+|\
\\b($words_pattern)[ -]?([Cc]haracters|[Cc]olumns)|($words_pattern|${words_pattern^^})[A-Z]?[a-z]*(Characters|Columns)|\
-?[0-9]+ (is written as|as|gets) [a-z]+ (leading )?blanks?|-?[0-9]+ fills its field" <<<"$text" || true)
}

# A place in the sources that a document names, as a report's message does,
# is a check there: a line number in prose that is not is stale, or would
# be after the next change to that file.
expect_check_sites() {
  local site file line
  while IFS= read -r site; do
    found+=("place of a check")
    file=${site%:*} line=${site##*:}
    if ! sed -n "${line}p" "$sources/console/$file" 2>/dev/null | grep -q 'raise<'; then
      complain "$document names $site, as a report would; line $line of console/$file raises no failure"
    fi
  done < <(grep -oE '\b[a-z_]+\.cpp:[0-9]+\b' <<<"$text" || true)
}

# Every failure name quoted is one the sources report.
expect_report_names() {
  local name
  while IFS= read -r name; do
    found+=("report name")
    if ! grep -rqF "\"$name\"" "$sources/console" "$sources/dialogue" "$sources/frame"; then
      complain "$document names the report $name, which the sources never write"
    fi
  done < <(grep -oE '\b(CONSOLE\.FAILURES\.)?[A-Z]+_ERROR\b|\bEXCEPTION_[A-Z_]+\b' <<<"$text" || true)
}

# Every quotation of NAME that PATTERN finds in the document's text is EXPECTED.
expect() { # NAME PATTERN EXPECTED
  local quotation
  while IFS= read -r quotation; do
    found+=("$1")
    quotation=${quotation#[\"“]} quotation=${quotation%[\"”]}
    [[ $quotation == "$3" ]] || complain "$document quotes the $1 as \"$quotation\"; it is \"$3\""
  done < <(grep -oE -- "$2" <<<"$text" || true)
}

# The dialogue's texts and the width, in every text file of the tree but
# the build trees and the fixtures that misquote on purpose.
while IFS= read -r -d '' file; do
  grep -Iq . "$file" || continue
  text=$(plain_text "$file")
  name=$(relative "$file")
  expect_text banner "$banner" "$banner" "$name"
  expect_text prompt "${prompt% }" "$prompt" "$name"
  expect_text "error text" "$error_text" "$error_text" "$name"
  expect_text "closing text" "$closing" "$closing" "$name"
  expect_width "$name"
done < <(find "$sources" \( -name '.git' -o -path "$sources/build*" -o -name '__pycache__' \
  -o -path "$sources/tests/support/wrong_*" \) -prune -o -type f -print0 | sort -z)

# The rest in the documents.
for document in "$@"; do
  text=$(plain_text "$document")
  # These two are quoted in quotation marks, as texts the reader looks for.
  expect "heap's failure message" '["“]heap [^"”]*["”]' "$heap_exhausted"
  expect "stack's failure message" '["“]stack overflow [^"”]*["”]' "$stack_overflow"
  expect "default maintainer" 'sorted-list developers <[^>]*>' "$maintainer"
  expect_check_sites
  expect_report_names
done

# CONTRIBUTING.md's table names, for each dialogue text and the width, the
# files that hold it (in its second and third columns): exactly those that
# this found quoting it.
table_files() { # KIND
  grep -E "^\| the $1( |\|)" "$sources/CONTRIBUTING.md" | cut -d'|' -f3-4 | grep -oE '`[^` ]+`' | tr -d '`' |
    grep -E '/|\.[a-z0-9]+$' | sort -u || true
}
for kind in banner prompt "error text" "closing text" "field width"; do
  listed=$(table_files "$kind")
  [[ -n $listed ]] || { complain "CONTRIBUTING.md's table has no row for the $kind, or lists no file in it"; continue; }
  quoting=$(tr ' ' '\n' <<<"${quoted_in[$kind]:-}" | sed '/^$/d' | sort -u)
  while IFS= read -r file; do
    complain "CONTRIBUTING.md's table says $file quotes the $kind; it does not"
  done < <(comm -23 <(echo "$listed") <(echo "$quoting"))
  while IFS= read -r file; do
    complain "$file quotes the $kind; CONTRIBUTING.md's table does not say so"
  done < <(comm -13 <(echo "$listed") <(echo "$quoting") | sed '/^$/d')
done

# Each kind of quotation is found somewhere: a pattern that finds nothing
# checks nothing.
missing=0
for kind in banner prompt "error text" "closing text" "field width" "heap's failure message" \
  "stack's failure message" "default maintainer" "place of a check" "report name"; do
  count=0
  for one in "${found[@]}"; do
    [[ $one == "$kind" ]] && count=$((count + 1))
  done
  if ((count == 0)); then
    echo "no file quotes the $kind: the pattern for it finds nothing"
    missing=$((missing + 1))
  else
    echo "the $kind: quoted $count times, each as it is"
  fi
done
((differ == 0 && missing == 0))
