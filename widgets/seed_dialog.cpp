// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/seed_dialog.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "widgets/form_builder.h"
#include "widgets/language.h"

TSeedDialog::TSeedDialog(QWidget* parent) : QDialog(parent) {
  const TBuiltForm form(this, SeedDialogLayout());
  SeedLabel = form.Get<QLabel>("SeedLabel");
  SeedEdit = form.Get<QLineEdit>("SeedEdit");
  RestartButton = form.Get<QPushButton>("RestartButton");
  CancelButton = form.Get<QPushButton>("CancelButton");
  SeedEdit->setText(QStringLiteral("0"));
  // "Annuleren" is "Cancel", as the variable choice's "Annuleer" is: the
  // captions keep their own Dutch source on a switch of language.
  KeepSource(RestartButton, FindControl(form.Layout(), "RestartButton")->caption);
  KeepSource(CancelButton, FindControl(form.Layout(), "CancelButton")->caption);

  // Laid out as a standard dialog: at the size it opens with, each control
  // stands where its description has it; a longer text makes it wider.
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(SeedLabel);
  layout->addWidget(SeedEdit);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(RestartButton);
  buttons->addWidget(CancelButton);
  layout->addLayout(buttons);

  form.Connect({{"RestartButtonClick", [this] { accept(); }}, {"CancelButtonClick", [this] { reject(); }}});
  form.SetTabOrder();
}

QString TSeedDialog::Typed() const { return SeedEdit->text(); }

void TSeedDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The offered seed selected, so that what is typed takes its place.
  SeedEdit->setFocus();
  SeedEdit->selectAll();
}
