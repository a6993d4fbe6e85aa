# Writes a text file for the Windows package: `cmake -D source=FILE -D
# destination=FILE -P windows_text.cmake` copies SOURCE with every line
# ended by CR LF, as Windows' own editors write text, whatever the line ends
# of the checkout; a line end is added where the last line has none.
file(READ "${source}" text)
string(REPLACE "\r\n" "\n" text "${text}")
if(NOT text STREQUAL "" AND NOT text MATCHES "\n$")
  string(APPEND text "\n")
endif()
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${destination}" "${text}")
