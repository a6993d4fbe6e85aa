# The coverage preset: every target instrumented for gcov, so that each run
# of the program by the suite counts, and a target coverage_report that
# prints with gcovr (package gcovr) which lines and branches of console/,
# dialogue/ and frame/ the suite ran.  A map for finding missing tests, not
# a figure to reach: nothing fails on it.
option(SORTED_LIST_COVERAGE "Instrument every target for line and branch coverage (gcov)" OFF)
if(NOT SORTED_LIST_COVERAGE)
  return()
endif()

add_compile_options(--coverage)
add_link_options(--coverage)
# Each configure, and so each run of the workflow, starts from no counts:
# the profiler neither merges nor replaces the counts of an earlier build
# of a file, so they would hide the new ones.
file(GLOB_RECURSE earlier_counts "${PROJECT_BINARY_DIR}/*.gcda")
if(earlier_counts)
  file(REMOVE ${earlier_counts})
endif()
# The profiler adds each program's counts to the files of counts when it
# exits.  Where a test limits the size of the files the program may write,
# the harness sends that run's counts to a folder of their own (GCOV_PREFIX),
# since a write cut short would spoil the file for every run after it; the
# coverage test preset sends the profiler's complaint to /dev/null
# (GCOV_ERROR_FILE), not to the standard error the test reads.  The
# tests that take the heap away from the program skip themselves here,
# since the profiler's writing at exit goes through the heap.

# The branches that only an exception thrown through a call would take,
# and those in lines without code of their own, are left out of the
# figures; the report names the lines and branches no test ran.
find_program(GCOVR gcovr REQUIRED)
set(coverage_filters --root "${PROJECT_SOURCE_DIR}" --filter "${PROJECT_SOURCE_DIR}/(console|dialogue|frame)/"
  --exclude-throw-branches --exclude-unreachable-branches --gcov-ignore-parse-errors)
add_custom_target(coverage_report
  COMMAND "${GCOVR}" ${coverage_filters} "${PROJECT_BINARY_DIR}"
  COMMAND "${GCOVR}" ${coverage_filters} --branches --print-summary "${PROJECT_BINARY_DIR}"
  WORKING_DIRECTORY "${PROJECT_BINARY_DIR}"
  COMMENT "Lines and branches of console/, dialogue/ and frame/ that the suite ran"
  VERBATIM)
