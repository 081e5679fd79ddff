// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "inspection/variable_form.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include "core/core_state.h"
#include "inspection/distribution_form.h"
#include "widgets/accessibility.h"
#include "widgets/form_builder.h"
#include "widgets/look.h"
#include "widgets/language.h"

TVariableForm* VariableForm = nullptr;

TVariableForm::TVariableForm(QWidget* parent) : QDialog(parent) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowMinimizeButtonHint);
  const TBuiltForm form(this, VariableFormLayout());
  Panel2 = form.Control("Panel2");
  Label4 = form.Get<QLabel>("Label4");
  VarList = form.Get<QComboBox>("VarList");
  OKButton = form.Get<QPushButton>("OKButton");
  CancelButton = form.Get<QPushButton>("CancelButton");

  VarList->setEditable(true);
  // Typed text never becomes a variable of its own.
  VarList->setInsertPolicy(QComboBox::NoInsert);
  VarList->setEditText(QStringLiteral("VarList"));
  // Read out by its name, the variable shown as its value (the toolkit would
  // name it after the variable).
  KeepListName(VarList);
  VarList->lineEdit()->setAccessibleName(VarList->accessibleName());

  form.Connect({{"OKButtonClick", [this] { OKButtonClick(); }},
                {"CancelButtonClick", [this] { CancelButtonClick(); }}});
  form.SetTabOrder();

  VariableForm = this;
}

TVariableForm::~TVariableForm() {
  if (VariableForm == this) VariableForm = nullptr;
}

void TVariableForm::showEvent(QShowEvent* event) {
  // Activation within the program means a new showing from the main window
  // (on return from the distribution window the chooser closes at once), so
  // the list is rebuilt per showing; switching to another program and back
  // keeps the user's choice.
  if (!event->spontaneous()) {
    CentreOnScreen(this);
    FormActivate();
    VarList->setFocus();
  }
  QDialog::showEvent(event);
}

void TVariableForm::FormActivate() {
  VarList->clear();
  for (int i = 1; i <= CoreState.P && i <= MAXVAR; ++i)
    VarList->addItem(NameFromBytes(CoreState.VARNAME[i]));
  VarList->setCurrentIndex(0);
}

int TVariableForm::ChosenItem() const {
  const int k = VarList->currentIndex();
  const QString text = VarList->currentText();
  if (k >= 0 && VarList->itemText(k) == text) return k;
  return VarList->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void TVariableForm::OKButtonClick() {
  const int k = ChosenItem();
  // The distribution window needs a variable; a text that names none leaves
  // the chooser open for a real choice.
  if (k < 0) {
    VarList->setFocus();
    VarList->lineEdit()->selectAll();
    return;
  }
  CoreState.POPVAR = k + 1;
  if (DistributionForm != nullptr) DistributionForm->exec();
  accept();
}

void TVariableForm::CancelButtonClick() { reject(); }
