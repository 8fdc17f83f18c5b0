# Adds every direct sub-folder of the current folder (or of DIR below it)
# that has a CMakeLists.txt, so a new layer or window folder joins the build
# without touching shared files.
function(suite_add_child_directories)
    set(base ${CMAKE_CURRENT_SOURCE_DIR})
    set(prefix "")
    if(ARGC GREATER 0)
        set(base ${CMAKE_CURRENT_SOURCE_DIR}/${ARGV0})
        set(prefix "${ARGV0}/")
    endif()
    file(GLOB children LIST_DIRECTORIES true RELATIVE ${base} ${base}/*)
    list(SORT children)
    foreach(child IN LISTS children)
        if(EXISTS ${base}/${child}/CMakeLists.txt)
            add_subdirectory(${prefix}${child})
        endif()
    endforeach()
endfunction()

# Adds DIR itself when it has a CMakeLists.txt, else each of its sub-folders
# that has one.
function(suite_add_subdirectories dir)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
        return()
    endif()
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
        add_subdirectory(${dir})
    else()
        suite_add_child_directories(${dir})
    endif()
endfunction()

# A static library of one layer: suite_add_library(NAME SOURCES ... LIBS ...)
# Every header is included from the repository root, e.g.
# #include "platform/settings/IniFile.h", so two folders of the same name
# (kolvar/ and data/kolvar/) can never be confused.
function(suite_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# A program of the suite: built into the program folder after the shipped
# data it runs on, and installed beside it.
function(suite_add_program name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    add_dependencies(${name} shipped_data)
    install(TARGETS ${name} RUNTIME DESTINATION .)
endfunction()

# A Qt Test executable run by CTest offscreen. Screenshots and other files a
# reviewer may want to see go to SUITE_TEST_OUTPUT. SHIPPED_DATA: the test
# copies the shipped program folder (testsupport::ProgramFolder), so it is
# built after the shipped data and told where it is; other tests are not.
set(SUITE_TEST_OUTPUT ${CMAKE_BINARY_DIR}/test-output CACHE PATH "Where tests write screenshots")
function(suite_add_test name)
    cmake_parse_arguments(ARG "SHIPPED_DATA" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_link_libraries(${name} PRIVATE Qt6::Test suite_testsupport ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${name})
    set(environment
        "QT_QPA_PLATFORM=offscreen;SUITE_PRINT_PDF=${SUITE_TEST_OUTPUT}/${name}-print.pdf;SUITE_TEST_OUTPUT=${SUITE_TEST_OUTPUT};LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp;UBSAN_OPTIONS=print_stacktrace=1")
    if(ARG_SHIPPED_DATA)
        list(APPEND environment "SUITE_PROGRAM_DIR=${SUITE_PROGRAM_DIR}")
        if(TARGET shipped_data)
            add_dependencies(${name} shipped_data)
        endif()
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 300)
endfunction()
