# The workbook readers: liborcus with its spreadsheet model and ixion (xlsx and ods) and FreeXL (xls).
# The spreadsheet model's pkg-config file names an include folder the package does not ship, so the
# libraries are found directly and handed on as the imported targets cv::orcus and cv::freexl.
find_path(ORCUS_INCLUDE_DIR orcus/orcus_xlsx.hpp PATH_SUFFIXES liborcus-0.17 REQUIRED)
find_path(IXION_INCLUDE_DIR ixion/types.hpp PATH_SUFFIXES libixion-0.17 REQUIRED)
find_library(ORCUS_LIBRARY orcus-0.17 REQUIRED)
find_library(ORCUS_MODEL_LIBRARY orcus-spreadsheet-model-0.17 REQUIRED)
find_library(ORCUS_PARSER_LIBRARY orcus-parser-0.17 REQUIRED)
find_library(IXION_LIBRARY ixion-0.17 REQUIRED)
find_path(FREEXL_INCLUDE_DIR freexl.h REQUIRED)
find_library(FREEXL_LIBRARY freexl REQUIRED)

add_library(cv::orcus INTERFACE IMPORTED GLOBAL)
target_include_directories(cv::orcus SYSTEM INTERFACE ${ORCUS_INCLUDE_DIR} ${IXION_INCLUDE_DIR})
target_link_libraries(cv::orcus INTERFACE ${ORCUS_LIBRARY} ${ORCUS_MODEL_LIBRARY} ${ORCUS_PARSER_LIBRARY} ${IXION_LIBRARY})

add_library(cv::freexl INTERFACE IMPORTED GLOBAL)
target_include_directories(cv::freexl SYSTEM INTERFACE ${FREEXL_INCLUDE_DIR})
target_link_libraries(cv::freexl INTERFACE ${FREEXL_LIBRARY})
