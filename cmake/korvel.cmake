# The Qt headers most sources include, parsed once for each tier and reused by every library of the
# tier: the windows' tier needs the widgets' defines, the tier below must not have them (the
# compiler refuses a precompiled header made with other Qt defines). The tests go without: with a
# precompiled header ccache hashes the defines, and Qt's test defines hold the checkout's path.
set(KORVEL_PCH_CORE <QtGlobal> <QString> <QStringList> <QByteArray> <QByteArrayView> <QList>
    <QObject> <QVariant> <QDateTime> <QFile> <QFileInfo> <QDir> <QThread> <QCoreApplication>)
set(KORVEL_PCH_WIDGETS ${KORVEL_PCH_CORE} <QPointer> <QWidget> <QApplication> <QKeyEvent>
    <QAbstractButton> <QPushButton> <QComboBox> <QLabel> <QLineEdit> <QPlainTextEdit>)

# The first target of a tier makes its precompiled header; the later ones reuse it.
function(korvel_precompile target tier)
    get_property(owner GLOBAL PROPERTY KORVEL_PCH_OWNER_${tier})
    if(owner)
        target_precompile_headers(${target} REUSE_FROM ${owner})
    else()
        target_precompile_headers(${target} PRIVATE ${KORVEL_PCH_${tier}})
        set_property(GLOBAL PROPERTY KORVEL_PCH_OWNER_${tier} ${target})
    endif()
endfunction()

# WIDGETS when any of the given link items brings in Qt's widgets, else CORE.
function(korvel_pch_tier out)
    set(tier CORE)
    foreach(item ${ARGN})
        if(item STREQUAL "Qt6::Widgets")
            set(tier WIDGETS)
        elseif(TARGET ${item})
            get_property(item_tier TARGET ${item} PROPERTY KORVEL_PCH_TIER)
            if(item_tier STREQUAL "WIDGETS")
                set(tier WIDGETS)
            endif()
        endif()
    endforeach()
    set(${out} ${tier} PARENT_SCOPE)
endfunction()

# One library target per src/ folder: every .cpp in the folder (and its sub-folders) belongs to it,
# so adding a file needs no edit here.
function(korvel_library name)
    cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    set(cpp_sources ${sources})
    list(FILTER cpp_sources INCLUDE REGEX "\\.cpp$")
    korvel_pch_tier(tier ${ARG_DEPENDS})
    if(cpp_sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
        korvel_precompile(${name} ${tier})
    else()
        # A folder whose code is headers only so far.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
    endif()
    set_property(TARGET ${name} PROPERTY KORVEL_PCH_TIER ${tier})
    set_property(GLOBAL APPEND PROPERTY KORVEL_LIBRARIES ${name})
endfunction()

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
        add_test(NAME ${folder}/${stem} COMMAND ${target})
        set_tests_properties(${folder}/${stem} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=Europe/Berlin;LC_ALL=C.UTF-8"
            TIMEOUT 300)
    endforeach()
endfunction()
