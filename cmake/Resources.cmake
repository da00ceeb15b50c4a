# Resources are looked up beside the executable; every target that runs from
# the build tree gets them copied next to it, with the README that the about
# box points at.
set(CORVANE_RESOURCE_DIR ${CMAKE_SOURCE_DIR}/resources)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

function(corvane_copy_resources target)
  if(EXISTS ${CORVANE_RESOURCE_DIR})
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_directory ${CORVANE_RESOURCE_DIR} $<TARGET_FILE_DIR:${target}>
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/README.md $<TARGET_FILE_DIR:${target}>)
  endif()
endfunction()
