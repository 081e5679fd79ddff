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
#include "widgets/controls.h"
#include "widgets/look.h"
#include "widgets/language.h"

TVariableForm* VariableForm = nullptr;

TVariableForm::TVariableForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(Texts::tr("Selecteer variabele"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowMinimizeButtonHint);
  SetWindowLook(this, 216, 160);

  Panel2 = new QWidget(this);
  Panel2->setGeometry(24, 24, 168, 78);
  SetBackground(Panel2, kPanelColour);
  SetAccessibleRole(Panel2, QAccessible::Grouping);
  Panel2->setAccessibleName(Texts::tr("Keuze van de variabele"));

  Label4 = NewFittedLabel(Panel2, Texts::tr("Variabele"), ArialFont(13, true), 12, 12);
  Label4->setAccessibleName(Texts::tr("Variabele"));

  VarList = new QComboBox(Panel2);
  VarList->setFont(ArialFont(13));
  VarList->setGeometry(12, 36, 140, 24);
  VarList->setEditable(true);
  // Typed text never becomes a variable of its own.
  VarList->setInsertPolicy(QComboBox::NoInsert);
  VarList->setEditText(QStringLiteral("VarList"));
  VarList->setAccessibleName(Texts::tr("Variabele om te tonen"));
  VarList->lineEdit()->setAccessibleName(VarList->accessibleName());
  VarList->setAccessibleDescription(
      Texts::tr("Kies de variabele waarvan de verdeling in de populatie wordt getoond"));
  Label4->setBuddy(VarList);

  OKButton = NewButton(this, QStringLiteral("OK"), QRect(120, 120, 75, 25),
                       Texts::tr("OK: toon de verdeling van de gekozen variabele"));
  OKButton->setFont(ArialFont(13));
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &TVariableForm::OKButtonClick);

  CancelButton = NewButton(this, Texts::tr("Annuleer"), QRect(24, 120, 75, 25),
                           Texts::tr("Annuleer: sluit zonder een verdeling te tonen"));
  CancelButton->setFont(ArialFont(13));
  CancelButton->setAutoDefault(false);
  connect(CancelButton, &QPushButton::clicked, this, &TVariableForm::CancelButtonClick);

  NameControls({{Panel2, "Panel2"}, {Label4, "Label4"}, {VarList, "VarList"}, {OKButton, "OKButton"},
                {CancelButton, "CancelButton"}});
  setTabOrder(VarList, OKButton);
  setTabOrder(OKButton, CancelButton);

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
