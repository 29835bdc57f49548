# Fails when an include under SOURCE_DIR (the src folder) crosses the layers.
#   cmake -DSOURCE_DIR=<src> -P LayeringCheck.cmake
# The layers, lowest first: platform, game, content, app, harness (the game booted for tests and
# benchmarks, which the program never links). A file includes from its own layer and the ones below it
# only. The SDL, SDL_mixer, GL (epoxy), Bullet and X11 headers are included only by
# files under platform/ whose name starts with "backend_". Each offence is reported as
# "<file>:<line>: <problem>".
cmake_minimum_required(VERSION 3.22)

if(NOT SOURCE_DIR OR NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "LayeringCheck: SOURCE_DIR \"${SOURCE_DIR}\" is not a folder")
endif()
get_filename_component(root "${SOURCE_DIR}" ABSOLUTE)

set(layers platform game content app harness)
list(JOIN layers ", " layer_names)
# A header of a library only backend files may use, by the start of its include path.
set(backend_header_regex
  "^(SDL2?/|SDL[_.]|epoxy/|GL/|GLES[0-9]*/|bt[A-Z]|Bullet[A-Za-z]*/|LinearMath/|bullet/|X11/)")

file(GLOB_RECURSE files RELATIVE "${root}" "${root}/*.h" "${root}/*.hpp" "${root}/*.cpp" "${root}/*.cc"
  "${root}/*.inl")
list(SORT files)

set(offences "")
foreach(file IN LISTS files)
  string(REGEX MATCH "^[^/]+" own_layer "${file}")
  list(FIND layers "${own_layer}" own_rank)
  if(own_rank EQUAL -1 OR NOT file MATCHES "/")
    list(APPEND offences "${root}/${file}:1: not inside a layer's folder (${layer_names})")
    continue()
  endif()
  get_filename_component(name "${file}" NAME)
  get_filename_component(folder "${root}/${file}" DIRECTORY)

  file(STRINGS "${root}/${file}" directives REGEX "^[ \t]*#[ \t]*include")
  if(NOT directives)
    continue()
  endif()
  file(READ "${root}/${file}" text)
  set(searched_from 0)
  foreach(directive IN LISTS directives)
    if(NOT directive MATCHES "#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
      continue()
    endif()
    set(quoted "${CMAKE_MATCH_1}")
    set(included "${CMAKE_MATCH_2}")

    # The line: newlines before this directive, searching on from the previous one.
    string(SUBSTRING "${text}" ${searched_from} -1 rest)
    string(FIND "${rest}" "${directive}" at)
    math(EXPR at "${searched_from} + ${at}")
    string(SUBSTRING "${text}" 0 ${at} before)
    string(REGEX REPLACE "[^\n]" "" newlines "${before}")
    string(LENGTH "${newlines}" line)
    math(EXPR line "${line} + 1")
    string(LENGTH "${directive}" length)
    math(EXPR searched_from "${at} + ${length}")

    # A quoted include found beside the file is that file; otherwise it is named from src.
    set(target "${included}")
    if(quoted STREQUAL "\"" AND EXISTS "${folder}/${included}")
      get_filename_component(resolved "${folder}/${included}" ABSOLUTE)
      file(RELATIVE_PATH target "${root}" "${resolved}")
    endif()
    string(REGEX MATCH "^[^/]+" target_layer "${target}")
    list(FIND layers "${target_layer}" target_rank)

    if(NOT target_rank EQUAL -1 AND target MATCHES "/")
      if(target_rank GREATER own_rank)
        list(APPEND offences
          "${root}/${file}:${line}: the ${own_layer} layer includes \"${included}\" of the ${target_layer} layer above it")
      endif()
    elseif(included MATCHES "${backend_header_regex}")
      if(NOT own_layer STREQUAL "platform" OR NOT name MATCHES "^backend_")
        list(APPEND offences
          "${root}/${file}:${line}: includes <${included}>, which only src/platform/**/backend_* files may include")
      endif()
    endif()
  endforeach()
endforeach()

if(offences)
  list(LENGTH offences count)
  list(JOIN offences "\n" report)
  message(NOTICE "${report}")
  message(FATAL_ERROR "${count} include(s) cross the layers in ${root}, listed above")
endif()
list(LENGTH files count)
message(STATUS "LayeringCheck: ${count} files in ${root} keep to their layers")
