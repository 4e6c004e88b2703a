# Refuses a style sheet or a colour literal in the screens: looks come from
# the theme (widgets/theme/theme.cpp, widgets/theme/look.h), colours from its tokens.
#
#   cmake -DROOT=<source root, e.g. src/app> -P check_screen_styles.cmake
#
# Refused under ROOT/screens: setStyleSheet; a colour written as "#rrggbb"
# or "#rgb"; QColor built from numbers or a name (QColor(0x15, ...),
# QColor(21, ...), QColor("..."), QColor::fromRgb...); Qt's named colours
# (Qt::red, Qt::white, ...) and QColorConstants. QColor() (no colour) is
# allowed.

if(NOT DEFINED ROOT)
  message(FATAL_ERROR "check_screen_styles: pass -DROOT=<source root>")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

set(named "white|black|red|darkRed|green|darkGreen|blue|darkBlue|cyan|darkCyan|magenta|darkMagenta|yellow|darkYellow|gray|darkGray|lightGray|transparent|color0|color1")
set(patterns
  "setStyleSheet"
  "#[0-9a-fA-F][0-9a-fA-F][0-9a-fA-F]([0-9a-fA-F][0-9a-fA-F][0-9a-fA-F])?([^0-9a-zA-Z_]|$)"
  "QColor[ \t]*([a-zA-Z_][a-zA-Z0-9_]*)?[ \t]*[({][ \t]*[0-9\"']"
  "QColor::fromRgb|QColor::fromHsv|QColor::fromHsl|QColorConstants::|qRgba?[ \t]*\\("
  "Qt::(${named})([^0-9a-zA-Z_]|$)")

file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/screens/*.h" "${ROOT}/screens/*.cpp")
list(SORT sources)
set(problems "")
set(count 0)
foreach(source IN LISTS sources)
  # One list element per line: the characters a CMake list treats
  # specially are replaced first (none of them is looked for).
  file(READ "${ROOT}/${source}" content)
  string(REPLACE "\\" "/" content "${content}")
  string(REPLACE ";" "," content "${content}")
  string(REPLACE "[" "(" content "${content}")
  string(REPLACE "]" ")" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^[ \t]*#") # preprocessor lines
      continue()
    endif()
    foreach(pattern IN LISTS patterns)
      if(line MATCHES "${pattern}")
        string(STRIP "${line}" shown)
        string(APPEND problems "  ${source}:${number}: ${shown}\n")
        math(EXPR count "${count} + 1")
        break()
      endif()
    endforeach()
  endforeach()
endforeach()

if(count GREATER 0)
  message(FATAL_ERROR "check_screen_styles: ${count} style sheet(s) or colour literal(s) in the screens "
                      "(use a variant of widgets/theme/look.h and the tokens of widgets/theme/theme.h):\n${problems}")
endif()
