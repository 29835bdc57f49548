# Runs hoops in a window on a private X server until it writes its --screenshot, then checks the PNG:
# a real PNG, portrait, at the window's size.
#   cmake -DHOOPS=<hoops> -DOUT=<file.png> -DWIDTH=<w> -DHEIGHT=<h> -P ExpectScreenshot.cmake -- <args>...
# Without xvfb-run it says so and stops, which the test's SKIP_REGULAR_EXPRESSION reads as skipped.
include(${CMAKE_CURRENT_LIST_DIR}/ArgsAfterDashes.cmake)
set(args "${after_dashes}")

find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  message("skipped: xvfb-run is not installed (Debian package xvfb)")
  return()
endif()
file(REMOVE "${OUT}")
execute_process(COMMAND ${XVFB_RUN} -a -s "-screen 0 1080x2400x24" ${HOOPS} ${args} --screenshot ${OUT}
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${err}${out}")
if(NOT code STREQUAL "0")
  message(FATAL_ERROR "expected exit code 0, got ${code}")
endif()
if(NOT EXISTS "${OUT}")
  message(FATAL_ERROR "no screenshot at ${OUT}")
endif()
# The signature, then the IHDR chunk's width and height (big-endian, at bytes 16 and 20).
file(READ "${OUT}" head LIMIT 24 HEX)
string(SUBSTRING "${head}" 0 16 signature)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "${OUT} is not a PNG (starts with ${signature})")
endif()
string(SUBSTRING "${head}" 32 8 w)
string(SUBSTRING "${head}" 40 8 h)
math(EXPR w "0x${w}")
math(EXPR h "0x${h}")
if(NOT w EQUAL WIDTH OR NOT h EQUAL HEIGHT)
  message(FATAL_ERROR "the screenshot is ${w} x ${h}, expected ${WIDTH} x ${HEIGHT}")
endif()
message("screenshot ${OUT}: ${w} x ${h}")
