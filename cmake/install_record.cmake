# Run by `cmake --install`: what an install adds, so that the uninstall
# target (cmake/uninstall.cmake) takes away that and nothing more.  The
# record holds the files installed, one a line, and then, each with a
# trailing "/", the directories the install made, deepest first: those are
# removed again once empty, while a directory that was there before (a
# prefix's bin, say) stays.  Its paths are where the files went, under
# DESTDIR when the install was staged, so the record undoes a staged
# install as it undoes any other.  The staging cpack makes for a package
# (in the build directory's _CPack_Packages) is packed and thrown away, so
# it is not recorded, and the record of the install before it stands.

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

# Where this install puts its files: the prefix, under DESTDIR when set.
function(install_root result)
  absolute_destdir(destdir)
  set(${result} "${destdir}${CMAKE_INSTALL_PREFIX}" PARENT_SCOPE)
endfunction()

# Before anything is installed: the directories among DESTINATIONS (relative
# to the prefix) and their parents, up to the root, that do not exist yet.
function(note_directories_to_create destinations)
  install_root(root)
  set(created "")
  foreach(destination IN LISTS destinations)
    cmake_path(ABSOLUTE_PATH destination BASE_DIRECTORY "${root}" NORMALIZE OUTPUT_VARIABLE directory)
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

# After the last file: the record at RECORD, in the build directory BUILD.
# The directories that an earlier record names and that hold files of this
# install are kept in it, so that installing again over an install loses
# none of those the first one made.
function(write_install_record record build)
  install_root(root)
  string(FIND "${root}" "${build}/_CPack_Packages/" staged_by_cpack)
  if(staged_by_cpack EQUAL 0)
    return()
  endif()
  # The install's own list names the files without DESTDIR.
  absolute_destdir(destdir)
  set(files ${CMAKE_INSTALL_MANIFEST_FILES})
  list(TRANSFORM files PREPEND "${destdir}")
  set(directories ${install_created_directories})
  if(EXISTS "${record}")
    file(STRINGS "${record}" earlier REGEX "/$")
    foreach(directory IN LISTS earlier)
      foreach(file IN LISTS files)
        string(FIND "${file}" "${directory}" at)
        if(at EQUAL 0)
          string(REGEX REPLACE "/$" "" directory "${directory}")
          list(APPEND directories "${directory}")
          break()
        endif()
      endforeach()
    endforeach()
  endif()
  list(REMOVE_DUPLICATES directories)
  # Deepest first: a parent is only empty once its children are gone.
  list(SORT directories ORDER DESCENDING)
  list(TRANSFORM directories APPEND "/")
  set(lines ${files} ${directories})
  list(JOIN lines "\n" text)
  file(WRITE "${record}" "${text}\n")
endfunction()
