# The libraries of the browser build, under the target names the native build finds them by.
# scripts/web.sh builds SDL2, SDL2_mixer and Bullet with emscripten into HOOPS_WEB_PREFIX and links the
# header-only libraries' folders from Debian's -dev packages into its include folder.
set(HOOPS_WEB_PREFIX "" CACHE PATH "Where scripts/web.sh installed the libraries built for the browser")
if(NOT IS_DIRECTORY "${HOOPS_WEB_PREFIX}/include/SDL2")
  message(FATAL_ERROR "HOOPS_WEB_PREFIX \"${HOOPS_WEB_PREFIX}\" holds no SDL2 built for the browser; "
    "build with scripts/web.sh")
endif()
set(web_include ${HOOPS_WEB_PREFIX}/include)
set(web_lib ${HOOPS_WEB_PREFIX}/lib)

# web/include first: <coroutine> over libc++ 13's experimental one, and the GL header in epoxy's place.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/include)

# The game reports errors by exceptions.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

function(hoops_web_library target)
  cmake_parse_arguments(PARSE_ARGV 1 lib "" "" "INCLUDES;LIBS;DEFINES")
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${lib_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${lib_LIBS}" INTERFACE_COMPILE_DEFINITIONS "${lib_DEFINES}")
endfunction()

hoops_web_library(SDL2::SDL2 INCLUDES ${web_include} ${web_include}/SDL2 LIBS ${web_lib}/libSDL2.a)
hoops_web_library(SDL2_mixer::SDL2_mixer INCLUDES ${web_include} LIBS ${web_lib}/libSDL2_mixer.a SDL2::SDL2)
# Bullet's libraries, the dynamics over the collision over the maths.
hoops_web_library(PkgConfig::BULLET INCLUDES ${web_include}/bullet
  LIBS ${web_lib}/libBulletDynamics.a ${web_lib}/libBulletCollision.a ${web_lib}/libLinearMath.a)
# WebGL 2 is OpenGL ES 3.0, which emscripten's own headers declare: web/include/epoxy stands in.
hoops_web_library(PkgConfig::EPOXY)
hoops_web_library(nlohmann_json::nlohmann_json INCLUDES ${web_include})
hoops_web_library(glm::glm INCLUDES ${web_include})
hoops_web_library(fmt::fmt INCLUDES ${web_include} DEFINES FMT_HEADER_ONLY)
set(hoops_fmt fmt::fmt)
hoops_web_library(CLI11::CLI11 INCLUDES ${web_include})
