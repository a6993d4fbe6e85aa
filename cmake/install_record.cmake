# Run by `cmake --install`: what an install adds, so that the uninstall
# target (cmake/uninstall.cmake) takes away that and nothing more.  The
# record holds the files installed, one a line, and then, each with a
# trailing "/", the directories the install made, deepest first: those are
# removed again once empty, while a directory that was there before (a
# prefix's bin, say) stays.  A staged install (DESTDIR, as cpack makes one)
# is packed and thrown away, so it is not recorded.

# Before anything is installed: the directories among DESTINATIONS (relative
# to the prefix) and their parents, up to the prefix itself, that do not
# exist yet.
function(note_directories_to_create destinations)
  set(created "")
  foreach(destination IN LISTS destinations)
    cmake_path(ABSOLUTE_PATH destination BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE OUTPUT_VARIABLE directory)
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

# After the last file: the record at RECORD.  The directories of an earlier
# record are kept in it, so that installing again over an install loses
# none of those the first one made.
function(write_install_record record)
  if(NOT "$ENV{DESTDIR}" STREQUAL "")
    return()
  endif()
  set(directories ${install_created_directories})
  if(EXISTS "${record}")
    file(STRINGS "${record}" earlier REGEX "/$")
    list(TRANSFORM earlier REPLACE "/$" "")
    list(APPEND directories ${earlier})
  endif()
  list(REMOVE_DUPLICATES directories)
  # Deepest first: a parent is only empty once its children are gone.
  list(SORT directories ORDER DESCENDING)
  list(TRANSFORM directories APPEND "/")
  set(lines ${CMAKE_INSTALL_MANIFEST_FILES} ${directories})
  list(JOIN lines "\n" text)
  file(WRITE "${record}" "${text}\n")
endfunction()
