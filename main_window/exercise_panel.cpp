// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "main_window/exercise_panel.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "widgets/language.h"
#include "widgets/look.h"

TExercisePanel::TExercisePanel(QWidget* parent) : QDialog(parent, Qt::Tool) {
  setWindowTitle(Texts::tr("Oefening"));
  setAccessibleName(Texts::tr("Oefening"));
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  Title = new QLabel(this);
  Title->setTextFormat(Qt::PlainText);
  Title->setFont(ArialFont(14, true));
  Title->setWordWrap(true);
  Text = new QLabel(this);
  Text->setTextFormat(Qt::PlainText);
  Text->setFont(ArialFont(13));
  Text->setWordWrap(true);
  Text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  Text->setMinimumWidth(300);
  Text->setMaximumWidth(420);
  CloseButton = new QPushButton(Texts::tr("Sluiten"), this);
  layout->addWidget(Title);
  layout->addWidget(Text, 1);
  layout->addWidget(CloseButton, 0, Qt::AlignRight);
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);
}

void TExercisePanel::ShowExercise(const QString& title, const QString& text) {
  hasExercise_ = true;
  Title->setText(title);
  Title->setAccessibleName(title);
  Title->setHidden(title.isEmpty());
  Text->setText(text);
  Text->setAccessibleName(text);
  adjustSize();
  // Right of the main window where the screen has room, else over its right edge.
  if (QWidget* owner = parentWidget()) {
    const QRect main = owner->frameGeometry();
    const QScreen* screen = owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    QPoint place(main.right() + 8, main.top());
    if (screen && place.x() + width() > screen->availableGeometry().right())
      place.setX(std::max(screen->availableGeometry().left(), main.right() - width()));
    move(place);
  }
  show();
  raise();
}
