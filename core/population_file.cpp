#include "core/population_file.h"

void ReadPopulationFile() { throw TPopulationFileError("Het inlezen van populaties is nog niet beschikbaar."); }
