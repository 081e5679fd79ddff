/*
 * Declares a plain dialog and a global pointer to one.
 */
#pragma once

#include <QDialog>

class TStatisticsForm : public QDialog {
  Q_OBJECT

 public:
  explicit TStatisticsForm(QWidget* parent = nullptr);
};

extern TStatisticsForm* StatisticsForm;
