# tallowin_layer(TARGET FOLDER)
# Gives TARGET, and whatever links it, the include path under which
# "FOLDER/..." resolves, and nothing else: each folder is reached through a
# directory of its own in the build tree that holds only a link to it. So a
# file can include a folder only when its target links that folder's target,
# and an include across a layer the target does not depend on fails to build.
function(tallowin_layer target folder)
  string(REPLACE "/" "_" key "${folder}")
  set(root "${CMAKE_BINARY_DIR}/layers/${key}")
  set(link "${root}/${folder}")
  if(NOT EXISTS "${link}")
    get_filename_component(parent "${link}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}" "${link}" SYMBOLIC COPY_ON_ERROR)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}")
  elseif(type STREQUAL "EXECUTABLE")
    target_include_directories(${target} PRIVATE "${root}")
  else()
    target_include_directories(${target} PUBLIC "${root}")
  endif()
endfunction()
