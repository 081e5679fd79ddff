#pragma once

#include <QDialog>

class TVariableForm : public QDialog {
  Q_OBJECT

 public:
  explicit TVariableForm(QWidget* parent = nullptr);
};

extern TVariableForm* VariableForm;
