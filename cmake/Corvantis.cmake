# Shared build rules: warnings for every target of the tree and the version tag of each binary.

set(CV_WARNINGS -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Wcast-align
    -Woverloaded-virtual -Wimplicit-fallthrough -Wno-missing-field-initializers)

# Every library and program gets the warnings and the Qt defines that keep string handling explicit.
function(cv_target_defaults target)
    target_compile_options(${target} PRIVATE ${CV_WARNINGS})
    target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII
        QT_NO_URL_CAST_FROM_STRING QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
endfunction()

# Tests may write plain string literals.
function(cv_test_defaults target)
    target_compile_options(${target} PRIVATE ${CV_WARNINGS})
    target_compile_definitions(${target} PRIVATE QT_NO_URL_CAST_FROM_STRING)
endfunction()

# A library of one folder: every .cpp of the folder, headers beside them, the folder's parent on the
# include path so that includes read "platform/DbConnection.h".
function(cv_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
    cv_target_defaults(${name})
endfunction()

# Programs and plugins carry a version tag that the version reader finds in the file.
set(CV_VERSION_TAG_SOURCE ${PROJECT_BINARY_DIR}/generated/cv_version_tag.cpp)
configure_file(${PROJECT_SOURCE_DIR}/cmake/version_tag.cpp.in ${CV_VERSION_TAG_SOURCE} @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/cmake/BuildInfo.h.in ${PROJECT_BINARY_DIR}/generated/BuildInfo.h @ONLY)

function(cv_add_version_tag target)
    target_sources(${target} PRIVATE ${CV_VERSION_TAG_SOURCE})
endfunction()

# The description a binary shows in the module-information window (the text may not hold ";").
function(cv_add_file_description target text)
    set(CV_FILE_DESCRIPTION "${text}")
    set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_description.cpp)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/file_description.cpp.in ${out} @ONLY)
    target_sources(${target} PRIVATE ${out})
endfunction()

function(cv_add_executable name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LINKS})
    cv_target_defaults(${name})
    cv_add_version_tag(${name})
    if(ARG_DESCRIPTION)
        cv_add_file_description(${name} "${ARG_DESCRIPTION}")
    endif()
endfunction()

# A module plugin: a Qt plugin whose metadata file <target>.json names its class id and the build's
# version, so that the version is readable without creating the module.
function(cv_add_module name)
    cmake_parse_arguments(ARG "" "CLASSID;DESCRIPTION" "SOURCES;LINKS" ${ARGN})
    set(CV_MODULE_NAME ${name})
    set(CV_MODULE_CLASSID ${ARG_CLASSID})
    configure_file(${PROJECT_SOURCE_DIR}/cmake/module.json.in ${CMAKE_CURRENT_BINARY_DIR}/${name}.json @ONLY)
    add_library(${name} MODULE ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
    target_link_libraries(${name} PRIVATE ${ARG_LINKS})
    set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/modules)
    cv_target_defaults(${name})
    cv_add_version_tag(${name})
    if(ARG_DESCRIPTION)
        cv_add_file_description(${name} "${ARG_DESCRIPTION}")
    endif()
endfunction()
