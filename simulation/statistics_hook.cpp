#include "simulation/statistics_hook.h"

void (*ShowStatisticsWindow)(QWidget* opener, int samplesDrawn) = nullptr;
