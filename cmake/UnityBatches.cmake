# Unity batches: the sources of one folder are compiled together as one file,
# so the headers they share are parsed once per folder rather than once per
# file. A source whose file-local helpers clash with a neighbour's is left out
# of its batch with oak_compile_alone() and compiled on its own.
#
# OAK_UNITY_BUILD=OFF compiles every file on its own (quicker rebuilds while
# editing one file of a large folder).

option(OAK_UNITY_BUILD "Compile the core library and the unit tests in batches, one per folder" ON)

function(oak_unity_batches_by_folder target)
  if(NOT OAK_UNITY_BUILD)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    get_filename_component(folder ${source} DIRECTORY)
    file(RELATIVE_PATH batch ${CMAKE_SOURCE_DIR} ${folder})
    string(MAKE_C_IDENTIFIER "${batch}" batch)
    set_property(SOURCE ${source} TARGET_DIRECTORY ${target} PROPERTY UNITY_GROUP ${batch})
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # In a batch each source is an included file, and g++ warns about a class
    # using a type of the file's anonymous namespace as it would in a header.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# Sources (paths from the top of the checkout) compiled outside their
# folder's batch.
function(oak_compile_alone target)
  foreach(source IN LISTS ARGN)
    set_property(SOURCE ${CMAKE_SOURCE_DIR}/${source} TARGET_DIRECTORY ${target}
                 PROPERTY SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()
