# One CMake target per engine module, so that the build, not a convention, keeps each backend inside
# the module that owns it.
#
#   nightshore_module(<name> [DEPS <module>...] [PRIVATE_LIBS <library>...] [PRIVATE_INCLUDES <dir>...])
#
# builds engine/<name>/*.cpp as the static library `engine_<name>` (an interface library when the
# module is headers only). DEPS are the other engine modules whose headers this one's headers or
# sources include; they are public, so a user of this module sees them too. PRIVATE_LIBS and
# PRIVATE_INCLUDES are the backend (SDL2, epoxy, Bullet, glm...): linked in, but their headers are
# visible to this module's own sources only. Every module joins the aggregate `nightshore_engine`.
#
# Adding a module is one line in engine/CMakeLists.txt, e.g.
#   nightshore_module(nav DEPS log math scene time PRIVATE_LIBS ${RECAST_LIBS} PRIVATE_INCLUDES ${RECAST_INCLUDE_DIR})
# and the layer check (scripts/check-layers) then keeps the module graph one-way.

add_library(nightshore_common INTERFACE)
target_include_directories(nightshore_common INTERFACE ${CMAKE_SOURCE_DIR})
target_compile_definitions(nightshore_common INTERFACE
  NIGHTSHORE_VERSION="${PROJECT_VERSION}"
  NIGHTSHORE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

add_library(nightshore_engine INTERFACE)

function(nightshore_module name)
  cmake_parse_arguments(PARSE_ARGV 1 M "" "" "DEPS;PRIVATE_LIBS;PRIVATE_INCLUDES")
  if(M_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "nightshore_module(${name}): unknown arguments ${M_UNPARSED_ARGUMENTS}")
  endif()
  set(dir ${CMAKE_SOURCE_DIR}/engine/${name})
  if(NOT IS_DIRECTORY ${dir})
    message(FATAL_ERROR "nightshore_module(${name}): no folder engine/${name}")
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  set(target engine_${name})
  if(sources)
    add_library(${target} STATIC ${sources})
    set(scope PUBLIC)
    target_link_libraries(${target} PRIVATE ${M_PRIVATE_LIBS})
    target_include_directories(${target} PRIVATE ${M_PRIVATE_INCLUDES})
  else()
    if(M_PRIVATE_LIBS OR M_PRIVATE_INCLUDES)
      message(FATAL_ERROR "nightshore_module(${name}): a headers-only module cannot keep a backend private")
    endif()
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_link_libraries(${target} ${scope} nightshore_common)
  foreach(dep ${M_DEPS})
    target_link_libraries(${target} ${scope} engine_${dep})
  endforeach()
  target_link_libraries(nightshore_engine INTERFACE ${target})
endfunction()
