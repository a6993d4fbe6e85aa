# The uninstall target takes away what the last `cmake --install` from the
# build directory added: the files its install_manifest.txt lists, then the
# directories that install made, where they are empty, while a directory
# that was there before (a prefix's bin, say) stays.  CMake's manifest names
# no directory and no DESTDIR, so `cmake --install` includes this file
# first, with RECORD and DESTINATIONS set, to write beside it as CMake code
# the DESTDIR of the install and the directories it is about to make; the
# target runs it with BUILD set.  An install of one component (cpack stages
# the package's files so, with a manifest of its own) records nothing, and
# the record of the install before it stands.

if(DEFINED build)
  set(manifest "${build}/install_manifest.txt")
  set(record "${build}/install_record.cmake")
  if(NOT EXISTS "${manifest}" OR NOT EXISTS "${record}")
    message(FATAL_ERROR "nothing to uninstall: no ${manifest} and ${record} (cmake --install writes them)")
  endif()
  include("${record}")
  file(STRINGS "${manifest}" files)
  foreach(file IN LISTS files)
    set(file "${install_destdir}${file}")
    if(EXISTS "${file}" OR IS_SYMLINK "${file}")
      message(STATUS "Removing: ${file}")
      file(REMOVE "${file}")
    endif()
  endforeach()
  foreach(directory IN LISTS install_made_directories)
    file(GLOB entries LIST_DIRECTORIES true "${directory}/*" "${directory}/.*")
    if(IS_DIRECTORY "${directory}" AND NOT entries)
      message(STATUS "Removing directory: ${directory}")
      file(REMOVE_RECURSE "${directory}")
    endif()
  endforeach()
  file(REMOVE "${manifest}" "${record}")
  return()
endif()

if(CMAKE_INSTALL_COMPONENT)
  return()
endif()
# DESTDIR as an absolute path ("" when unset; a relative one is taken from
# the folder the install runs in, as the install itself takes it).
set(destdir "$ENV{DESTDIR}")
if(NOT destdir STREQUAL "")
  cmake_path(ABSOLUTE_PATH destdir NORMALIZE)
  string(REGEX REPLACE "/$" "" destdir "${destdir}")
endif()
# An install again into the same place keeps the directories the first one
# made.
set(root "${destdir}${CMAKE_INSTALL_PREFIX}")
set(made "")
if(EXISTS "${record}")
  include("${record}")
  if(install_root STREQUAL root)
    set(made ${install_made_directories})
  endif()
endif()
# The destinations (relative to the prefix) and their parents, up to the
# root, that do not exist yet.
foreach(destination IN LISTS destinations)
  cmake_path(ABSOLUTE_PATH destination BASE_DIRECTORY "${root}" NORMALIZE OUTPUT_VARIABLE directory)
  while(NOT EXISTS "${directory}")
    list(APPEND made "${directory}")
    cmake_path(GET directory PARENT_PATH parent)
    if(parent STREQUAL directory)
      break()
    endif()
    set(directory "${parent}")
  endwhile()
endforeach()
list(REMOVE_DUPLICATES made)
# Deepest first: a parent is only empty once its children are gone.
list(SORT made ORDER DESCENDING)
file(WRITE "${record}" "set(install_destdir [==[${destdir}]==])\nset(install_root [==[${root}]==])
set(install_made_directories [==[${made}]==])\n")
