include(GoogleTest)

# ov_add_test(name SOURCES ... LIBS ...): one GoogleTest program, registered with CTest.
# Windows test programs run through the cross-compiling emulator (wine).
function(ov_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_property(TARGET ${name} PROPERTY OV_TEST ON)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 600)
  endif()
  add_test(NAME ${name} COMMAND ${name} --gtest_output=xml:${name}.xml)
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT})
endfunction()

# The folder and every folder of ours below it (GoogleTest's are not ours).
function(ov_folders_below dir out)
  set(found ${dir})
  get_property(subs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subs)
    string(FIND "${sub}" "${PROJECT_SOURCE_DIR}/" at)
    if(at EQUAL 0)
      ov_folders_below(${sub} more)
      list(APPEND found ${more})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
