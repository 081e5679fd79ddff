// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The two windows a lecturer can open from a chart's context menu beside a
// run: "Details" (the figures the statistics window has no room for) and
// "Laatste steekproef" (the last sample drawn, with its strata under
// weighting). They stay open beside the simulation window and follow the run;
// their text can be selected and copied.
#pragma once

#include <QDialog>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

#include "forms/form_layout.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

class TAidWindow : public QDialog {
  Q_OBJECT

 public:
  // Its controls as `layout` describes them (DetailsWindowLayout(),
  // LastSampleWindowLayout()): a line above the text and a table below it
  // where it has them.
  TAidWindow(QWidget* parent, const TWindowLayout& layout);

  // Called when the user closes the window (its button, Escape or close box).
  std::function<void()> onClosedByUser;

  void SetSummary(const QString& text);
  void SetText(const QString& text);
  // Rows of cells under the given header; no rows hides the table.
  void SetTable(const QStringList& header, const QList<QStringList>& rows);
  // Puts the whole text (and the table, tab-separated) on the clipboard.
  void CopyButtonClick();
  QString AllText() const;
  // The window's size as made, and the size it is shown at: smaller where
  // it stands docked in a room smaller than itself (its text scrolls).
  QSize NaturalSize() const { return natural_; }
  void SetShownSize(const QSize& size);

  QLabel* Summary = nullptr;  // nullptr in a window without the line
  QPlainTextEdit* Text = nullptr;
  QTableWidget* Table = nullptr;  // nullptr in a window without the table
  QPushButton* CopyButton = nullptr;
  QPushButton* CloseButton = nullptr;

 protected:
  void reject() override;
  void changeEvent(QEvent* event) override;

 private:
  // The controls where the description's rule puts them at the window's size.
  void Arrange();
  // The buttons' names with the window's caption.
  void NameButtons();
  const TWindowLayout* layout_;
  QSize natural_;
};
