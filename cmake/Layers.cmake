# The program's folders are libraries in layers: a folder may include only
# its own headers and those of the libraries it links, so an include running
# back up (a dialog reaching into the main frame's folder) fails to build.
# Each library sees the headers of another through a folder of links in the
# build holding that one folder only, never the whole source tree.
function(sw_layer name folder)
  cmake_parse_arguments(L "" "" "USES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${folder}/main.cpp)
  add_library(${name} STATIC ${sources})
  sw_layer_headers(${name} ${folder})
  target_link_libraries(${name} PUBLIC ${L_USES})
endfunction()

# Gives `target` the headers of `folder`, included as "folder/Name.h".
function(sw_layer_headers target folder)
  set(root ${CMAKE_BINARY_DIR}/layers/${folder})
  if(NOT EXISTS ${root}/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
