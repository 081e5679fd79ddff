#include "main_window/main_form.h"

#include "widgets/look.h"

TMainForm* MainForm = nullptr;

TMainForm::TMainForm(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral(" Kavrund: Simulatie van peilingen (polls)"));
  SetWindowLook(this, 669, 504);
  FormCreate();
}

void TMainForm::FormCreate() {}
