# What the tests of the build's checks share: run a checker over a tree,
# and judge its answer. Each test counts its failed cases in `failures` and
# ends with finish_checks().

set(failures 0)

# Runs the checker over `root`; answers `checker_rc` and `checker_text`
# (its output on one line).
function(run_checker root)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DROOT=${root} -P ${CHECKER}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(text "${out}${err}")
  string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
  set(checker_rc ${rc} PARENT_SCOPE)
  set(checker_text "${text}" PARENT_SCOPE)
endfunction()

# The checker passes `root`.
function(expect_passes label root)
  run_checker("${root}")
  if(NOT checker_rc EQUAL 0)
    message("FAIL ${label}: ${checker_text}")
    math(EXPR n "${failures} + 1")
    set(failures ${n} PARENT_SCOPE)
  else()
    message("PASS ${label}")
  endif()
endfunction()

# Judges the checker's last answer: a refusal whose text names `expected`.
# A macro, so that a function calling it counts in its caller's `failures`.
macro(judge_refusal name expected)
  string(FIND "${checker_text}" "${expected}" at)
  if(checker_rc EQUAL 0 OR at EQUAL -1)
    message("FAIL ${name}: expected a refusal naming '${expected}', got rc=${checker_rc}: ${checker_text}")
    math(EXPR n "${failures} + 1")
    set(failures ${n} PARENT_SCOPE)
  else()
    message("PASS ${name}")
  endif()
endmacro()

function(finish_checks what)
  if(failures GREATER 0)
    message(FATAL_ERROR "${failures} ${what} case(s) failed")
  endif()
endfunction()
