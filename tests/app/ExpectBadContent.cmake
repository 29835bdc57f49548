# Makes a content folder that hoops must refuse, then runs hoops on it as ExpectExit.cmake does.
#   cmake -DSOURCE=<content/> -DCONTENT=<dir> -DDATA=<dir> -DEDITS=<edit;edit> -DCODE=2 -DMESSAGE=<regex>
#         -P ExpectBadContent.cmake -- <program> <args>...
# CONTENT becomes a copy of SOURCE with EDITS made, in order; each is "file|/json/pointer|=value" (the
# value at the pointer set to the JSON value) or "file|/json/pointer|*N" (the array there made of N
# copies of its first element). DATA gets saved progress, which the run must leave as it was.
cmake_policy(VERSION 3.22)
foreach(var SOURCE CONTENT DATA EDITS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ExpectBadContent.cmake: -D${var} is missing")
  endif()
endforeach()

file(REMOVE_RECURSE "${CONTENT}" "${DATA}")
file(MAKE_DIRECTORY "${CONTENT}" "${DATA}")
file(COPY "${SOURCE}/" DESTINATION "${CONTENT}")

foreach(edit IN LISTS EDITS)
  if(NOT edit MATCHES "^([^|]+)\\|([^|]*)\\|([=*])(.*)$")
    message(FATAL_ERROR "ExpectBadContent.cmake: not an edit: ${edit}")
  endif()
  set(file "${CONTENT}/${CMAKE_MATCH_1}")
  set(pointer "${CMAKE_MATCH_2}")
  set(how "${CMAKE_MATCH_3}")
  set(value "${CMAKE_MATCH_4}")
  file(READ "${file}" json)
  string(REPLACE "/" ";" path "${pointer}")
  list(POP_FRONT path)
  if(how STREQUAL "*")
    string(JSON first GET "${json}" ${path} 0)
    string(JSON kind TYPE "${json}" ${path} 0)
    if(kind STREQUAL "STRING")
      set(first "\"${first}\"")
    endif()
    set(count "${value}")
    set(value "[${first}")
    while(count GREATER 1)
      string(APPEND value ",${first}")
      math(EXPR count "${count} - 1")
    endwhile()
    string(APPEND value "]")
  endif()
  # A path the shipped content no longer has fails loudly (SET adds only a missing last member).
  string(JSON json SET "${json}" ${path} "${value}")
  file(WRITE "${file}" "${json}")
endforeach()

file(WRITE "${DATA}/prefs.json" "{\"ints\":{\"Coins\":1250,\"LastLevelPassed\":2},\"strings\":{}}")
set(KEEP "${DATA}/prefs.json")
include(${CMAKE_CURRENT_LIST_DIR}/ExpectExit.cmake)
