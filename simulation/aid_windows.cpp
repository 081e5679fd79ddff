// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "simulation/aid_windows.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>

#include "session/spoken_texts.h"
#include "widgets/form_builder.h"
#include "widgets/language.h"

namespace {

// Runs a dialog that shows a text and, where its layout describes them, a summary line and a
// table, with buttons to copy everything and to close. The constructor builds the widgets and
// hides the optional two; SetSummary and SetTable show them once they have content. Whether those
// two are hidden is the state the methods share: Arrange divides the room by it and AllText copies
// by it.
QRect Rect(const TControlRect& r) { return QRect(r.left, r.top, r.width, r.height); }

}  // namespace

// Keeps a pointer to `layout`, which Arrange, SetSummary and NameButtons read later, so the layout
// must outlive the window. Arrange comes last because it places the text and both buttons without
// testing them.
TAidWindow::TAidWindow(QWidget* parent, const TWindowLayout& layout) : QDialog(parent), layout_(&layout) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  // Opened beside a run: the simulation window keeps the keyboard.
  setAttribute(Qt::WA_ShowWithoutActivating);
  natural_ = QSize(layout.width, layout.height);
  const TBuiltForm form(this, layout);
  const QString caption = windowTitle();
  setAccessibleName(caption);
  if (FindControl(layout, "Summary") != nullptr) {
    Summary = form.Get<QLabel>("Summary");
    Summary->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Summary->setAccessibleName(caption);
    // Shown once it says something.
    Summary->hide();
  }
  Text = form.Get<QPlainTextEdit>("Text");
  if (FindControl(layout, "Table") != nullptr) {
    Table = form.Get<QTableWidget>("Table");
    // Shown when the run weights.
    Table->hide();
  }
  CopyButton = form.Get<QPushButton>("CopyButton");
  CloseButton = form.Get<QPushButton>("CloseButton");
  NameButtons();
  form.SetTabOrder();
  // The close button goes through reject(), as Escape and the title bar's close do in a QDialog,
  // so onClosedByUser hears of each.
  form.Connect({{"CopyButtonClick", [this] { CopyButtonClick(); }}, {"CloseButtonClick", [this] { reject(); }}});
  Arrange();
}

void TAidWindow::SetShownSize(const QSize& size) {
  if (size == this->size()) return;
  // Resized first: Arrange reads width() and height().
  setFixedSize(size);
  Arrange();
}

void TAidWindow::Arrange() {
  // isHidden() rather than isVisible(): the latter is false for each child while the window itself
  // is not shown, and the places would then leave no room for them.
  const bool summary = Summary != nullptr && !Summary->isHidden();
  const bool table = Table != nullptr && !Table->isHidden();
  const TAidArrangement places = ArrangeAidWindow(*layout_, width(), height(), summary, table);
  if (summary) Summary->setGeometry(Rect(places.summary));
  if (table) Table->setGeometry(Rect(places.table));
  Text->setGeometry(Rect(places.text));
  CopyButton->setGeometry(Rect(places.copy));
  CloseButton->setGeometry(Rect(places.close));
}

void TAidWindow::SetSummary(const QString& text) {
  if (Summary == nullptr) return;
  const bool wasHidden = Summary->isHidden();
  Summary->setText(text);
  // SpokenValue puts the translated caption before the text; for an empty text it gives the
  // caption alone.
  Summary->setAccessibleName(QString::fromStdString(SpokenValue(layout_->caption, text.toStdString())));
  Summary->setHidden(text.isEmpty());
  // New text moves nothing by itself; the places change only when the summary appears or
  // disappears.
  if (wasHidden != Summary->isHidden()) Arrange();
}

void TAidWindow::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() != QEvent::LanguageChange) return;
  // The names put together from the caption, which is already in the new language.
  setAccessibleName(windowTitle());
  NameButtons();
}

void TAidWindow::NameButtons() {
  // Their names name the window ("Sluit Details").
  for (QPushButton* button : {CopyButton, CloseButton}) {
    // The button's object name is the key into the layout, so it must equal the control's name
    // there.
    const TControlLayout* control = FindControl(*layout_, button->objectName().toLatin1().constData());
    button->setAccessibleName(Texts::tr(control->accessibleName).arg(windowTitle()));
  }
}

void TAidWindow::SetText(const QString& text) {
  // Setting the same text again would drop the reader's selection and cursor.
  if (Text->toPlainText() == text) return;
  // Keep the reader's place in a long list.
  const int scrolled = Text->verticalScrollBar() ? Text->verticalScrollBar()->value() : 0;
  Text->setPlainText(text);
  // setPlainText goes back to the top. The scroll bar clamps the old value to its new range, so a
  // shorter text ends at its last lines.
  if (Text->verticalScrollBar()) Text->verticalScrollBar()->setValue(scrolled);
}

void TAidWindow::SetTable(const QStringList& header, const QList<QStringList>& rows) {
  if (!Table) return;
  const bool wasHidden = Table->isHidden();
  // Columns before labels: setHorizontalHeaderLabels names only columns that exist.
  Table->setColumnCount(static_cast<int>(header.size()));
  Table->setHorizontalHeaderLabels(header);
  Table->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < rows[r].size() && c < header.size(); ++c) {
      auto* item = new QTableWidgetItem(rows[r][c]);
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // The table owns the item from here on and deletes the one it replaces.
      Table->setItem(r, c, item);
    }
  Table->resizeColumnsToContents();
  Table->setHidden(rows.isEmpty());
  if (wasHidden != Table->isHidden()) Arrange();
}

// Summary, text and table as plain text, the table after a blank line with tabs between cells:
// header A, B and one row 1, 2 end as "A⇥B", then "1⇥2" on the next line.
QString TAidWindow::AllText() const {
  QString text;
  if (Summary != nullptr && !Summary->isHidden()) text += Summary->text() + QLatin1Char('\n');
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

// Hides without calling QDialog::reject(), so neither rejected() nor finished() is emitted; the
// callback is the only notice. A plain hide() by the program skips it.
void TAidWindow::reject() {
  hide();
  if (onClosedByUser) onClosedByUser();
}
