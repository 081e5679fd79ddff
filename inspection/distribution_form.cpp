#include "inspection/distribution_form.h"

#include "widgets/look.h"

TDistributionForm* DistributionForm = nullptr;

TDistributionForm::TDistributionForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Verdeling in de populatie"));
  SetWindowLook(this, 512, 421);
}
