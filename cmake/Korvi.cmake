# Small helpers so that every folder declares its target in one line and nothing
# needs a shared list edited when a folder is added.

# In a batch a source file is included by another, so GCC takes the types of its
# anonymous namespace for types of a header and warns when a test class derives from
# one; within one source file that is exactly what the anonymous namespace is for.
function(korvi_unity_warnings target)
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
endfunction()

# korvi_add_module(<target> SOURCES ... [LINKS ...])
# A static library of one topic, compiled position-independent so that the
# shared library `app` can take it whole.
function(korvi_add_module target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC Qt6::Core ${ARG_LINKS})
  set_property(GLOBAL APPEND PROPERTY KORVI_MODULES ${target})
  # Files of one folder share most of their headers: compile them in batches.
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  korvi_unity_warnings(${target})
endfunction()

# korvi_add_test(<target> SOURCES ... [LINKS ...])
# One GoogleTest executable; its cases are discovered when ctest runs.
function(korvi_add_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE korvi_test_main ${ARG_LINKS})
  # Test files share heavy headers (GoogleTest, Qt, JSON): compiling them in batches
  # parses those once per batch. Names private to a test file must therefore be unique
  # within its test program; shared helpers go in a header.
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  korvi_unity_warnings(${target})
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
