# The batches of the batched (unity) build follow the folders: every batch
# the build generated ("unity_<folder>_<n>_cxx.cxx") holds at most BATCH
# files, all of the folder it is named after (an area, the files directly
# in a layer, a shared kit), so a file added to one area changes only that
# area's batches. The screens library's batches hold at most SCREENS_BATCH
# files, so an edit of one screen recompiles few others.
#
#   cmake -DBUILD=<build folder> -DBATCH=<files per batch>
#         -DSCREENS_BATCH=<files per batch of the screens library> -P check_unity_batches.cmake

get_filename_component(BUILD "${BUILD}" ABSOLUTE)
file(GLOB_RECURSE batches "${BUILD}/unity_*_cxx.cxx")
list(FILTER batches INCLUDE REGEX "/Unity/unity_[^/]*$")
set(problems "")
set(count 0)
set(checked 0)
foreach(batch IN LISTS batches)
  get_filename_component(name "${batch}" NAME)
  if(NOT name MATCHES "^unity_(.*[a-zA-Z].*)_([0-9]+)_cxx\\.cxx$")
    continue() # a batch of a build made before the batches followed the folders
  endif()
  set(key "${CMAKE_MATCH_1}")
  file(STRINGS "${batch}" lines REGEX "^#include \"")
  list(LENGTH lines size)
  set(limit ${BATCH})
  if(DEFINED SCREENS_BATCH AND batch MATCHES "/AppScreens\\.dir/")
    set(limit ${SCREENS_BATCH})
  endif()
  if(size GREATER limit)
    string(APPEND problems "  ${batch}: ${size} files (more than ${limit})\n")
    math(EXPR count "${count} + 1")
  endif()
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*$" "\\1" included "${line}")
    get_filename_component(folder "${included}" DIRECTORY)
    string(MAKE_C_IDENTIFIER "${folder}" folder_id)
    if(key STREQUAL "top")
      continue()
    endif()
    # The folder, or one of its subfolders for a kit (services/documents/pdf).
    if(NOT "${folder_id}_" MATCHES "_${key}_")
      string(APPEND problems "  ${batch} (${key}) holds ${included}\n")
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
  math(EXPR checked "${checked} + 1")
endforeach()
if(checked EQUAL 0)
  message(FATAL_ERROR "check_unity_batches: no batch found under ${BUILD} (is ZENTRIX_UNITY_BUILD on?)")
endif()
if(count GREATER 0)
  message(FATAL_ERROR "check_unity_batches: ${count} batch(es) cross their folder:\n${problems}")
endif()
message(STATUS "Batches follow the folders: ${checked} batches checked")
