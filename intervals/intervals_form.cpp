#include "intervals/intervals_form.h"

#include "widgets/look.h"

TIntervalsForm* IntervalsForm = nullptr;

TIntervalsForm::TIntervalsForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Betrouwbaarheidsintervallen"));
  SetWindowLook(this, 550, 393);
}
