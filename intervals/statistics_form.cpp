/*
 * Sets up a dialog of 317 by 266 with just a title.
 */
#include "intervals/statistics_form.h"

#include "widgets/look.h"

TStatisticsForm* StatisticsForm = nullptr;

TStatisticsForm::TStatisticsForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Statistics"));
  SetWindowLook(this, 317, 266);
}
