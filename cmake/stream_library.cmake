# Which folder of console/platform/ the console reads and writes through,
# chosen from what the C library shows to a compile check,
# never from the system's name, so that a C library the build does not know
# builds and works, a byte at a time:
# - glibc: the FILE shows its get area, _IO_read_ptr to _IO_read_end, which
#   the reader reads in place;
# - windows: the FILE shows its buffer, the _cnt bytes from _ptr, as the
#   Windows runtime msvcrt's does, read in place likewise;
# - posix: a FILE that shows neither, read a byte at a time by
#   bytes/platform_stream.hpp through POSIX's getc_unlocked and ungetc,
#   named in posix/byte_calls.hpp;
# - windows_nolock: the same with the Windows runtime's _getc_nolock and
#   _ungetc_nolock (windows_nolock/byte_calls.hpp), where there is no
#   getc_unlocked (the Universal C Runtime, whose FILE is opaque).
# The function answers with the folders to include: LIBRARY, and bytes
# before the last two.
# SORTED_LIST_READ_IN_PLACE=OFF takes the byte path even where the FILE
# shows its read-ahead (the posix-stream preset, on glibc).  The choice stays
# in the cache as SORTED_LIST_STREAM_LIBRARY, where .ci/check_stream_library
# reads it.

option(SORTED_LIST_READ_IN_PLACE "Read the stream's read-ahead in place where the C library's FILE shows it; OFF reads a byte at a time" ON)

include(CheckCXXSourceCompiles)

function(choose_stream_library result)
  check_cxx_source_compiles([[
#include <cstdio>
int main()
{
    std::FILE* stream = stdin;
    stream->_IO_read_ptr += stream->_IO_read_end - stream->_IO_read_ptr;
    return getc_unlocked(stream) + ferror_unlocked(stream) + fputc_unlocked('x', stdout)
        + static_cast<int>(fwrite_unlocked("", 1, 1, stdout));
}]] SORTED_LIST_FILE_SHOWS_GET_AREA)
  check_cxx_source_compiles([[
#include <cstdio>
int main()
{
    std::FILE* stream = stdin;
    return stream->_cnt > 0 ? *stream->_ptr : _getc_nolock(stream);
}]] SORTED_LIST_FILE_SHOWS_BUFFER)
  check_cxx_source_compiles([[
#include <cstdio>
int main()
{
    int code = getc_unlocked(stdin);
    return putc_unlocked(code, stdout);
}]] SORTED_LIST_HAS_POSIX_UNLOCKED_STREAMS)
  check_cxx_source_compiles([[
#include <cstdio>
int main()
{
    int code = _ungetc_nolock(_getc_nolock(stdin), stdin);
    return _fputc_nolock(code, stdout) + static_cast<int>(_fwrite_nolock("", 1, 1, stdout));
}]] SORTED_LIST_HAS_WINDOWS_NOLOCK_STREAMS)

  if(SORTED_LIST_READ_IN_PLACE AND SORTED_LIST_FILE_SHOWS_GET_AREA)
    set(library glibc)
  elseif(SORTED_LIST_READ_IN_PLACE AND SORTED_LIST_FILE_SHOWS_BUFFER)
    set(library windows)
  elseif(SORTED_LIST_HAS_POSIX_UNLOCKED_STREAMS)
    set(library posix)
  elseif(SORTED_LIST_HAS_WINDOWS_NOLOCK_STREAMS)
    set(library windows_nolock)
  else()
    message(FATAL_ERROR "The C library offers neither POSIX's getc_unlocked nor the Windows runtime's "
      "_getc_nolock: console/platform/ has no stream file for it.")
  endif()
  set(folders ${library})
  if(library STREQUAL "posix" OR library STREQUAL "windows_nolock")
    # Their folders hold the C library's calls for a byte at a time; the
    # stream file that reads through them is bytes/'s.
    list(PREPEND folders bytes)
  endif()
  message(STATUS "Streams through console/platform/${library}/ (${folders})")
  set(SORTED_LIST_STREAM_LIBRARY ${library} CACHE INTERNAL "The folder of console/platform/ chosen for the C library")
  set(${result} ${folders} PARENT_SCOPE)
endfunction()
