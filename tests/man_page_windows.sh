#!/usr/bin/env bash
# The manual page as the Windows package renders it (the register windows
# set to 1, as cmake/windows_package.cmake sets it) says what holds on
# Windows and nothing that holds on Linux alone: it names CR LF, Ctrl-Z,
# the exception reports and sorted-list.exe, and no POSIX signal, limit or
# shell command.  mandoc renders it without a warning (its overstrikes, the
# bold and underlined letters, taken away by sed: col(1) is not in every
# minimal system).
#   tests/man_page_windows.sh MANDOC PAGE
set -uo pipefail
mandoc=$1 page=$2
text=$({ echo '.nr windows 1'; cat "$page"; } | "$mandoc" -T utf8 -W warning,stop | sed "s/.\x08//g") || {
  echo "mandoc does not render the Windows page of $page cleanly"
  exit 1
}
failed=0
for said in 'CR LF' 'Ctrl-Z' 'EXCEPTION_ACCESS_VIOLATION' 'sorted-list.exe' 'README.txt'; do
  grep -qF -- "$said" <<<"$text" || { echo "the Windows page does not say $said"; failed=1; }
done
for linux_only in 'SIG[A-Z]+' 'signal\(7\)' 'kill\(1\)' 'ulimit' 'Ctrl-D' '\{ sorted-list' 'printf' '^ *\$ '; do
  if lines=$(grep -nE -- "$linux_only" <<<"$text"); then
    echo "the Windows page names what Windows lacks ($linux_only):"
    echo "$lines"
    failed=1
  fi
done
((failed == 0)) && echo "the Windows page says CR LF, Ctrl-Z, the exception reports and .exe, and names no POSIX signal or command"
exit $failed
