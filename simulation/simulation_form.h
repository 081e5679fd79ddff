#pragma once

#include <QDialog>

class TSimulationForm : public QDialog {
  Q_OBJECT

 public:
  explicit TSimulationForm(QWidget* parent = nullptr);
};

extern TSimulationForm* SimulationForm;
