# Run by `cmake --install`: what the install's own manifest does not say,
# so that the uninstall target (cmake/uninstall.cmake) can undo the install.
# CMake lists the files it installs in the build directory's
# install_manifest.txt, but without DESTDIR, and names no directory; so
# this records, as CMake code in install_record.cmake beside it, the
# DESTDIR of the install and the directories it made, deepest first.
# Those are removed again once empty, while a directory that was there
# before (a prefix's bin, say) stays.  An install of one component (cpack
# stages the package's files so, with a manifest of its own) records
# nothing, and the record of the install before it stands.

# DESTDIR as an absolute path ("" when unset; a relative one is taken from
# the folder the install runs in, as the install itself takes it).
function(absolute_destdir result)
  set(destdir "$ENV{DESTDIR}")
  if(NOT destdir STREQUAL "")
    cmake_path(ABSOLUTE_PATH destdir NORMALIZE)
    string(REGEX REPLACE "/$" "" destdir "${destdir}")
  endif()
  set(${result} "${destdir}" PARENT_SCOPE)
endfunction()

# Before anything is installed: the directories among DESTINATIONS (relative
# to the prefix) and their parents, up to the root, that do not exist yet.
function(note_directories_to_create destinations)
  absolute_destdir(destdir)
  set(created "")
  foreach(destination IN LISTS destinations)
    cmake_path(ABSOLUTE_PATH destination BASE_DIRECTORY "${destdir}${CMAKE_INSTALL_PREFIX}" NORMALIZE
      OUTPUT_VARIABLE directory)
    while(NOT EXISTS "${directory}")
      list(APPEND created "${directory}")
      cmake_path(GET directory PARENT_PATH parent)
      if(parent STREQUAL directory)
        break()
      endif()
      set(directory "${parent}")
    endwhile()
  endforeach()
  set(install_created_directories "${created}" PARENT_SCOPE)
endfunction()

# After the last file: the record at RECORD.  The directories that an
# earlier record names and that hold files of this install are kept in it,
# so that installing again over an install loses none of those the first
# one made.
function(write_install_record record)
  if(CMAKE_INSTALL_COMPONENT)
    return()
  endif()
  absolute_destdir(destdir)
  set(files ${CMAKE_INSTALL_MANIFEST_FILES})
  list(TRANSFORM files PREPEND "${destdir}")
  set(directories ${install_created_directories})
  if(EXISTS "${record}")
    include("${record}")
    foreach(directory IN LISTS install_made_directories)
      foreach(file IN LISTS files)
        cmake_path(IS_PREFIX directory "${file}" holds_file)
        if(holds_file)
          list(APPEND directories "${directory}")
          break()
        endif()
      endforeach()
    endforeach()
  endif()
  list(REMOVE_DUPLICATES directories)
  # Deepest first: a parent is only empty once its children are gone.
  list(SORT directories ORDER DESCENDING)
  file(WRITE "${record}" "set(install_destdir [==[${destdir}]==])\nset(install_made_directories [==[${directories}]==])\n")
endfunction()
