#include "core/run_checks.h"

void ComputeResponseModel() {}
std::optional<std::string> CheckRunSettings() { return std::nullopt; }
bool DrawAcceptableSample() { return false; }
