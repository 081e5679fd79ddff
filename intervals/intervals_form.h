#pragma once

#include <QDialog>

class TIntervalsForm : public QDialog {
  Q_OBJECT

 public:
  explicit TIntervalsForm(QWidget* parent = nullptr);
};

extern TIntervalsForm* IntervalsForm;
