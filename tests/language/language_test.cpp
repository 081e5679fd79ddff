// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program in English: every window shows English only and no caption
// cut off; switching with windows open changes them at once and back again
// to exactly the Dutch they showed; Qt's own texts follow; the choice is
// kept for the next start.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QRadioButton>
#include <QSettings>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>

#include "app/startup.h"
#include "core/core_state.h"
#include "core/texts.h"
#include "inspection/variable_form.h"
#include "main_window/about_form.h"
#include "main_window/main_form.h"
#include "simulation/aid_windows.h"
#include "simulation/chart_window.h"
#include "simulation/simulation_form.h"
#include "chart/teaching_aids.h"
#include "intervals/intervals_form.h"
#include "tests/language/language_support.h"
#include "tests/support/core_support.h"
#include "tests/support/gui_support.h"
#include "widgets/language.h"

namespace {

QString Described(const QWidget* widget) {
  return QStringLiteral("%1 \"%2\" in %3")
      .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(),
           widget->window()->windowTitle());
}

// Every text a window shows or says: captions, titles, list entries, menu
// entries, accessible names and descriptions, each with where it stands.
std::vector<std::pair<QString, QString>> TextsOf(QWidget* window) {
  std::vector<std::pair<QString, QString>> texts;
  auto add = [&](const QWidget* widget, const QString& what, const QString& text) {
    if (!text.isEmpty()) texts.emplace_back(Described(widget) + QStringLiteral(" ") + what, text);
  };
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  widgets.prepend(window);
  for (QWidget* widget : widgets) {
    if (widget != window && !widget->isVisibleTo(window) && qobject_cast<QMenu*>(widget) == nullptr) continue;
    if (widget->isWindow()) add(widget, QStringLiteral("title"), widget->windowTitle());
    if (auto* label = qobject_cast<QLabel*>(widget)) add(widget, QStringLiteral("text"), label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) add(widget, QStringLiteral("text"), button->text());
    if (auto* combo = qobject_cast<QComboBox*>(widget))
      for (int k = 0; k < combo->count(); ++k) add(widget, QStringLiteral("entry"), combo->itemText(k));
    if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) add(widget, QStringLiteral("text"), text->toPlainText());
    if (auto* table = qobject_cast<QTableWidget*>(widget))
      for (int column = 0; column < table->columnCount(); ++column) {
        if (const QTableWidgetItem* head = table->horizontalHeaderItem(column))
          add(widget, QStringLiteral("column"), head->text());
        for (int row = 0; row < table->rowCount(); ++row)
          if (const QTableWidgetItem* cell = table->item(row, column)) add(widget, QStringLiteral("cell"), cell->text());
      }
    if (auto* menu = qobject_cast<QMenu*>(widget))
      for (QAction* action : menu->actions()) add(widget, QStringLiteral("action"), action->text());
    // Where it stands: a switch and back leaves the window's layout as it was.
    const QRect box = widget->geometry();
    add(widget, QStringLiteral("place"),
        QStringLiteral("%1 %2 %3 %4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height()));
    add(widget, QStringLiteral("name"), widget->accessibleName());
    add(widget, QStringLiteral("description"), widget->accessibleDescription());
  }
  return texts;
}

// The captions of `window` that do not fit where they are shown: a line
// wider than the control, wrapped text taller than it, a control reaching
// beyond the panel that holds it.
QStringList CutCaptions(QWidget* window) {
  QStringList cut;
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(window)) continue;
    QString text;
    int needed = 0;
    int room = 0;
    const QFontMetrics metrics = widget->fontMetrics();
    auto widest = [&](const QString& caption) {
      int most = 0;
      for (const QString& line : caption.split(QLatin1Char('\n')))
        most = std::max(most, metrics.horizontalAdvance(line));
      return most;
    };
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      text = label->text();
      if (text.isEmpty() || !label->pixmap().isNull()) continue;
      const QRect box = label->contentsRect();
      if (label->wordWrap()) {
        if (label->heightForWidth(label->width()) > label->height())
          cut << QStringLiteral("%1: \"%2\" needs %3 of %4 pixels in height")
                     .arg(Described(widget), text)
                     .arg(label->heightForWidth(label->width()))
                     .arg(label->height());
        continue;
      }
      needed = widest(text);
      room = box.width() - 2 * label->margin();
    } else if (auto* push = qobject_cast<QPushButton*>(widget)) {
      text = push->text();
      if (text.isEmpty()) continue;
      needed = widest(text) + 6;
      room = push->width();
    } else if (auto* button = qobject_cast<QRadioButton*>(widget)) {
      // The round mark, the space after it and the caption.
      text = button->text();
      if (text.isEmpty()) continue;
      const QStyle* style = button->style();
      // What is inked of the caption counts; its advance may end in empty space.
      needed = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button) +
               style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button) +
               metrics.tightBoundingRect(text).right() + 1;
      room = button->width();
    } else {
      continue;
    }
    // The part of the control its parent shows.
    const QWidget* parent = widget->parentWidget();
    if (parent != nullptr) room -= std::max(0, widget->geometry().right() - (parent->width() - 1));
    if (needed > room)
      cut << QStringLiteral("%1: \"%2\" needs %3 of %4 pixels").arg(Described(widget), text).arg(needed).arg(room);
  }
  return cut;
}

class LanguageTest : public testing::Test {
 protected:
  void SetUp() override {
    // The user's settings in a folder of this test only.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(settings_.Path().string()));
    FreshProcess();
    StartLanguage(TLanguage::Dutch);
    CreateForms();
    ShowActive(MainForm);
  }

  void TearDown() override {
    AidChoices() = TAidChoices();
    DestroyForms();
    StartLanguage(TLanguage::Dutch);
  }

  void LoadTown() {
    platform_.openAnswers.push_back(QString::fromStdString(SourcePath("examples/stad.pop")));
    QTest::mouseClick(MainForm->PopulationButton, Qt::LeftButton);
    ASSERT_TRUE(SettleEvents());
    ASSERT_TRUE(CoreState.DATAAVAILABLE);
  }

  // Opens the modal window that `action` shows, runs `inside` on it, and
  // closes it.
  static void WhileOpen(const std::function<void()>& action, const std::function<void(QWidget*)>& inside) {
    bool seen = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || seen) return;
      seen = true;
      poll.stop();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(modal, kWaitBoundMs));
      SettleEvents();
      inside(modal);
      if (modal->isVisible())
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(QDialog::Rejected);
    });
    poll.start();
    action();
    poll.stop();
    SettleEvents();
    EXPECT_TRUE(seen) << "no window opened";
  }

  // Calls `check` on every window of the program as a student reaches it,
  // with a population loaded and a run under way.
  void VisitEveryWindow(const std::function<void(QWidget*)>& check) {
    check(MainForm);
    WhileOpen([] { QTest::mouseClick(MainForm->AboutButton, Qt::LeftButton); }, check);
    WhileOpen([] { QTest::mouseClick(MainForm->VariableButton, Qt::LeftButton); },
              [&](QWidget* chooser) {
                check(chooser);
                WhileOpen([] { QTest::mouseClick(VariableForm->OKButton, Qt::LeftButton); }, check);
              });
    for (const bool intervals : {false, true}) {
      QTest::mouseClick(intervals ? MainForm->IntButton : MainForm->EstButton, Qt::LeftButton);
      WhileOpen([] { QTest::mouseClick(MainForm->SimulationButton, Qt::LeftButton); },
                [&](QWidget* opened) {
                  auto* chart = static_cast<TChartWindow*>(opened);
                  for (int k = 0; k < 3; ++k) chart->NextButtonClick();
                  SettleEvents();
                  chart->AidMenu();
                  for (TAidWindow* aid : {chart->DetailsWindow(), chart->LastSampleWindow()}) {
                    aid->show();
                    chart->RefreshAidWindows();
                    SettleEvents();
                    check(aid);
                    aid->hide();
                  }
                  check(chart);
                  WhileOpen([chart] { chart->StatisticsButtonClick(); }, check);
                });
    }
  }

  // Every text of every window now visible, in a fixed order.
  static std::map<QString, QString> Snapshot() {
    std::map<QString, QString> all;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (!window->isVisible()) continue;
      for (const auto& [where, text] : TextsOf(window)) {
        QString key = where;
        while (all.count(key) != 0) key += QLatin1Char('+');
        all[key] = text;
      }
    }
    return all;
  }

  TTempDir settings_;
  TFakePlatform platform_;
};

TEST_F(LanguageTest, EveryWindowInEnglishShowsNoDutchAndNoCutCaption) {
  LoadTown();
  QTest::keyClick(MainForm, Qt::Key_L, Qt::ControlModifier);
  ASSERT_EQ(Language(), TLanguage::English);
  int windows = 0;
  VisitEveryWindow([&](QWidget* window) {
    ++windows;
    for (const auto& [where, text] : TextsOf(window)) {
      const QStringList dutch = DutchWordsIn(text);
      EXPECT_TRUE(dutch.isEmpty()) << where.toStdString() << ": \"" << text.toStdString() << "\" has Dutch "
                                   << dutch.join(QStringLiteral(", ")).toStdString();
    }
    for (const QString& cut : CutCaptions(window)) ADD_FAILURE() << cut.toStdString();
  });
  EXPECT_GE(windows, 11);
}

TEST_F(LanguageTest, SwitchingWithWindowsOpenChangesThemAtOnceAndBackToTheSameDutch) {
  LoadTown();
  // The intervals, with the missed ones counted on the chart.
  AidChoices().markMissed = true;
  QTest::mouseClick(MainForm->IntButton, Qt::LeftButton);
  WhileOpen([] { QTest::mouseClick(MainForm->SimulationButton, Qt::LeftButton); },
            [&](QWidget* opened) {
              auto* chart = static_cast<TChartWindow*>(opened);
              for (int k = 0; k < 40; ++k) chart->NextButtonClick();
              SettleEvents();
              const std::map<QString, QString> dutch = Snapshot();
              const QImage before = chart->grab().toImage();
              QTest::keyClick(chart, Qt::Key_L, Qt::ControlModifier);
              SettleEvents();
              ASSERT_EQ(Language(), TLanguage::English);
              for (const auto& [where, text] : Snapshot())
                EXPECT_TRUE(DutchWordsIn(text).isEmpty()) << where.toStdString() << ": " << text.toStdString();
              // The count of missed intervals on the chart is drawn anew in English.
              EXPECT_NE(chart->grab().toImage(), before);
              QTest::keyClick(chart, Qt::Key_L, Qt::ControlModifier);
              SettleEvents();
              EXPECT_EQ(Snapshot(), dutch);
              EXPECT_EQ(chart->grab().toImage(), before);
            });
  QTest::mouseClick(MainForm->EstButton, Qt::LeftButton);
  WhileOpen([] { QTest::mouseClick(MainForm->SimulationButton, Qt::LeftButton); },
            [&](QWidget* opened) {
              auto* chart = static_cast<TChartWindow*>(opened);
              chart->NextButtonClick();
              chart->DetailsWindow()->show();
              chart->RefreshAidWindows();
              SettleEvents();
              const std::map<QString, QString> dutch = Snapshot();

              // The key works in the window that has the focus (the teaching
              // aid's window here), not only in the main window.
              QTest::keyClick(QApplication::activeWindow(), Qt::Key_L, Qt::ControlModifier);
              SettleEvents();
              ASSERT_EQ(Language(), TLanguage::English);
              const struct {
                QString shown;
                QString english;
              } rows[] = {
                  {chart->windowTitle(), QStringLiteral("Simulation")},
                  {FindButton(chart, "Next") != nullptr ? QStringLiteral("Next") : QString(), QStringLiteral("Next")},
                  {chart->DetailsWindow()->windowTitle(), QStringLiteral("Details")},
                  {MainForm->PopulationButton->text(), QStringLiteral("Load population")},
                  {MainForm->Label1->text(), QStringLiteral("Population")},
                  {MainForm->PopLab1->text(), QStringLiteral("Dorrewaard town: 30000 adults (made up)")},
                  {MainForm->VarList->itemText(0), QStringLiteral("Votes Zeelicht")},
                  {AboutForm->windowTitle(), QStringLiteral("About Kavrund")},
              };
              for (const auto& row : rows) EXPECT_EQ(row.shown, row.english);
              const QString details = chart->DetailsWindow()->Text->toPlainText();
              EXPECT_TRUE(details.startsWith(QStringLiteral("Target variable: "))) << details.toStdString();
              for (const auto& [where, text] : Snapshot())
                EXPECT_TRUE(DutchWordsIn(text).isEmpty()) << where.toStdString() << ": " << text.toStdString();

              QTest::keyClick(chart, Qt::Key_L, Qt::ControlModifier);
              SettleEvents();
              ASSERT_EQ(Language(), TLanguage::Dutch);
              const std::map<QString, QString> again = Snapshot();
              for (const auto& [where, text] : dutch) {
                const auto found = again.find(where);
                ASSERT_NE(found, again.end()) << where.toStdString();
                EXPECT_EQ(found->second, text) << where.toStdString();
              }
              EXPECT_EQ(again.size(), dutch.size());
            });
}

TEST_F(LanguageTest, RefusalsAndReaderMessagesReachTheWindowsInTheChosenLanguage) {
  LoadTown();
  const QString missing = QString::fromStdString((settings_.Path() / "weg.pop").string());
  struct TCase {
    TLanguage language;
    QString refusal;
    QString error;
  };
  const TCase cases[] = {
      {TLanguage::Dutch,
       QStringLiteral("Ongeldige waarde: een geheel getal van 2 tot en met 30000; gebruik geen punt voor duizendtallen"),
       QStringLiteral("Het bestand \"%1\" kan niet worden geopend: het bestaat niet.").arg(missing)},
      {TLanguage::English,
       QStringLiteral("Invalid value: a whole number from 2 to 30000 inclusive; do not use a point for thousands"),
       QStringLiteral("The file \"%1\" cannot be opened: it does not exist.").arg(missing)},
  };
  for (const TCase& c : cases) {
    ChooseLanguage(c.language);
    TExitEdit* edit = MainForm->EditSampleSize;
    QTest::mouseClick(edit, Qt::LeftButton);
    SettleEvents();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, QStringLiteral("1.000"));
    QTest::keyClick(edit, Qt::Key_Tab);
    SettleEvents();
    ASSERT_NE(edit->RefusalBalloon(), nullptr);
    EXPECT_EQ(edit->RefusalBalloon()->text(), c.refusal);
    EXPECT_EQ(edit->accessibleDescription(), c.refusal);
    QTest::keyClick(edit, Qt::Key_Escape);
    SettleEvents();

    platform_.errors.clear();
    platform_.openAnswers.push_back(missing);
    QTest::mouseClick(MainForm->PopulationButton, Qt::LeftButton);
    SettleEvents();
    EXPECT_EQ(platform_.errors, QStringList{c.error});
  }
  // A refusal on screen follows a switch at once.
  TExitEdit* edit = MainForm->EditSampleSize;
  QTest::mouseClick(edit, Qt::LeftButton);
  SettleEvents();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, QStringLiteral("1.000"));
  QTest::keyClick(edit, Qt::Key_Tab);
  SettleEvents();
  QTest::keyClick(edit, Qt::Key_L, Qt::ControlModifier);
  SettleEvents();
  ASSERT_EQ(Language(), TLanguage::Dutch);
  ASSERT_NE(edit->RefusalBalloon(), nullptr);
  EXPECT_EQ(edit->RefusalBalloon()->text(), cases[0].refusal);
}

TEST_F(LanguageTest, ATranslationTwoTextsShareGoesBackToEachOwnText) {
  // "Annuleer" (choosing a variable) and "Annuleren" (the seed dialog) are
  // both "Cancel" in English.
  QWidget window;
  auto* chooser = new QPushButton(Texts::tr("Annuleer"), &window);
  auto* seed = new QPushButton(Texts::tr("Annuleren"), &window);
  window.show();
  for (int round = 0; round < 2; ++round) {
    ChooseLanguage(TLanguage::English);
    EXPECT_EQ(chooser->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(seed->text(), QStringLiteral("Cancel"));
    ChooseLanguage(TLanguage::Dutch);
    EXPECT_EQ(chooser->text(), QStringLiteral("Annuleer"));
    EXPECT_EQ(seed->text(), QStringLiteral("Annuleren"));
  }
}

TEST_F(LanguageTest, QtsOwnTextsFollowTheLanguage) {
  const char* context = "QPlatformTheme";
  EXPECT_EQ(QCoreApplication::translate(context, "Cancel"), QStringLiteral("Annuleren"));
  ChooseLanguage(TLanguage::English);
  EXPECT_EQ(QCoreApplication::translate(context, "Cancel"), QStringLiteral("Cancel"));
  ChooseLanguage(TLanguage::Dutch);
  EXPECT_EQ(QCoreApplication::translate(context, "Cancel"), QStringLiteral("Annuleren"));
}

TEST_F(LanguageTest, TheChoiceIsKeptForTheNextStartAndDutchComesFirst) {
  // The first start on any system: Dutch.
  EXPECT_EQ(RememberedLanguage(), TLanguage::Dutch);
  EXPECT_EQ(MainForm->PopulationButton->text(), QStringLiteral("Lees populatie"));
  WhileOpen([] { QTest::mouseClick(MainForm->AboutButton, Qt::LeftButton); },
            [](QWidget*) { QTest::mouseClick(AboutForm->LanguageButton, Qt::LeftButton); });
  ASSERT_EQ(Language(), TLanguage::English);

  for (const TLanguage expected : {TLanguage::English, TLanguage::Dutch}) {
    // A new start, as the program makes it.
    DestroyForms();
    SetLanguage(TLanguage::Dutch);
    StartLanguage(RememberedLanguage());
    CreateForms();
    ShowActive(MainForm);
    EXPECT_EQ(Language(), expected);
    EXPECT_EQ(MainForm->PopulationButton->text(),
              expected == TLanguage::English ? QStringLiteral("Load population") : QStringLiteral("Lees populatie"));
    EXPECT_EQ(MainForm->ManualButton->text(),
              expected == TLanguage::English ? QStringLiteral("Manual") : QStringLiteral("Handleiding"));
    // Started in English, the windows fit their English captions as a switch would make them.
    if (expected == TLanguage::English)
      for (QWidget* window : QApplication::topLevelWidgets())
        for (const QString& cut : CutCaptions(window)) ADD_FAILURE() << cut.toStdString();
    QTest::keyClick(MainForm, Qt::Key_L, Qt::ControlModifier);
  }
}

TEST_F(LanguageTest, ManualOfTheChosenLanguageOpens) {
  for (const auto& [language, document] : {std::pair{TLanguage::Dutch, "Kavrund-Manual.pdf"},
                                           std::pair{TLanguage::English, "Kavrund-Manual-en.pdf"}}) {
    ChooseLanguage(language);
    platform_.documents.clear();
    QTest::mouseClick(MainForm->ManualButton, Qt::LeftButton);
    ASSERT_EQ(platform_.documents.size(), 1);
    EXPECT_TRUE(platform_.documents[0].endsWith(QString::fromLatin1(document)))
        << platform_.documents[0].toStdString();
  }
}

}  // namespace
