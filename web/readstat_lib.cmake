# SPDX-FileCopyrightText: 2026 Kavrund developers
# SPDX-License-Identifier: GPL-3.0-or-later

# ReadStat for the files of SPSS, Stata and SAS, compiled from Debian's
# source (scripts/debian-source.sh fetches it into this build folder once;
# VERSION-USED says which source that was). As with the spreadsheet
# libraries, its sources are compiled here as a plain static library rather
# than through its own configure: the few settings that configure would
# find are given below. Character sets are converted by the iconv of
# Emscripten's C library; compressed SPSS files (.zsav) are inflated by the
# zlib compiled for the spreadsheets. The writers compiled beside the
# readers cost nothing in the page: the linker keeps only what the reader
# calls.
# Defines KAVRUND_READSTAT_LIBRARY (the target) and KAVRUND_READSTAT_VERSION.
set(readstat_sources_dir ${CMAKE_BINARY_DIR}/debian-src)
execute_process(COMMAND bash ${KAVRUND_ROOT}/scripts/debian-source.sh ${readstat_sources_dir} readstat
  RESULT_VARIABLE fetched)
if(NOT fetched EQUAL 0)
  message(FATAL_ERROR "ReadStat's Debian source could not be fetched (scripts/debian-source.sh)")
endif()
set(readstat_dir ${readstat_sources_dir}/readstat)
file(READ ${readstat_dir}/VERSION-USED KAVRUND_READSTAT_VERSION)
string(STRIP "${KAVRUND_READSTAT_VERSION}" KAVRUND_READSTAT_VERSION)
message(STATUS "ReadStat for WebAssembly: ${KAVRUND_READSTAT_VERSION}")
# The library's own source list (Makefile.am's libreadstat_la_SOURCES) but
# the readers of command files and text data (src/txt), which the core does
# not use.
file(GLOB readstat_sources
  ${readstat_dir}/src/*.c ${readstat_dir}/src/sas/*.c ${readstat_dir}/src/spss/*.c ${readstat_dir}/src/stata/*.c)
add_library(readstat_web STATIC ${readstat_sources})
target_include_directories(readstat_web SYSTEM PUBLIC ${readstat_dir}/src)
target_compile_definitions(readstat_web PRIVATE HAVE_ZLIB=1 ICONV_CONST=)
target_compile_options(readstat_web PRIVATE -w)
target_link_libraries(readstat_web PUBLIC zlib_web)
set(KAVRUND_READSTAT_LIBRARY readstat_web)
