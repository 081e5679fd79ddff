// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/variable_choice_dialog.h"

#include "widgets/form_builder.h"
#include "widgets/language.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TVariableChoiceDialog::TVariableChoiceDialog(QWidget* parent, const QStringList& names, int most)
    : QDialog(parent), most_(most) {
  const TBuiltForm form(this, VariableChoiceDialogLayout());
  auto* intro = form.Get<QLabel>("Intro");
  List = form.Get<QListWidget>("List");
  CountLabel = form.Get<QLabel>("CountLabel");
  LoadButton = form.Get<QPushButton>("LoadButton");
  CancelButton = form.Get<QPushButton>("CancelButton");
  intro->setText(Texts::tr("Dit bestand heeft %1 bruikbare variabelen; Kavrund laadt er "
                           "hoogstens %2. Kies welke:")
                     .arg(names.size())
                     .arg(most));
  for (int k = 0; k < names.size(); ++k) {
    auto* item = new QListWidgetItem(names[k], List);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(k < most ? Qt::Checked : Qt::Unchecked);
  }

  // Laid out as a standard dialog, so that the list grows with the window;
  // at the size it opens with, each control stands where its description
  // has it.
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(intro);
  layout->addWidget(List);
  layout->addWidget(CountLabel);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(LoadButton);
  buttons->addWidget(CancelButton);
  layout->addLayout(buttons);

  connect(List, &QListWidget::itemChanged, this, [this] { ShowCount(); });
  form.Connect({{"LoadButtonClick", [this] { accept(); }}, {"CancelButtonClick", [this] { reject(); }}});
  form.SetTabOrder();
  ShowCount();
}

std::vector<int> TVariableChoiceDialog::Chosen() const {
  std::vector<int> chosen;
  for (int k = 0; k < List->count(); ++k)
    if (List->item(k)->checkState() == Qt::Checked) chosen.push_back(k);
  return chosen;
}

void TVariableChoiceDialog::ShowCount() {
  const int count = static_cast<int>(Chosen().size());
  const bool fits = count >= 1 && count <= most_;
  CountLabel->setText(fits ? Texts::tr("%1 gekozen.").arg(count)
                           : Texts::tr("%1 gekozen: kies er 1 tot %2.").arg(count).arg(most_));
  LoadButton->setEnabled(fits);
}
