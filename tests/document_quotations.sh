#!/usr/bin/env bash
# Every quotation of one of the program's fixed texts in the documents'
# prose is the text itself: the banner, the prompt, the error text, the
# closing text, the field width (and the blanks it gives a value), the
# failure reports' names and fixed messages, the places in the sources that
# a report names, and the package's default maintainer.  The sessions are
# compared whole by document_examples.sh; this reads everything else too.
#
# The texts come from the program as it runs and from the sources: a
# dialogue of the program gives the banner, prompt, error text, closing text
# and field width; the sources give the report names and messages, which
# only faults would make the program write.  A quotation is found by a
# pattern looser than the text (the words around a changed word, any
# number), so that a quotation gone stale is found and compared, not
# missed; every pattern must find at least one quotation, or the check
# would pass having read nothing.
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

# A document's text as a reader sees it, on one line: Markdown without its
# code marks, a manual page without its requests and escapes.
plain_text() { # DOCUMENT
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
  *) tr -d '`' <"$1" ;;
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
# Every quotation that PATTERN finds in the document's text is EXPECTED;
# NAME says what it quotes.
expect() { # NAME PATTERN EXPECTED
  local quotation
  while IFS= read -r quotation; do
    [[ -n $quotation ]] || continue
    found+=("$1")
    quotation=${quotation#[\"“]} quotation=${quotation%[\"”]}
    if [[ $quotation != "$3" ]]; then
      echo "$document quotes the $1 as \"$quotation\"; it is \"$3\""
      differ=$((differ + 1))
    fi
  done < <(grep -oE -- "$2" <<<"$text" || true)
}

# The field width as a number ("a field of 11 characters", "width 11"),
# and as the blanks a value gets before it ("5 is written as ten blanks",
# "-2147483648 fills its field").
expect_width() {
  local quotation value words blanks
  while IFS= read -r quotation; do
    found+=("field width")
    if [[ $quotation =~ ^(-?[0-9]+)\ (is\ written\ as|as|gets)\ ([a-z]+) ]]; then
      value=${BASH_REMATCH[1]} words=${BASH_REMATCH[3]}
    elif [[ $quotation =~ ^(-?[0-9]+)\ fills ]]; then
      value=${BASH_REMATCH[1]} words=none
    else
      [[ $quotation =~ [0-9]+ ]]
      [[ ${BASH_REMATCH[0]} == "$width" ]] && continue
      echo "$document quotes the field width as \"$quotation\"; it is $width"
      differ=$((differ + 1))
      continue
    fi
    blanks=$((width - ${#value}))
    if ((blanks < 0)) || [[ $words != "${number_words[blanks]:-}" ]]; then
      echo "$document says \"$quotation\"; in a field of $width, $value has $blanks blanks before it"
      differ=$((differ + 1))
    fi
  done < <(grep -oE -- '(field of|[Ww]idth) [0-9]+|[0-9]+-character field|-?[0-9]+ (is written as|as|gets) [a-z]+ (leading )?blanks?|-?[0-9]+ fills its field' <<<"$text" || true)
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
      echo "$document names $site, as a report would; line $line of console/$file raises no failure"
      differ=$((differ + 1))
    fi
  done < <(grep -oE '\b[a-z_]+\.cpp:[0-9]+\b' <<<"$text" || true)
}

# Every failure name quoted is one the sources report.
expect_report_names() {
  local name
  while IFS= read -r name; do
    found+=("report name")
    if ! grep -rqF "\"$name\"" "$sources/console" "$sources/dialogue" "$sources/frame"; then
      echo "$document names the report $name, which the sources never write"
      differ=$((differ + 1))
    fi
  done < <(grep -oE '\b(CONSOLE\.FAILURES\.)?[A-Z]+_ERROR\b|\bEXCEPTION_[A-Z_]+\b' <<<"$text" || true)
}

for document in "$@"; do
  text=$(plain_text "$document")
  expect banner 'A linked list of [a-z]+ will be [a-z ]+ order' "$banner"
  expect prompt 'Enter an? [A-Za-z]+:' "${prompt% }"
  expect "error text" 'An error has [a-z]+\. Please enter an? [a-z]+' "$error_text"
  expect "closing text" 'The program has [a-z]+' "$closing"
  # These two are quoted in quotation marks, as texts the reader looks for.
  expect "heap's failure message" '["“]heap [^"”]*["”]' "$heap_exhausted"
  expect "stack's failure message" '["“]stack overflow [^"”]*["”]' "$stack_overflow"
  expect "default maintainer" 'sorted-list developers <[^>]*>' "$maintainer"
  expect_width
  expect_check_sites
  expect_report_names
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
    echo "no document quotes the $kind: the pattern for it finds nothing"
    missing=$((missing + 1))
  else
    echo "the $kind: quoted $count times, each as it is"
  fi
done
((differ == 0 && missing == 0))
