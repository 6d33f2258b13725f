# Precompiled headers pay where the compiler loads them lazily: clang's. GCC's grow to some 200 MB
# with the sanitizers and debug information, and loading one cost a library source two to three
# times what parsing its own includes took, so with GCC only the tests, which include all of QtCore
# through <QtTest>, take one (korvel_tests).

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
        korvel_moc_headers(mocs ${name} ${sources})
        add_library(${name} ${sources} ${mocs})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
        korvel_uses_widgets(widgets ${ARG_DEPENDS})
        if(widgets AND TARGET korvel_library_headers_widgets)
            target_precompile_headers(${name} REUSE_FROM korvel_library_headers_widgets)
        elseif(TARGET korvel_library_headers_core)
            target_precompile_headers(${name} REUSE_FROM korvel_library_headers_core)
        endif()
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

# moc runs over every header of a library, without the include paths: a header without a class of
# Qt's gives an empty file. Qt's automatic moc would read all of Qt through the include paths for
# each header, seconds each. The generated files are compiled as one source, out: that source.
function(korvel_moc_headers out target)
    set(headers ${ARGN})
    list(FILTER headers INCLUDE REGEX "\\.h$")
    set(moc_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_moc)
    set(includes "")
    foreach(header ${headers})
        file(RELATIVE_PATH relative ${CMAKE_CURRENT_SOURCE_DIR} ${header})
        string(MAKE_C_IDENTIFIER ${relative} id)
        set(moc_file ${moc_dir}/moc_${id}.cpp)
        add_custom_command(OUTPUT ${moc_file}
                           COMMAND Qt6::moc -nn ${header} -o ${moc_file}
                           DEPENDS ${header} Qt6::moc
                           COMMENT "moc ${relative}" VERBATIM)
        string(APPEND includes "#include \"moc_${id}.cpp\"\n")
        list(APPEND moc_files ${moc_file})
    endforeach()
    set(all ${moc_dir}/mocs.cpp)
    file(CONFIGURE OUTPUT ${all} CONTENT "${includes}")
    set_source_files_properties(${all} PROPERTIES OBJECT_DEPENDS "${moc_files}")
    set(${out} ${all} PARENT_SCOPE)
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

# The precompiled library headers with clang, one for each tier: a library of the core tier must not
# see Qt's widgets. Each is made by a target of its own, with the tier's Qt defines and no others.
function(korvel_library_headers tier)
    cmake_parse_arguments(ARG "" "" "HEADERS;LIBS" ${ARGN})
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        return()
    endif()
    set(anchor ${CMAKE_CURRENT_BINARY_DIR}/library_headers_anchor.cpp)
    file(CONFIGURE OUTPUT ${anchor} CONTENT "")
    add_library(korvel_library_headers_${tier} OBJECT ${anchor})
    target_link_libraries(korvel_library_headers_${tier} PRIVATE ${ARG_LIBS})
    target_precompile_headers(korvel_library_headers_${tier} PRIVATE ${ARG_HEADERS})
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

# A test's one class is declared in its own source, which includes the stem.moc made here. Qt's
# automatic moc would read every header the test includes, and the precompiled header too, through
# the include paths: seconds a test for nothing, since moc needs none of them to see the class.
function(korvel_test_moc target source)
    get_filename_component(stem ${source} NAME_WE)
    set(moc_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_moc)
    add_custom_command(OUTPUT ${moc_dir}/${stem}.moc
                       COMMAND Qt6::moc ${source} -o ${moc_dir}/${stem}.moc
                       DEPENDS ${source} Qt6::moc
                       COMMENT "moc ${stem}.cpp" VERBATIM)
    target_sources(${target} PRIVATE ${moc_dir}/${stem}.moc)
    target_include_directories(${target} PRIVATE ${moc_dir})
endfunction()

# Every tst_*.cpp in a tests/ folder is one test program linked to the given libraries. FIRST names
# the programs that run longest: CTest starts them first, which on a fresh build folder, before it
# has timed them, it would not, and the run would end with one of them running alone.
function(korvel_tests)
    cmake_parse_arguments(ARG "" "" "LIBS;FIRST" ${ARGN})
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
    get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    foreach(source ${tests})
        get_filename_component(stem ${source} NAME_WE)
        set(target ${folder}_${stem})
        add_executable(${target} ${source})
        target_link_libraries(${target} PRIVATE korvel_test_support korvel_test_strict_boxes
                              ${ARG_LIBS} Qt6::Test)
        korvel_test_moc(${target} ${source})
        # Qt compiles the build folder into every test; an absolute path there would make each
        # checkout in another folder compile the tests anew. CTest runs a test in that folder.
        set_target_properties(${target} PROPERTIES QT_TESTCASE_BUILDDIR .)
        # A test is one source: a batch of one would gain nothing and only rename what it compiles.
        set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
        korvel_uses_widgets(widgets ${ARG_LIBS})
        if(widgets)
            target_precompile_headers(${target} REUSE_FROM korvel_test_headers_widgets)
        else()
            target_precompile_headers(${target} REUSE_FROM korvel_test_headers_core)
        endif()
        # The longest get a time limit of their own: with every sweep at once on a loaded machine
        # they come within sight of the common one, which only stops a hang. Qt's own limit for
        # one test function, a data table's rows together, is the same: CTest's alone stops a hang.
        set(limit 300)
        if(stem IN_LIST ARG_FIRST)
            set(limit 600)
        endif()
        add_test(NAME ${folder}/${stem} COMMAND ${target})
        set_tests_properties(${folder}/${stem} PROPERTIES
            ENVIRONMENT
            "QT_QPA_PLATFORM=offscreen;TZ=Europe/Berlin;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=${limit}000"
            TIMEOUT ${limit})
        if(stem IN_LIST ARG_FIRST)
            set_tests_properties(${folder}/${stem} PROPERTIES COST 100)
        endif()
    endforeach()
endfunction()
