# Refuses an include that points up the program's layers.
#
#   cmake -DROOT=<source root, e.g. src/app> -P check_layers.cmake
#
# Layers, bottom to top: core, models, services, widgets, screens, and the
# shell (the files directly in ROOT: the window, the router, the route table,
# the start-up). A file may include (#include "...") only files of its own
# layer or of a lower one. An include names a file beside the including one
# ("y.h", "../x.h") when such a file is there, else a file under ROOT
# ("services/qt_platform.h", or "app_window.h" of the shell); names found
# in neither place (generated files) are left alone.
#
# Widgets and screens reach the back ends through the feature services:
# they never include the transport's client ("core/api_service.h").
#
# HTTP goes through the program's own transport (core/http_transport.h):
# no file includes Qt's network access classes (<QNetworkAccessManager>,
# <QNetworkReply>, <QHttpMultiPart>, <QHttpPart>), whose own thread reads
# replies without the program's bound.
#
# Names: a file of an area that opens a namespace of the program opens its
# area's ("namespace zentrix::fm" for screens/fm/x.cpp, or a nested
# "namespace fm {"); a file without any (a header that only gathers
# includes) is left alone.
#
# The shared layers without areas, core/ and widgets/, know no area: they
# include no file of an area of any layer (a widget that needs an area's
# call takes it as an argument from the area's screen).
#
# Widget groups: the widgets layer is cut by concern into groups, bottom
# to top: the shared basics (the files directly in widgets/), theme,
# behaviour, controls, cards, forms, dialogs, pages, accessibility (see
# WIDGET_GROUPS). A file of the widgets layer includes, of that layer, only
# files of its own group or of a lower one; a folder of widgets/ that is
# no group is refused too (a new group takes its place in WIDGET_GROUPS).
#
# Areas: a folder below models/, services/ or screens/ is an area
# ("screens/fm", "services/fm", "models/fm"). A file of an area includes,
# in its own layer, only files of its own area, files directly in the layer
# (pieces the areas share) and the shared kits (services/documents,
# services/office, services/platform); never another area's files. A page of
# another area is reached through the route table (AppContext::page).

if(NOT DEFINED ROOT)
  message(FATAL_ERROR "check_layers: pass -DROOT=<source root>")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

set(LAYERS core models services widgets screens shell)
set(AREA_LAYERS models services screens)
set(SHARED_KITS services/documents services/office services/platform)
# The groups of widgets/, bottom to top ("basics": the files directly in it).
set(WIDGET_GROUPS basics theme behaviour controls cards forms dialogs pages accessibility)

# The group of a path of the widgets layer relative to ROOT, as its index in
# WIDGET_GROUPS (-1 for a folder that is no group).
function(widget_group_of relpath out)
  set(group basics)
  if(relpath MATCHES "^widgets/([^/]+)/")
    set(group "${CMAKE_MATCH_1}")
  endif()
  list(FIND WIDGET_GROUPS "${group}" index)
  set(${out} ${index} PARENT_SCOPE)
endfunction()

# The area of a path relative to ROOT ("screens/fm" for
# "screens/fm/x.cpp"), or empty for a file directly in its layer, a shared
# kit, or a layer without areas.
function(area_of relpath out)
  set(area "")
  if(relpath MATCHES "^([^/]+)/([^/]+)/")
    set(layer "${CMAKE_MATCH_1}")
    set(candidate "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}")
    list(FIND AREA_LAYERS "${layer}" has_areas)
    list(FIND SHARED_KITS "${candidate}" shared)
    if(NOT has_areas EQUAL -1 AND shared EQUAL -1)
      set(area "${candidate}")
    endif()
  endif()
  set(${out} "${area}" PARENT_SCOPE)
endfunction()

# The layer of a path relative to ROOT, as its index in LAYERS.
function(layer_of relpath out)
  string(REGEX MATCH "^[^/]+/" first "${relpath}")
  string(REGEX REPLACE "/$" "" first "${first}")
  list(FIND LAYERS "${first}" index)
  if(first STREQUAL "" OR index EQUAL -1)
    list(FIND LAYERS shell index)
  endif()
  set(${out} ${index} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/*.h" "${ROOT}/*.cpp")
list(SORT sources)
set(problems "")
set(count 0)
foreach(source IN LISTS sources)
  layer_of("${source}" own)
  area_of("${source}" own_area)
  list(GET LAYERS ${own} own_name)
  get_filename_component(folder "${source}" DIRECTORY)
  if(own_name STREQUAL "widgets")
    widget_group_of("${source}" own_group)
    if(own_group EQUAL -1)
      string(REGEX MATCH "^widgets/[^/]+" group_folder "${source}")
      string(APPEND problems "  ${source} (widgets) lies in ${group_folder}, no group of the widgets (WIDGET_GROUPS)\n")
      math(EXPR count "${count} + 1")
    endif()
  endif()
  if(NOT own_area STREQUAL "")
    string(REGEX REPLACE "^[^/]+/" "" area_name "${own_area}")
    file(STRINGS "${ROOT}/${source}" opened REGEX "^namespace zentrix")
    file(STRINGS "${ROOT}/${source}" own_opened REGEX "^namespace (zentrix::)?${area_name}( |::|{)")
    if(opened AND NOT own_opened)
      string(APPEND problems "  ${source} (${own_area}) opens no namespace zentrix::${area_name}\n")
      math(EXPR count "${count} + 1")
    endif()
  endif()
  file(STRINGS "${ROOT}/${source}" qt_network REGEX "^[ \t]*#[ \t]*include[ \t]*<(QNetworkAccessManager|QNetworkReply|QHttpMultiPart|QHttpPart)>")
  foreach(line IN LISTS qt_network)
    string(STRIP "${line}" line)
    string(APPEND problems "  ${source} includes ${line} (HTTP goes through core/http_transport.h)\n")
    math(EXPR count "${count} + 1")
  endforeach()
  file(STRINGS "${ROOT}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" included "${line}")
    string(REGEX MATCH "^[^/]+/" first "${included}")
    string(REGEX REPLACE "/$" "" first "${first}")
    list(FIND LAYERS "${first}" named)
    if(EXISTS "${ROOT}/${folder}/${included}")
      # Beside the including file (also "../x.h").
      get_filename_component(resolved "${ROOT}/${folder}/${included}" ABSOLUTE)
      file(RELATIVE_PATH resolved "${ROOT}" "${resolved}")
      if(resolved MATCHES "^\\.\\./")
        continue() # outside the tree
      endif()
      layer_of("${resolved}" target)
      area_of("${resolved}" target_area)
      set(target_path "${resolved}")
    elseif(NOT named EQUAL -1 OR EXISTS "${ROOT}/${included}")
      layer_of("${included}" target)
      area_of("${included}" target_area)
      set(target_path "${included}")
    else()
      continue() # generated (moc, ui) or not in this tree
    endif()
    if((own_name STREQUAL "widgets" OR own_name STREQUAL "screens") AND included STREQUAL "core/api_service.h")
      string(APPEND problems
        "  ${source} (${own_name}) includes \"${included}\" (feature actions go through a service)\n")
      math(EXPR count "${count} + 1")
    endif()
    if((own_name STREQUAL "widgets" OR own_name STREQUAL "core") AND NOT target_area STREQUAL "")
      string(APPEND problems
        "  ${source} (${own_name}) includes \"${included}\" (an area: ${target_area}; pass the call in)\n")
      math(EXPR count "${count} + 1")
    endif()
    if(target EQUAL own AND NOT own_area STREQUAL "" AND NOT target_area STREQUAL ""
       AND NOT own_area STREQUAL target_area)
      string(APPEND problems
        "  ${source} (${own_area}) includes \"${included}\" (another area: ${target_area})\n")
      math(EXPR count "${count} + 1")
    endif()
    if(own_name STREQUAL "widgets" AND target EQUAL own AND own_group GREATER -1)
      widget_group_of("${target_path}" target_group)
      if(target_group GREATER own_group)
        list(GET WIDGET_GROUPS ${own_group} own_group_name)
        list(GET WIDGET_GROUPS ${target_group} target_group_name)
        string(APPEND problems
          "  ${source} (widgets: ${own_group_name}) includes \"${included}\" (widgets: ${target_group_name}, a group above)\n")
        math(EXPR count "${count} + 1")
      endif()
    endif()
    if(target GREATER own)
      list(GET LAYERS ${target} target_name)
      string(APPEND problems
        "  ${source} (${own_name}) includes \"${included}\" (${target_name})\n")
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
endforeach()

if(count GREATER 0)
  message(FATAL_ERROR
    "Upward include: ${count} include(s) point up the layers "
    "(core < models < services < widgets < screens < shell), up the groups of the "
    "widgets (basics < theme < behaviour < controls < cards < forms < dialogs < pages "
    "< accessibility) or into another area of the same layer; a file may include "
    "only its own layer or a lower one, and in its own layer only its area (its "
    "group or a lower one), the layer's shared files and the shared kits:\n${problems}")
endif()
list(LENGTH sources checked)
message(STATUS "Layers kept: ${checked} files include only their own or lower layers")
