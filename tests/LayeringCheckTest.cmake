# The layering check on planted trees: every bad include is named by file and line, the good ones
# are not, and a tree without bad includes passes.
#   cmake -DCHECKER=<LayeringCheck.cmake> -DWORK_DIR=<scratch folder> -P LayeringCheckTest.cmake
cmake_minimum_required(VERSION 3.22)

set(failures "")
macro(fail what)
  string(APPEND failures "\n  ${what}")
endmacro()

# Writes `tree` (file|line|line... entries) under `dir` and runs the checker on it.
function(check_tree dir rc_var output_var)
  file(REMOVE_RECURSE "${dir}")
  foreach(entry IN LISTS ARGN)
    string(REPLACE "|" ";" parts "${entry}")
    list(POP_FRONT parts path)
    list(JOIN parts "\n" body)
    file(WRITE "${dir}/${path}" "${body}\n")
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${dir} -P ${CHECKER}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${rc_var} "${rc}" PARENT_SCOPE)
  set(${output_var} "${out}${err}" PARENT_SCOPE)
endfunction()

set(good
  "platform/log/Log.h|#pragma once|#include <string>"
  "platform/physics/backend_bullet_World.cpp|#include \"platform/log/Log.h\"|#include <btBulletDynamicsCommon.h>"
  "platform/window/backend_x11_Probe.cpp|#include <X11/Xlib.h>|#include <SDL2/SDL_syswm.h>"
  "platform/render/backend_gl_Renderer.cpp|#include <epoxy/gl.h>"
  "game/Ball.h|#pragma once|#include \"platform/log/Log.h\"|#include \"Sibling.h\""
  "game/Sibling.h|#pragma once"
  "content/Templates.h|#pragma once|#include \"game/Ball.h\""
  "app/Program.h|#pragma once|#include \"content/Templates.h\"|#include \"game/Ball.h\"|#include <platform/log/Log.h>")
set(bad
  "game/Score.cpp|// the score||#include \"game/Ball.h\"|#include \"content/Templates.h\""
  "game/ui/Panel.h|#pragma once|  #  include \"../../app/Program.h\""
  "platform/physics/Body.cpp|#include <btBulletDynamicsCommon.h>"
  "platform/window/Window.cpp|#include \"platform/log/Log.h\"|#include <X11/Xlib.h>"
  "platform/io/File.cpp|#include <SDL2/SDL.h>|#include <string>|#include \"game/Ball.h\""
  "content/Look.cpp|#include <epoxy/gl.h>|#include <BulletCollision/btGjkEpa2.h>|#include <SDL2/SDL_mixer.h>"
  "Stray.cpp|#include <string>")
set(expected
  "game/Score.cpp:4: the game layer includes \"content/Templates.h\" of the content layer above it"
  "game/ui/Panel.h:2: the game layer includes \"../../app/Program.h\" of the app layer above it"
  "platform/physics/Body.cpp:1: includes <btBulletDynamicsCommon.h>, which only src/platform/**/backend_* files may include"
  "platform/window/Window.cpp:2: includes <X11/Xlib.h>"
  "platform/io/File.cpp:1: includes <SDL2/SDL.h>"
  "platform/io/File.cpp:3: the platform layer includes \"game/Ball.h\" of the game layer above it"
  "content/Look.cpp:1: includes <epoxy/gl.h>"
  "content/Look.cpp:2: includes <BulletCollision/btGjkEpa2.h>"
  "content/Look.cpp:3: includes <SDL2/SDL_mixer.h>"
  "/Stray.cpp:1: not inside a layer's folder")

check_tree("${WORK_DIR}/bad" rc output ${good} ${bad})
if(rc EQUAL 0)
  fail("a tree with bad includes passed")
endif()
list(LENGTH expected count)
string(FIND "${output}" "${count} include(s) cross the layers" at)
if(at EQUAL -1)
  fail("the report does not count ${count} offences")
endif()
foreach(line IN LISTS expected)
  string(FIND "${output}" "${line}" at)
  if(at EQUAL -1)
    fail("not reported: ${line}")
  endif()
endforeach()
foreach(entry IN LISTS good)
  string(REGEX MATCH "^[^|]+" path "${entry}")
  string(FIND "${output}" "/${path}:" at)
  if(NOT at EQUAL -1)
    fail("a good file is reported: ${path}")
  endif()
endforeach()

check_tree("${WORK_DIR}/good" rc good_output ${good})
if(NOT rc EQUAL 0)
  fail("a tree of good includes failed")
endif()

if(failures)
  message(FATAL_ERROR "LayeringCheckTest:${failures}\nThe checker said:\n${output}\n${good_output}")
endif()
message(STATUS "LayeringCheckTest: every planted bad include reported, the good tree passes")
