// Reading a population file into CoreState.
#pragma once

#include <stdexcept>
#include <string>

// Why a population file could not be loaded; the message is Dutch, in UTF-8,
// and says what went wrong and where.
class TPopulationFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the file whose path is in POPNAME: title, counts, names, records;
// then VMIN/VMAX and the settings that depend on the population.
// On failure throws TPopulationFileError and leaves CoreState exactly as it was.
void ReadPopulationFile();
