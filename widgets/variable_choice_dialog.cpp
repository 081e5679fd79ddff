// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/variable_choice_dialog.h"

#include "widgets/controls.h"
#include "widgets/language.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Fills a check list with the names in their given order and lets the check marks themselves hold
// the choice. Each change of an item makes ShowCount recount through Chosen, which rewrites the
// label and enables or disables the load button. The caller reads Chosen after the dialog is
// accepted; the list is still there then, as the dialog owns it.
TVariableChoiceDialog::TVariableChoiceDialog(QWidget* parent, const QStringList& names, int most)
    : QDialog(parent), most_(most) {
  setWindowTitle(Texts::tr("Kies variabelen"));
  auto* layout = new QVBoxLayout(this);
  auto* intro = new QLabel(Texts::tr("Dit bestand heeft %1 bruikbare variabelen; Kavrund laadt er "
                                          "hoogstens %2. Kies welke:")
                               .arg(names.size())
                               .arg(most),
                           this);
  intro->setWordWrap(true);
  layout->addWidget(intro);

  List = new QListWidget(this);
  List->setAccessibleName(Texts::tr("Bruikbare variabelen"));
  for (int k = 0; k < names.size(); ++k) {
    auto* item = new QListWidgetItem(names[k], List);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    // Set for unchecked rows too, since an item without a check state shows no box. With five
    // names and `most` 3, rows 0 to 2 start checked.
    item->setCheckState(k < most ? Qt::Checked : Qt::Unchecked);
  }
  layout->addWidget(List);

  CountLabel = new QLabel(this);
  layout->addWidget(CountLabel);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  LoadButton = new QPushButton(Texts::tr("Laad"), this);
  LoadButton->setDefault(true);
  CancelButton = new QPushButton(Texts::tr("Annuleer"), this);
  buttons->addWidget(LoadButton);
  buttons->addWidget(CancelButton);
  layout->addLayout(buttons);

  // Connected only after the list is filled: the item setters above emit itemChanged too, and
  // ShowCount needs the label and button to exist. Hence the explicit first call below.
  connect(List, &QListWidget::itemChanged, this, [this] { ShowCount(); });
  connect(LoadButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  NameControls({{intro, "Intro"}, {List, "List"}, {CountLabel, "CountLabel"}, {LoadButton, "LoadButton"},
                {CancelButton, "CancelButton"}});
  ShowCount();
  resize(360, 420);
}

std::vector<int> TVariableChoiceDialog::Chosen() const {
  std::vector<int> chosen;
  // Row k is names[k] as long as the list stays unsorted.
  for (int k = 0; k < List->count(); ++k)
    if (List->item(k)->checkState() == Qt::Checked) chosen.push_back(k);
  return chosen;
}

void TVariableChoiceDialog::ShowCount() {
  const int count = static_cast<int>(Chosen().size());
  // With most_ 3, counts 0 and 4 both disable loading.
  const bool fits = count >= 1 && count <= most_;
  CountLabel->setText(fits ? Texts::tr("%1 gekozen.").arg(count)
                           : Texts::tr("%1 gekozen: kies er 1 tot %2.").arg(count).arg(most_));
  LoadButton->setEnabled(fits);
}
