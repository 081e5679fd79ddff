// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "simulation/aid_windows.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>

#include "widgets/controls.h"
#include "widgets/look.h"
#include "widgets/language.h"

namespace {

constexpr int kMargin = 12;

}  // namespace

TAidWindow::TAidWindow(QWidget* parent, const QString& caption, const QString& textName,
                       bool withTable)
    : QDialog(parent) {
  setWindowTitle(caption);
  setAccessibleName(caption);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  // Opened beside a run: the simulation window keeps the keyboard.
  setAttribute(Qt::WA_ShowWithoutActivating);
  natural_ = withTable ? QSize(640, 540) : QSize(520, 330);
  SetWindowLook(this, natural_.width(), natural_.height());

  Summary = new QLabel(this);
  Summary->setFont(ArialFont(13));
  SetTextColour(Summary, kWhite);
  Summary->setWordWrap(true);
  Summary->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  Summary->setAccessibleName(caption);
  Summary->hide();

  Text = new QPlainTextEdit(this);
  Text->setReadOnly(true);
  Text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  Text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  Text->setLineWrapMode(QPlainTextEdit::NoWrap);
  Text->setAccessibleName(textName);
  // Tab leaves the text instead of being typed into it.
  Text->setTabChangesFocus(true);

  if (withTable) {
    Table = new QTableWidget(this);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setAccessibleName(Texts::tr("Lagen van de weging"));
    Table->verticalHeader()->hide();
    Table->verticalHeader()->setDefaultSectionSize(20);
    Table->setTabKeyNavigation(false);
    Table->hide();
  }

  CopyButton = new QPushButton(Texts::tr("Kopiëren"), this);
  CopyButton->setFont(ArialFont(13));
  CopyButton->setAccessibleName(Texts::tr("Kopieer de tekst van ") + caption);
  CloseButton = new QPushButton(Texts::tr("Sluiten"), this);
  CloseButton->setFont(ArialFont(13));
  CloseButton->setAccessibleName(Texts::tr("Sluit ") + caption);
  connect(CopyButton, &QPushButton::clicked, this, &TAidWindow::CopyButtonClick);
  connect(CloseButton, &QPushButton::clicked, this, &TAidWindow::reject);
  NameControls({{Summary, "Summary"}, {Text, "Text"}, {CopyButton, "CopyButton"}, {CloseButton, "CloseButton"}});
  if (Table) NameControls({{Table, "Table"}});
  Arrange();
}

void TAidWindow::SetShownSize(const QSize& size) {
  if (size == this->size()) return;
  setFixedSize(size);
  Arrange();
}

void TAidWindow::Arrange() {
  const int height = this->height();
  const int width = this->width();
  int top = kMargin;
  if (!Summary->isHidden()) {
    Summary->setGeometry(kMargin, top, width - 2 * kMargin, 36);
    top += 40;
  }
  const int buttonsTop = height - kMargin - 25;
  int textBottom = buttonsTop - 8;
  if (Table && !Table->isHidden()) {
    // Its natural height, less where the window is cut short.
    const int tableHeight = std::clamp((buttonsTop - 16 - top) / 2, 40, 200);
    Table->setGeometry(kMargin, buttonsTop - 8 - tableHeight, width - 2 * kMargin, tableHeight);
    textBottom = Table->y() - 8;
  }
  Text->setGeometry(kMargin, top, width - 2 * kMargin, std::max(0, textBottom - top));
  CopyButton->setGeometry(width - kMargin - 2 * 85 - 6, buttonsTop, 85, 25);
  CloseButton->setGeometry(width - kMargin - 85, buttonsTop, 85, 25);
  setTabOrder(Text, Table ? static_cast<QWidget*>(Table) : CopyButton);
  if (Table) setTabOrder(Table, CopyButton);
  setTabOrder(CopyButton, CloseButton);
}

void TAidWindow::SetSummary(const QString& text) {
  const bool wasHidden = Summary->isHidden();
  Summary->setText(text);
  Summary->setAccessibleName(windowTitle() + QStringLiteral(": ") + text);
  Summary->setHidden(text.isEmpty());
  if (wasHidden != Summary->isHidden()) Arrange();
}

void TAidWindow::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() != QEvent::LanguageChange) return;
  // The names put together from the caption, which is already in the new language.
  const QString caption = windowTitle();
  setAccessibleName(caption);
  CopyButton->setAccessibleName(Texts::tr("Kopieer de tekst van ") + caption);
  CloseButton->setAccessibleName(Texts::tr("Sluit ") + caption);
}

void TAidWindow::SetText(const QString& text) {
  if (Text->toPlainText() == text) return;
  // Keep the reader's place in a long list.
  const int scrolled = Text->verticalScrollBar() ? Text->verticalScrollBar()->value() : 0;
  Text->setPlainText(text);
  if (Text->verticalScrollBar()) Text->verticalScrollBar()->setValue(scrolled);
}

void TAidWindow::SetTable(const QStringList& header, const QList<QStringList>& rows) {
  if (!Table) return;
  const bool wasHidden = Table->isHidden();
  Table->setColumnCount(static_cast<int>(header.size()));
  Table->setHorizontalHeaderLabels(header);
  Table->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < rows[r].size() && c < header.size(); ++c) {
      auto* item = new QTableWidgetItem(rows[r][c]);
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      Table->setItem(r, c, item);
    }
  Table->resizeColumnsToContents();
  Table->setHidden(rows.isEmpty());
  if (wasHidden != Table->isHidden()) Arrange();
}

QString TAidWindow::AllText() const {
  QString text;
  if (!Summary->isHidden()) text += Summary->text() + QLatin1Char('\n');
  text += Text->toPlainText();
  if (Table && !Table->isHidden()) {
    QStringList lines;
    QStringList header;
    for (int c = 0; c < Table->columnCount(); ++c)
      header << Table->horizontalHeaderItem(c)->text();
    lines << header.join(QLatin1Char('\t'));
    for (int r = 0; r < Table->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < Table->columnCount(); ++c)
        cells << (Table->item(r, c) ? Table->item(r, c)->text() : QString());
      lines << cells.join(QLatin1Char('\t'));
    }
    text += QStringLiteral("\n\n") + lines.join(QLatin1Char('\n'));
  }
  return text;
}

void TAidWindow::CopyButtonClick() { QApplication::clipboard()->setText(AllText()); }

void TAidWindow::reject() {
  hide();
  if (onClosedByUser) onClosedByUser();
}
