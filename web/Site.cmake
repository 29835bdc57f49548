# The browser's program (src/app/main_web.cpp) and the static site around it, in build/web/site:
# index.html (web/index.html), hoops.js, hoops.wasm and hoops.data (the content, its font included).
set(site_dir ${CMAKE_BINARY_DIR}/site)
add_executable(hoops ${CMAKE_SOURCE_DIR}/src/app/main_web.cpp)
target_link_libraries(hoops PRIVATE hoops_app)
set_target_properties(hoops PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site_dir} SUFFIX .js)

target_link_options(hoops PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sENVIRONMENT=web -sEXIT_RUNTIME=0
  # The saves live in IndexedDB, mounted by the page.
  -lidbfs.js "SHELL:-sEXPORTED_RUNTIME_METHODS=[FS,addRunDependency,removeRunDependency]"
  # Two JavaScript helpers SDL built from source calls: without them the canvas stays black. From a
  # file, because CMake and make mangle the `$` in their names on a command line.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content")
# Linked again when the content or the page changes.
file(GLOB_RECURSE web_content CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_property(TARGET hoops APPEND PROPERTY LINK_DEPENDS ${web_content}
  ${CMAKE_SOURCE_DIR}/web/library_funcs.json)

add_custom_command(OUTPUT ${site_dir}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${site_dir}/index.html
  DEPENDS ${CMAKE_SOURCE_DIR}/web/index.html)
add_custom_target(hoops_site ALL DEPENDS hoops ${site_dir}/index.html)
