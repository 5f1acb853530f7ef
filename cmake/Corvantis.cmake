# Shared build rules: warnings for every target of the tree and the version tag of each binary.

set(CV_WARNINGS -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Wcast-align
    -Woverloaded-virtual -Wimplicit-fallthrough -Wno-missing-field-initializers)

# Every library and program gets the warnings and the Qt defines that keep string handling explicit.
function(cv_target_defaults target)
    target_compile_options(${target} PRIVATE ${CV_WARNINGS})
    target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII
        QT_NO_URL_CAST_FROM_STRING QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
endfunction()

# Precompiled headers: most of a source's compile time went into the Qt and standard headers it
# includes (about half of a window's source, three quarters of a test), so the libraries share one
# precompiled set of the headers most sources include, and the tests another (tests/CMakeLists.txt).
# GCC takes a precompiled header only where every macro defined when it was made is defined alike and
# no macro it tests is defined otherwise, so each set is made by a target of its own that carries only
# the definitions all its users share (Qt Core's, not a library's <name>_EXPORTS nor a test's folder)
# and that sees the other Qt modules' headers by their include folders alone; the users reuse it.
# Project headers stay out, so that editing one rebuilds only the sources that include it.
set(CV_PRECOMPILED_HEADERS <algorithm> <array> <cmath> <functional> <memory> <optional> <vector>
    <QAbstractTableModel> <QAction> <QApplication> <QByteArray> <QCheckBox> <QCloseEvent> <QComboBox>
    <QCoreApplication> <QDate> <QDateEdit> <QDateTime> <QDialog> <QDir> <QFile> <QFileDialog> <QFileInfo>
    <QFormLayout> <QGridLayout> <QGroupBox> <QHBoxLayout> <QHash> <QHeaderView> <QKeyEvent> <QLabel>
    <QLineEdit> <QList> <QListWidget> <QLocale> <QMenu> <QMenuBar> <QMessageBox> <QObject> <QPainter>
    <QPlainTextEdit> <QPointer> <QProcess> <QPushButton> <QRadioButton> <QRegularExpression> <QSet>
    <QSettings> <QSpinBox> <QSqlError> <QSqlQuery> <QSqlRecord> <QString> <QStringList> <QTabWidget>
    <QTableView> <QTemporaryDir> <QTextEdit> <QTextStream> <QTimer> <QToolBar> <QToolButton> <QTreeWidget>
    <QUuid> <QVBoxLayout> <QVariant> <QVariantMap> <QWidget>)

# cv_add_precompiled_headers(<name> <headers>...): the object library <name> that makes the set.
function(cv_add_precompiled_headers name)
    # CMake makes a precompiled header for a target that compiles a source.
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp CONTENT "// The precompiled headers' own source.\n")
    add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
    target_link_libraries(${name} PRIVATE Qt6::Core)
    target_include_directories(${name} SYSTEM PRIVATE $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>
        $<TARGET_PROPERTY:Qt6::Sql,INTERFACE_INCLUDE_DIRECTORIES>)
    target_precompile_headers(${name} PRIVATE ${ARGN})
    # ccache takes a precompiled header lying beside its header for one the compile reads, so that a
    # header made again over an old one would miss the cache, and GCC does not make the same bytes
    # twice: every compile that reads it would miss too. The old one is removed first.
    if(CMAKE_CXX_COMPILER_LAUNCHER)
        set_target_properties(${name} PROPERTIES CXX_COMPILER_LAUNCHER
            "sh;${PROJECT_SOURCE_DIR}/cmake/fresh_pch.sh;${CMAKE_CXX_COMPILER_LAUNCHER}")
    endif()
endfunction()

cv_add_precompiled_headers(cv_precompiled ${CV_PRECOMPILED_HEADERS})
cv_target_defaults(cv_precompiled)

# Tests may write plain string literals. Test code is compiled with -Og: the tests spend their time in
# the program's libraries (built with the release options), while full optimisation of the test code
# itself roughly doubled the build's compile time for no gain in what the tests check. Test code reuses
# the tests' precompiled headers; a test's automoc file holds nothing when its test object's moc is
# included by the test source, so it is compiled without them.
function(cv_test_options target)
    target_compile_options(${target} PRIVATE ${CV_WARNINGS} $<$<NOT:$<CONFIG:Debug>>:-Og>)
    target_compile_definitions(${target} PRIVATE QT_NO_URL_CAST_FROM_STRING)
endfunction()

function(cv_test_defaults target)
    cv_test_options(${target})
    target_precompile_headers(${target} REUSE_FROM cv_test_precompiled)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# A library of one folder: every .cpp of the folder, headers beside them, the folder's parent on the
# include path so that includes read "platform/DbConnection.h". Libraries are shared, so that the
# program, its plugins, its tools and the tests load one copy of each; OBJECTS builds the sources once
# as an object library <name>_objects as well, for a library that is also packed whole into a library
# loaded by name (the login library, the e-mail library).
function(cv_add_library name)
    cmake_parse_arguments(ARG "OBJECTS" "" "SOURCES;LINKS" ${ARGN})
    if(ARG_OBJECTS)
        add_library(${name}_objects OBJECT ${ARG_SOURCES})
        target_include_directories(${name}_objects PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
        target_link_libraries(${name}_objects PUBLIC ${ARG_LINKS})
        cv_target_defaults(${name}_objects)
        target_precompile_headers(${name}_objects REUSE_FROM cv_precompiled)
        add_library(${name} SHARED)
        target_link_libraries(${name} PUBLIC ${name}_objects)
    else()
        add_library(${name} SHARED ${ARG_SOURCES})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
        target_link_libraries(${name} PUBLIC ${ARG_LINKS})
        target_precompile_headers(${name} REUSE_FROM cv_precompiled)
    endif()
    cv_target_defaults(${name})
endfunction()

# Programs and plugins carry a version tag that the version reader finds in the file: the file version
# ("CVFILEVERSION=1.0.0.1000;") and the version items of the file (company, description, file version,
# internal name, copyright, original file name, product name, product version). A plugin may carry a
# version of its own (cv_add_module VERSION), since the host accepts modules by their build number.
configure_file(${PROJECT_SOURCE_DIR}/cmake/BuildInfo.h.in ${PROJECT_BINARY_DIR}/generated/BuildInfo.h @ONLY)
file(READ ${PROJECT_SOURCE_DIR}/cmake/version_tag.cpp.in CV_VERSION_TAG_TEMPLATE)

function(cv_add_version_tag target)
    cmake_parse_arguments(ARG "" "VERSION;DESCRIPTION" "" ${ARGN})
    set(CV_TAG_VERSION ${PROJECT_VERSION})
    if(ARG_VERSION)
        set(CV_TAG_VERSION ${ARG_VERSION})
    endif()
    set(CV_TAG_DESCRIPTION ${target})
    if(ARG_DESCRIPTION)
        set(CV_TAG_DESCRIPTION ${ARG_DESCRIPTION})
    endif()
    string(REGEX MATCH "^[0-9]+\\.[0-9]+\\.[0-9]+" CV_TAG_PRODUCT_VERSION ${PROJECT_VERSION})
    set(CV_TAG_TARGET ${target})
    set(CV_TAG_FILE_NAME "$<TARGET_FILE_NAME:${target}>")
    string(CONFIGURE "${CV_VERSION_TAG_TEMPLATE}" content @ONLY)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_version_tag.cpp)
    file(GENERATE OUTPUT ${source} CONTENT "${content}")
    target_sources(${target} PRIVATE ${source})
endfunction()

# The description a binary shows in the module-information window (the text may not hold ";").
function(cv_add_file_description target text)
    set(CV_FILE_DESCRIPTION "${text}")
    set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_description.cpp)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/file_description.cpp.in ${out} @ONLY)
    target_sources(${target} PRIVATE ${out})
endfunction()

function(cv_add_executable name)
    cmake_parse_arguments(ARG "" "DESCRIPTION" "SOURCES;LINKS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LINKS})
    cv_target_defaults(${name})
    cv_add_version_tag(${name} DESCRIPTION "${ARG_DESCRIPTION}")
    if(ARG_DESCRIPTION)
        cv_add_file_description(${name} "${ARG_DESCRIPTION}")
    endif()
endfunction()

# A module plugin: a Qt plugin whose metadata file <target>.json names its class id and its version,
# so that the version is readable without creating the module. VERSION defaults to the project's.
function(cv_add_module name)
    cmake_parse_arguments(ARG "" "CLASSID;VERSION;DESCRIPTION" "SOURCES;LINKS" ${ARGN})
    set(CV_MODULE_NAME ${name})
    set(CV_MODULE_CLASSID ${ARG_CLASSID})
    set(CV_MODULE_VERSION ${PROJECT_VERSION})
    if(ARG_VERSION)
        set(CV_MODULE_VERSION ${ARG_VERSION})
    endif()
    configure_file(${PROJECT_SOURCE_DIR}/cmake/module.json.in ${CMAKE_CURRENT_BINARY_DIR}/${name}.json @ONLY)
    add_library(${name} MODULE ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
    target_link_libraries(${name} PRIVATE ${ARG_LINKS})
    # CV_MODULE_VERSION: the module's own version, for the tests that create it.
    # Plugins lie in bin/modules (or a test folder beside it) and find the libraries one folder up.
    set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/modules
        CV_MODULE_VERSION ${CV_MODULE_VERSION} INSTALL_RPATH "$ORIGIN/..")
    cv_target_defaults(${name})
    cv_add_version_tag(${name} VERSION ${CV_MODULE_VERSION} DESCRIPTION "${ARG_DESCRIPTION}")
    if(ARG_DESCRIPTION)
        cv_add_file_description(${name} "${ARG_DESCRIPTION}")
    endif()
endfunction()
