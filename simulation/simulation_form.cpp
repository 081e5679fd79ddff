#include "simulation/simulation_form.h"

#include "widgets/look.h"

TSimulationForm* SimulationForm = nullptr;

TSimulationForm::TSimulationForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Simulatie"));
  SetWindowLook(this, 550, 393);
}
