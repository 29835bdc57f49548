# Runs a command and checks how it ended: its exit code, a regular expression its output must match,
# and files it must leave as they were (a missing one stays missing).
#   cmake -DCODE=2 -DMESSAGE=<regex> [-DKEEP=<file;file>] -P ExpectExit.cmake -- <program> <args>...
# PASS_REGULAR_EXPRESSION alone would let any exit code pass, so the checks are made here.
include(${CMAKE_CURRENT_LIST_DIR}/ArgsAfterDashes.cmake)
set(command "${after_dashes}")
if(NOT command)
  message(FATAL_ERROR "ExpectExit.cmake: no command after --")
endif()

function(fingerprint file out)
  if(EXISTS "${file}")
    file(SHA256 "${file}" hash)
    set(${out} "${hash}" PARENT_SCOPE)
  else()
    set(${out} "missing" PARENT_SCOPE)
  endif()
endfunction()

set(before)
foreach(file IN LISTS KEEP)
  fingerprint("${file}" hash)
  list(APPEND before "${hash}")
endforeach()

execute_process(COMMAND ${command} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${err}${out}")

if(NOT code STREQUAL "${CODE}")
  message(FATAL_ERROR "expected exit code ${CODE}, got ${code}")
endif()
if(NOT "${err}${out}" MATCHES "${MESSAGE}")
  message(FATAL_ERROR "the output does not match: ${MESSAGE}")
endif()
set(index 0)
foreach(file IN LISTS KEEP)
  fingerprint("${file}" after)
  list(GET before ${index} was)
  if(NOT after STREQUAL was)
    message(FATAL_ERROR "${file} changed: ${was} before, ${after} after")
  endif()
  math(EXPR index "${index} + 1")
endforeach()
