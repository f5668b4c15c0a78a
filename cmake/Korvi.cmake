# Small helpers so that every folder declares its target in one line and nothing
# needs a shared list edited when a folder is added.

# korvi_module_headers(<target> [<room>...])
# A module sees only its own headers and those of the modules it links. Rather than the
# whole `src` folder, each module publishes a folder of its own under the build tree in
# which every header of its source folder, and of the rooms (sub-folders) it names, has
# a one-line stand-in at the same path ("data/local/app_database.h"), and adds that
# folder to its include path PUBLIC-ly, so that it reaches exactly the modules that
# link it. An include of a module one does not link ("core" reaching for "data") then
# fails to compile.
function(korvi_module_headers target)
  set(tree ${CMAKE_BINARY_DIR}/module_headers/${target})
  set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.inc)
  foreach(room IN LISTS ARGN)
    list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${room}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/${room}/*.inc)
  endforeach()
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/src ${patterns})
  # A header moved or removed leaves no stand-in behind to compile an old path.
  file(GLOB_RECURSE published RELATIVE ${tree} ${tree}/*)
  if(headers)
    list(REMOVE_ITEM published ${headers})
  endif()
  foreach(stale IN LISTS published)
    file(REMOVE ${tree}/${stale})
  endforeach()
  foreach(header IN LISTS headers)
    file(CONFIGURE OUTPUT ${tree}/${header}
         CONTENT "#include \"${PROJECT_SOURCE_DIR}/src/${header}\"\n" @ONLY)
  endforeach()
  target_include_directories(${target} PUBLIC ${tree})
endfunction()

# korvi_add_module(<target> [ROOMS ...] SOURCES ... [LINKS ...])
# A static library of one topic, compiled position-independent so that the
# shared library `app` can take it whole. A big folder splits its files into rooms,
# sub-folders named in ROOMS whose files the SOURCES list as "room/file.cpp": they stay
# one module, and their headers are published with the folder's own.
function(korvi_add_module target)
  cmake_parse_arguments(ARG "" "" "ROOMS;SOURCES;LINKS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  korvi_module_headers(${target} ${ARG_ROOMS})
  target_link_libraries(${target} PUBLIC Qt6::Core ${ARG_LINKS})
  set_property(GLOBAL APPEND PROPERTY KORVI_MODULES ${target})
  # Files of one folder share most of their headers: compile them in batches. Names in
  # anonymous namespaces are unique within a module, so a batch hides no warning.
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
endfunction()

# korvi_add_test(<target> SOURCES ... [LINKS ...])
# One GoogleTest executable; its cases are discovered when ctest runs.
function(korvi_add_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE korvi_test_main ${ARG_LINKS})
  # Each test file on its own: in a batch GCC takes the fixtures of a file's anonymous
  # namespace for types of a header and warns when a test class derives from one, a
  # warning that could only be silenced for the whole program.
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# korvi_add_subdirectories(): every child folder that has a CMakeLists.txt.
function(korvi_add_subdirectories)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
