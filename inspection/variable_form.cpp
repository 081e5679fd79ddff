#include "inspection/variable_form.h"

#include "widgets/look.h"

TVariableForm* VariableForm = nullptr;

TVariableForm::TVariableForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Selecteer variabele"));
  SetWindowLook(this, 216, 160);
}
