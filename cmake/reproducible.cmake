# The same sources give the same bytes, wherever and whenever they are
# built: .ci/check_reproducible builds a second clone in another directory
# and compares.
#
# Source locations (the failure messages' file names, and debug
# information) name files from the top of the tree, "console/input.cpp",
# never the directory it was built in.  A build directory outside the tree
# is named "build" in the debug information.  A coverage build keeps the
# full paths, by which gcov finds the sources again.
if(NOT SORTED_LIST_COVERAGE)
  add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=")
  cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${PROJECT_BINARY_DIR}" NORMALIZE binary_dir_in_tree)
  if(NOT binary_dir_in_tree)
    add_compile_options("-ffile-prefix-map=${PROJECT_BINARY_DIR}=build")
  endif()
endif()

# A Windows executable carries its link time in its header unless told not
# to.
if(WIN32)
  add_link_options(-Wl,--no-insert-timestamp)
endif()
