# corvane_subsystem_library(<target> [RECURSE] [EXCLUDE_DIRS ...] [EXCLUDE_FILES ...] [RENDER_LIBS ...] LIBS ...):
# one static library from every *.cpp in the calling folder (and, with
# RECURSE, its subfolders other than EXCLUDE_DIRS) but EXCLUDE_FILES (names
# in the calling folder, left to a library of their own), with include paths from
# the project root. With RENDER_LIBS, the folder's *_render.cpp files form a
# second library <target>_render that links the first and RENDER_LIBS, so
# that the numerics link without GL. A folder without sources yet makes no
# target.
function(corvane_subsystem_library target)
  cmake_parse_arguments(L "RECURSE" "" "LIBS;EXCLUDE_DIRS;EXCLUDE_FILES;RENDER_LIBS" ${ARGN})
  if(L_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  foreach(dir ${L_EXCLUDE_DIRS})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${dir}/")
  endforeach()
  foreach(file ${L_EXCLUDE_FILES})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  endforeach()
  set(render_sources ${sources})
  if(L_RENDER_LIBS)
    list(FILTER sources EXCLUDE REGEX "_render\\.cpp$")
    list(FILTER render_sources INCLUDE REGEX "_render\\.cpp$")
  endif()
  if(NOT sources)
    return()
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${L_LIBS})
  if(L_RENDER_LIBS AND render_sources)
    add_library(${target}_render STATIC ${render_sources})
    target_include_directories(${target}_render PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target}_render PUBLIC ${target} ${L_RENDER_LIBS})
  endif()
endfunction()
