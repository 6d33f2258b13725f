# The libraries go without precompiled headers: built with the sanitizers and debug information
# GCC's grow to some 200 MB, and loading one cost a source two to three times what parsing its own
# includes took; in Release they saved nothing. A test includes all of QtCore through <QtTest>, so
# there one header per tier pays (korvel_tests).

# One library target per src/ folder: every .cpp in the folder (and its sub-folders) belongs to it,
# so adding a file needs no edit here.
function(korvel_library name)
    cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    set(cpp_sources ${sources})
    list(FILTER cpp_sources INCLUDE REGEX "\\.cpp$")
    if(cpp_sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
    else()
        # A folder whose code is headers only so far.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
    endif()
    korvel_uses_widgets(widgets ${ARG_DEPENDS})
    set_property(TARGET ${name} PROPERTY KORVEL_WIDGETS ${widgets})
    set_property(GLOBAL APPEND PROPERTY KORVEL_LIBRARIES ${name})
endfunction()

# TRUE when any of the given link items brings in Qt's widgets.
function(korvel_uses_widgets out)
    set(widgets FALSE)
    foreach(item ${ARGN})
        if(item STREQUAL "Qt6::Widgets")
            set(widgets TRUE)
        elseif(TARGET ${item})
            get_property(item_widgets TARGET ${item} PROPERTY KORVEL_WIDGETS)
            if(item_widgets)
                set(widgets TRUE)
            endif()
        endif()
    endforeach()
    set(${out} ${widgets} PARENT_SCOPE)
endfunction()

# The precompiled test headers, one for each tier: a header made with other Qt defines (the
# widgets' tier has more) is refused by the compiler. Each is made by a target of its own, so that
# no test's own defines go into it.
function(korvel_test_headers tier)
    set(anchor ${CMAKE_CURRENT_BINARY_DIR}/test_headers_anchor.cpp)
    file(CONFIGURE OUTPUT ${anchor} CONTENT "")
    add_library(korvel_test_headers_${tier} OBJECT ${anchor})
    target_link_libraries(korvel_test_headers_${tier} PRIVATE ${ARGN} Qt6::Test)
    set_target_properties(korvel_test_headers_${tier} PROPERTIES QT_TESTCASE_BUILDDIR .)
    target_precompile_headers(korvel_test_headers_${tier} PRIVATE <QtTest>)
endfunction()

# Qt compiles the test's source folder into every test, for a lookup no test makes; an absolute path
# there would make each checkout in another folder compile the tests anew.
get_target_property(test_defines Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
list(FILTER test_defines EXCLUDE REGEX "^QT_TESTCASE_SOURCEDIR=")
set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${test_defines}")

# Every tst_*.cpp in a tests/ folder is one test program linked to the given libraries.
function(korvel_tests)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
    get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    foreach(source ${tests})
        get_filename_component(stem ${source} NAME_WE)
        set(target ${folder}_${stem})
        add_executable(${target} ${source})
        target_link_libraries(${target} PRIVATE korvel_test_support korvel_test_strict_boxes
                              ${ARG_LIBS} Qt6::Test)
        # Qt compiles the build folder into every test; an absolute path there would make each
        # checkout in another folder compile the tests anew. CTest runs a test in that folder.
        set_target_properties(${target} PROPERTIES QT_TESTCASE_BUILDDIR .)
        korvel_uses_widgets(widgets ${ARG_LIBS})
        if(widgets)
            target_precompile_headers(${target} REUSE_FROM korvel_test_headers_widgets)
        else()
            target_precompile_headers(${target} REUSE_FROM korvel_test_headers_core)
        endif()
        # Qt's generated file holds nothing a test includes: loading the header would only cost.
        set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
                                    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        add_test(NAME ${folder}/${stem} COMMAND ${target})
        set_tests_properties(${folder}/${stem} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=Europe/Berlin;LC_ALL=C.UTF-8"
            TIMEOUT 300)
    endforeach()
endfunction()
