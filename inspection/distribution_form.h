#pragma once

#include <QDialog>

class TDistributionForm : public QDialog {
  Q_OBJECT

 public:
  explicit TDistributionForm(QWidget* parent = nullptr);
};

extern TDistributionForm* DistributionForm;
