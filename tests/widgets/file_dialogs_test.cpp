// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop's save dialog as the program asks for it: the name of the last
// save proposed so that typing a new name replaces it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <optional>

#include "tests/support/core_support.h"
#include "tests/support/gui_support.h"
#include "widgets/platform.h"

namespace {

// On a desktop with a window manager the dialog's name field gets the focus
// when the manager activates the window, not by Tab as on a bare display,
// so Qt's select-on-Tab never happens; this filter makes the offscreen
// display do the same.
class TFocusByActivation : public QObject {
 public:
  TFocusByActivation() { QApplication::instance()->installEventFilter(this); }
  ~TFocusByActivation() override { QApplication::instance()->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::FocusIn || watched->objectName() != QStringLiteral("fileNameEdit")) return false;
    if (static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason) return false;
    QFocusEvent activation(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(watched, &activation);
    return true;
  }
};

struct TProposedName {
  const char* name;
  bool exists;  // the folder lists it, so the dialog also selects it there
  bool byActivation;
};

class SaveDialogTest : public testing::TestWithParam<TProposedName> {};

TEST_P(SaveDialogTest, TypingReplacesTheProposedName) {
  const TProposedName& c = GetParam();
  SetPlatform(nullptr);  // the real save dialog (Qt's own widget dialog offscreen)
  std::optional<TFocusByActivation> activation;
  if (c.byActivation) activation.emplace();
  TTempDir folder;
  const QString dir = QString::fromStdString(folder.Path().string());
  folder.Write("andere.bmp", "x");
  if (c.exists) folder.Write("weging_ex3.png", "x");
  std::optional<QString> chosen;
  QString proposed, selected;
  const bool answered = WhileFileDialog(
      [&] {
        chosen = Platform().ChooseSaveFile(
            nullptr, {QStringLiteral("bmp"),
                      QStringLiteral("Bitmap file (*.bmp);;PNG-afbeelding (*.png);;Schattingen als CSV (*.csv)"),
                      dir + QStringLiteral("/weging_ex3.png")});
      },
      [&](QFileDialog* dialog) {
        // The folder read, as a person sees it before typing.
        auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
        ASSERT_TRUE(view);
        EXPECT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) >= (c.exists ? 2 : 1); },
                                    kWaitBoundMs));
        SettleEvents();
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(edit);
        proposed = edit->text();
        selected = edit->selectedText();
        // Typed where the keyboard is, as a person types.
        ASSERT_EQ(QApplication::focusWidget(), edit);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("schattingen_ex3.csv"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      });
  EXPECT_TRUE(answered);
  EXPECT_EQ(proposed.toStdString(), "weging_ex3.png");
  EXPECT_EQ(selected.toStdString(), proposed.toStdString());
  EXPECT_EQ(chosen.value_or(QString()).toStdString(), (dir + QStringLiteral("/schattingen_ex3.csv")).toStdString());
}

const TProposedName kProposedNames[] = {
    {"Saved", true, false},
    {"Gone", false, false},
    {"SavedFocusByActivation", true, true},
    {"GoneFocusByActivation", false, true},
};

INSTANTIATE_TEST_SUITE_P(LastName, SaveDialogTest, testing::ValuesIn(kProposedNames),
                         [](const testing::TestParamInfo<TProposedName>& info) { return info.param.name; });

}  // namespace
