// Reading a population file into CoreState.
#pragma once

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

// Why a population file could not be loaded; the message is Dutch, in UTF-8,
// and says what went wrong and where.
class TPopulationFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Bytes of the title line that are kept; the rest of a longer first line is
// skipped unread, so that a file without line ends cannot fill the memory.
inline constexpr int MAXTITLE = 1000;

// A number in the file is at most this many bytes long; a longer token is
// refused as not a valid number without being stored.
inline constexpr int MAXTOKEN = 400;

// Reading gives up when this many bytes have gone by and the population is
// still incomplete, so that a huge file is refused within about a second.
// The largest sensible file, 30000 x 10 numbers, is a few megabytes.
inline constexpr int64_t MAXFILEBYTES = int64_t{512} << 20;

// Reads the file whose path is in POPNAME: title, counts, names, records;
// then VMIN/VMAX and the settings that depend on the population.
// A file on which no run could start (no variables, fewer than 2 records,
// an empty file) is refused as well.
// On failure throws TPopulationFileError and leaves CoreState exactly as it was.
void ReadPopulationFile();

// ReadPopulationFile on a stream that is already open (e.g. memory opened
// with fmemopen), read from where it stands; `name` stands for the file in
// messages. POPNAME is not read. The stream stays open.
void ReadPopulationStream(std::FILE* file, const std::string& name);
