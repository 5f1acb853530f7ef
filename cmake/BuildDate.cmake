# Writes the date of the build (UTC, or SOURCE_DATE_EPOCH) into the source file OUT, touching the
# file only when the date changed, so that a build on the same day recompiles nothing.
string(TIMESTAMP CV_TODAY "%Y-%m-%d" UTC)
set(content "// Generated at build time: the date of this build.\nnamespace cv::build {\nextern const char* const kBuildDate;\nconst char* const kBuildDate = \"${CV_TODAY}\";\n}\n")
if(EXISTS "${OUT}")
    file(READ "${OUT}" previous)
endif()
if(NOT previous STREQUAL content)
    file(WRITE "${OUT}" "${content}")
endif()
