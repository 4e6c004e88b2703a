# No link of the build waits on a shared library of the build: every
# program and library links its layers' shared libraries by name only (the
# targets still build in order), so a change inside one layer relinks that
# library alone and the programs load the new one from the build folder.
# Reads the Ninja build file: a link's inputs and implicit inputs (before
# "||", the order-only part) hold no ".so" of the build folder (a system
# library named by its full path stays a file the link reads).
#
#   cmake -DBUILD=<build folder configured with Ninja> -P check_link_depends.cmake

get_filename_component(BUILD "${BUILD}" ABSOLUTE)
set(ninja "${BUILD}/build.ninja")
if(NOT EXISTS "${ninja}")
  message(FATAL_ERROR "check_link_depends: ${ninja} not found (a Ninja build folder is needed)")
endif()
file(STRINGS "${ninja}" links REGEX "^build [^:]+: CXX_(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)_LINKER__")
set(problems "")
set(count 0)
set(checked 0)
foreach(link IN LISTS links)
  string(REGEX REPLACE "^build ([^:]+):.*$" "\\1" output "${link}")
  string(FIND "${link}" " || " orderOnly)
  if(orderOnly GREATER -1)
    string(SUBSTRING "${link}" 0 ${orderOnly} link)
  endif()
  if(link MATCHES "(^| )[^ /][^ ]*\\.so(\\.[0-9.]+)?( |$)")
    string(APPEND problems "  ${output} waits on ${CMAKE_MATCH_0}\n")
    math(EXPR count "${count} + 1")
  endif()
  math(EXPR checked "${checked} + 1")
endforeach()
if(checked EQUAL 0)
  message(FATAL_ERROR "check_link_depends: no link found in ${ninja}")
endif()
if(count GREATER 0)
  message(FATAL_ERROR "check_link_depends: ${count} link(s) wait on a shared library "
                      "(is CMAKE_LINK_DEPENDS_NO_SHARED on?):\n${problems}")
endif()
message(STATUS "No link waits on a shared library: ${checked} links checked")
