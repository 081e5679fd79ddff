#include "main_window/about_form.h"

#include "widgets/look.h"

TAboutForm* AboutForm = nullptr;

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Over Kavrund"));
  SetWindowLook(this, 258, 233);
}
