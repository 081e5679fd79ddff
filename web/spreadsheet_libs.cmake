# SPDX-FileCopyrightText: 2026 Kavrund developers
# SPDX-License-Identifier: GPL-3.0-or-later

# zlib, libzip and expat for the spreadsheet reader, compiled from the source
# of Debian's packages (scripts/debian-source.sh fetches them into this build
# folder once). Their sources are compiled here as plain static libraries,
# with the few configuration headers their own builds would write: their own
# configure steps would run some hundred compiler checks through emcc, which
# cost more than the libraries themselves. Once built they stay in the build
# folder like any other target.
# Defines KAVRUND_SPREADSHEET_LIBRARIES (empty when the sources are missing)
# and KAVRUND_SPREADSHEET_VERSIONS.
set(KAVRUND_SPREADSHEET_LIBRARIES "")
set(spreadsheet_sources ${CMAKE_BINARY_DIR}/debian-src)
execute_process(COMMAND bash ${KAVRUND_ROOT}/scripts/debian-source.sh ${spreadsheet_sources} zlib libzip expat
  RESULT_VARIABLE fetched)
if(NOT fetched EQUAL 0)
  message(FATAL_ERROR "The Debian sources of zlib, libzip and expat could not be fetched (scripts/debian-source.sh)")
endif()
set(KAVRUND_SPREADSHEET_VERSIONS "")
foreach(package zlib libzip expat)
  file(READ ${spreadsheet_sources}/${package}/VERSION-USED version)
  string(STRIP "${version}" version)
  list(APPEND KAVRUND_SPREADSHEET_VERSIONS ${version})
endforeach()
list(JOIN KAVRUND_SPREADSHEET_VERSIONS ", " versions)
message(STATUS "zlib, libzip and expat for WebAssembly: Debian source packages ${versions}")
set(generated ${CMAKE_BINARY_DIR}/spreadsheet-config)
file(MAKE_DIRECTORY ${generated}/zip ${generated}/expat)

# zlib: its sources as they are.
set(zlib_dir ${spreadsheet_sources}/zlib)
add_library(zlib_web STATIC
  ${zlib_dir}/adler32.c ${zlib_dir}/compress.c ${zlib_dir}/crc32.c ${zlib_dir}/deflate.c
  ${zlib_dir}/gzclose.c ${zlib_dir}/gzlib.c ${zlib_dir}/gzread.c ${zlib_dir}/gzwrite.c
  ${zlib_dir}/infback.c ${zlib_dir}/inffast.c ${zlib_dir}/inflate.c ${zlib_dir}/inftrees.c
  ${zlib_dir}/trees.c ${zlib_dir}/uncompr.c ${zlib_dir}/zutil.c)
target_include_directories(zlib_web SYSTEM PUBLIC ${zlib_dir})
target_compile_definitions(zlib_web PRIVATE HAVE_UNISTD_H HAVE_STDARG_H)
target_compile_options(zlib_web PRIVATE -w)

# expat: the parser, with namespaces and DTDs as Debian builds it. The hash
# salt only guards against crafted files meant to slow the parser down; the
# clock is entropy enough for that here.
set(expat_dir ${spreadsheet_sources}/expat/expat)
file(WRITE ${generated}/expat/expat_config.h.new [=[
#ifndef EXPAT_CONFIG_H
#define EXPAT_CONFIG_H 1
#define BYTEORDER 1234
#define HAVE_FCNTL_H 1
#define HAVE_INTTYPES_H 1
#define HAVE_STDINT_H 1
#define HAVE_STDLIB_H 1
#define HAVE_STRING_H 1
#define HAVE_SYS_STAT_H 1
#define HAVE_SYS_TYPES_H 1
#define HAVE_UNISTD_H 1
#define STDC_HEADERS 1
#define PACKAGE "expat"
#define XML_CONTEXT_BYTES 1024
#define XML_DTD 1
#define XML_NS 1
#define XML_POOR_ENTROPY 1
#endif
]=])
configure_file(${generated}/expat/expat_config.h.new ${generated}/expat/expat_config.h COPYONLY)
add_library(expat_web STATIC ${expat_dir}/lib/xmlparse.c ${expat_dir}/lib/xmlrole.c ${expat_dir}/lib/xmltok.c)
target_include_directories(expat_web SYSTEM PUBLIC ${expat_dir}/lib)
target_include_directories(expat_web PRIVATE ${generated}/expat)
target_compile_definitions(expat_web PRIVATE HAVE_EXPAT_CONFIG_H XML_STATIC)
target_compile_options(expat_web PRIVATE -w)

# libzip: reading and writing archives with deflate, no encryption, no bzip2
# or xz (the formats spreadsheets use are stored and deflated).
set(zip_dir ${spreadsheet_sources}/libzip)
file(READ ${zip_dir}/VERSION-USED zip_version)
string(REGEX MATCH "[0-9]+\\.[0-9]+\\.[0-9]+" zip_version "${zip_version}")
file(WRITE ${generated}/zip/zipconf.h.new "#ifndef _HAD_ZIPCONF_H
#define _HAD_ZIPCONF_H
#define LIBZIP_VERSION \"${zip_version}\"
#define ZIP_STATIC
#include <inttypes.h>
typedef int8_t zip_int8_t;
typedef uint8_t zip_uint8_t;
typedef int16_t zip_int16_t;
typedef uint16_t zip_uint16_t;
typedef int32_t zip_int32_t;
typedef uint32_t zip_uint32_t;
typedef int64_t zip_int64_t;
typedef uint64_t zip_uint64_t;
#define ZIP_INT8_MIN (-ZIP_INT8_MAX-1)
#define ZIP_INT8_MAX 0x7f
#define ZIP_UINT8_MAX 0xff
#define ZIP_INT16_MIN (-ZIP_INT16_MAX-1)
#define ZIP_INT16_MAX 0x7fff
#define ZIP_UINT16_MAX 0xffff
#define ZIP_INT32_MIN (-ZIP_INT32_MAX-1L)
#define ZIP_INT32_MAX 0x7fffffffL
#define ZIP_UINT32_MAX 0xffffffffLU
#define ZIP_INT64_MIN (-ZIP_INT64_MAX-1LL)
#define ZIP_INT64_MAX 0x7fffffffffffffffLL
#define ZIP_UINT64_MAX 0xffffffffffffffffULL
#endif
")
configure_file(${generated}/zip/zipconf.h.new ${generated}/zip/zipconf.h COPYONLY)
file(WRITE ${generated}/zip/config.h.new "#ifndef HAD_CONFIG_H
#define HAD_CONFIG_H
#ifndef _HAD_ZIPCONF_H
#include \"zipconf.h\"
#endif
#define HAVE_FILENO
#define HAVE_FSEEKO
#define HAVE_FTELLO
#define HAVE_LOCALTIME_R
#define HAVE_MKSTEMP
#define HAVE_SNPRINTF
#define HAVE_STRCASECMP
#define HAVE_STRDUP
#define HAVE_STRTOLL
#define HAVE_STRTOULL
#define HAVE_STDBOOL_H
#define HAVE_STRINGS_H
#define HAVE_UNISTD_H
#define HAVE_DIRENT_H
#define SIZEOF_OFF_T 8
#define SIZEOF_SIZE_T 4
#define PACKAGE \"libzip\"
#define VERSION \"${zip_version}\"
#endif
")
configure_file(${generated}/zip/config.h.new ${generated}/zip/config.h COPYONLY)
# The table of error texts libzip's own build writes from zip.h.
file(READ ${zip_dir}/lib/zip.h zip_h)
string(REGEX MATCHALL "#define ZIP_ER_([A-Z_]+) ([0-9]+)[ \t]+/([-*0-9a-zA-Z ']*)/" zip_h_err "${zip_h}")
set(zip_err_str "#include \"zipint.h\"\nconst char * const _zip_err_str[] = {\n")
set(zip_err_type "")
foreach(errln ${zip_h_err})
  string(REGEX MATCH "#define ZIP_ER_([A-Z_]+) ([0-9]+)[ \t]+/([-*0-9a-zA-Z ']*)/" err_t_tt "${errln}")
  string(REGEX MATCH "([N|S|Z]+) ([-0-9a-zA-Z ']*)" err_t_tt "${CMAKE_MATCH_3}")
  string(APPEND zip_err_type "    ${CMAKE_MATCH_1},\n")
  string(STRIP "${CMAKE_MATCH_2}" err_t_tt)
  string(APPEND zip_err_str "    \"${err_t_tt}\",\n")
endforeach()
string(APPEND zip_err_str "};\nconst int _zip_nerr_str = sizeof(_zip_err_str)/sizeof(_zip_err_str[0]);\n"
  "#define N ZIP_ET_NONE\n#define S ZIP_ET_SYS\n#define Z ZIP_ET_ZLIB\nconst int _zip_err_type[] = {\n"
  "${zip_err_type}};\n")
file(WRITE ${generated}/zip/zip_err_str.c.new "${zip_err_str}")
configure_file(${generated}/zip/zip_err_str.c.new ${generated}/zip/zip_err_str.c COPYONLY)
set(zip_names
  add add_dir add_entry algorithm_deflate buffer close delete dir_add dirent discard entry error
  error_clear error_get error_get_sys_type error_strerror error_to_str extra_field extra_field_api
  fclose fdopen file_add file_error_clear file_error_get file_get_comment file_get_external_attributes
  file_get_offset file_rename file_replace file_set_comment file_set_encryption
  file_set_external_attributes file_set_mtime file_strerror fopen fopen_encrypted fopen_index
  fopen_index_encrypted fread fseek ftell get_archive_comment get_archive_flag
  get_encryption_implementation get_file_comment get_name get_num_entries get_num_files hash io_util
  libzip_version memdup name_locate new open pkware progress rename replace set_archive_comment
  set_archive_flag set_default_password set_file_comment set_file_compression set_name
  source_accept_empty source_begin_write source_begin_write_cloning source_buffer source_call
  source_close source_commit_write source_compress source_crc source_error source_file_common
  source_file_stdio source_free source_function source_get_file_attributes source_is_deleted
  source_layered source_open source_pkware_decode source_pkware_encode source_read source_remove
  source_rollback_write source_seek source_seek_write source_stat source_supports source_tell
  source_tell_write source_window source_write source_zip source_zip_new stat stat_index stat_init
  strerror string unchange unchange_all unchange_archive unchange_data utf-8
  mkstempm source_file_stdio_named random_unix)
set(zip_sources ${generated}/zip/zip_err_str.c)
foreach(name IN LISTS zip_names)
  list(APPEND zip_sources ${zip_dir}/lib/zip_${name}.c)
endforeach()
add_library(zip_web STATIC ${zip_sources})
target_include_directories(zip_web SYSTEM PUBLIC ${zip_dir}/lib ${generated}/zip)
target_compile_definitions(zip_web PRIVATE HAVE_CONFIG_H _GNU_SOURCE)
target_compile_options(zip_web PRIVATE -w)
target_link_libraries(zip_web PUBLIC zlib_web)

set(KAVRUND_SPREADSHEET_LIBRARIES zip_web expat_web)
