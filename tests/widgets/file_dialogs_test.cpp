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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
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

namespace {

// "Bewaar als oefening" as the desktop asks it: the texts it starts with,
// typed over, and "Bewaar" or "Annuleren".
TEST(ExerciseDialogTest, AsksTitleAndInstructionAndKeepsTheTitlesBound) {
  SetPlatform(nullptr);
  struct TCase {
    const char* press;
    bool saved;
  };
  for (const TCase& c : {TCase{"SaveButton", true}, TCase{"CancelButton", false}}) {
    QString shownTitle, shownText;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Bewaar als oefening"));
      auto* title = dialog->findChild<QLineEdit*>(QStringLiteral("TitleField"));
      auto* text = dialog->findChild<QPlainTextEdit*>(QStringLiteral("TextField"));
      ASSERT_NE(title, nullptr);
      ASSERT_NE(text, nullptr);
      shownTitle = title->text();
      shownText = text->toPlainText();
      title->clear();
      QTest::keyClicks(title, QString(250, QLatin1Char('x')));
      text->setPlainText(QStringLiteral("Trek 10 steekproeven."));
      QTest::mouseClick(dialog->findChild<QPushButton*>(QLatin1String(c.press)), Qt::LeftButton);
    });
    const std::optional<TExerciseEntry> entry =
        Platform().AskExercise(nullptr, {QStringLiteral("Oefening 1"), QStringLiteral("Kies n = 100.")});
    EXPECT_EQ(shownTitle, QStringLiteral("Oefening 1"));
    EXPECT_EQ(shownText, QStringLiteral("Kies n = 100."));
    ASSERT_EQ(entry.has_value(), c.saved) << c.press;
    if (!entry) continue;
    EXPECT_EQ(entry->title, QString(200, QLatin1Char('x')));
    EXPECT_EQ(entry->text, QStringLiteral("Trek 10 steekproeven."));
  }
}

}  // namespace
