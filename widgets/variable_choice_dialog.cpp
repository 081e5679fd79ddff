// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/variable_choice_dialog.h"

#include "session/dialog_texts.h"
#include "widgets/form_builder.h"
#include "widgets/language.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Lets the user tick which names to load, and keeps the count and the load button in step with the
// ticks. The constructor fills the list in the order of the names, so a row number is also the
// index that Chosen returns. Each change to an item leads to ShowCount, which counts through
// Chosen; a language switch goes through ShowTexts, which renews the question first.
TVariableChoiceDialog::TVariableChoiceDialog(QWidget* parent, const QStringList& names, int most)
    : QDialog(parent), usable_(static_cast<int>(names.size())), most_(most) {
  const TBuiltForm form(this, VariableChoiceDialogLayout());
  intro_ = form.Get<QLabel>("Intro");
  List = form.Get<QListWidget>("List");
  CountLabel = form.Get<QLabel>("CountLabel");
  LoadButton = form.Get<QPushButton>("LoadButton");
  CancelButton = form.Get<QPushButton>("CancelButton");
  for (int k = 0; k < names.size(); ++k) {
    auto* item = new QListWidgetItem(names[k], List);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    // With 5 names and a most of 3, rows 0 to 2 start checked and rows 3 and 4 unchecked.
    item->setCheckState(k < most ? Qt::Checked : Qt::Unchecked);
  }

  // Laid out as a standard dialog, so that the list grows with the window;
  // at the size it opens with, each control stands where its description
  // has it.
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(intro_);
  layout->addWidget(List);
  layout->addWidget(CountLabel);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(LoadButton);
  buttons->addWidget(CancelButton);
  layout->addLayout(buttons);

  // Connected after the list is filled, so that the check states set above don't each run a count;
  // ShowTexts below makes the first one.
  connect(List, &QListWidget::itemChanged, this, [this] { ShowCount(); });
  form.Connect({{"LoadButtonClick", [this] { accept(); }}, {"CancelButtonClick", [this] { reject(); }}});
  form.SetTabOrder();
  ShowTexts();
}

void TVariableChoiceDialog::ShowTexts() {
  intro_->setText(QString::fromStdString(VariableChoiceIntro(usable_, most_)));
  ShowCount();
}

void TVariableChoiceDialog::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) ShowTexts();
}

// Walking the rows from the top gives ascending indices without a sort, and equal names stay apart
// because only row numbers are used.
std::vector<int> TVariableChoiceDialog::Chosen() const {
  std::vector<int> chosen;
  for (int k = 0; k < List->count(); ++k)
    if (List->item(k)->checkState() == Qt::Checked) chosen.push_back(k);
  return chosen;
}

void TVariableChoiceDialog::ShowCount() {
  const int count = static_cast<int>(Chosen().size());
  // One result supplies both the text and the button's state, so the two can't disagree about the
  // same count.
  const TVariableChoiceCount shown = VariableChoiceCount(count, most_);
  CountLabel->setText(QString::fromStdString(shown.text));
  LoadButton->setEnabled(shown.fits);
}
