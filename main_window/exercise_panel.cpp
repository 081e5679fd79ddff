// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "main_window/exercise_panel.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "widgets/form_builder.h"

TExercisePanel::TExercisePanel(QWidget* parent) : QDialog(parent, Qt::Tool) {
  setModal(false);
  const TBuiltForm form(this, ExercisePanelLayout());
  Title = form.Get<QLabel>("Title");
  Text = form.Get<QLabel>("Text");
  CloseButton = form.Get<QPushButton>("CloseButton");
  // The instruction to copy from; its column between a narrow and a wide
  // one, the panel as tall as its text.
  Text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  Text->setMinimumWidth(300);
  Text->setMaximumWidth(420);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Title);
  layout->addWidget(Text, 1);
  layout->addWidget(CloseButton, 0, Qt::AlignRight);
  form.Connect({{"CloseButtonClick", [this] { close(); }}});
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
