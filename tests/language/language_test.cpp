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
#include <QFileDialog>
#include <QLineEdit>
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
#include "widgets/seed_dialog.h"
#include "widgets/variable_choice_dialog.h"
#include "widgets/zoom.h"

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

// The captions of `window` (or of one control) that do not fit where they are shown: a line
// wider than the control, wrapped text taller than it, a control reaching
// beyond the panel that holds it.
QStringList CutCaptions(QWidget* window) {
  QStringList cut;
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  if (!window->isWindow()) widgets.prepend(window);  // one control on its own
  for (QWidget* widget : widgets) {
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
    // A shortcut's "&" is drawn as the line under the next letter.
    auto shown = [](QString caption) {
      caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
      caption.remove(QLatin1Char('&'));
      return caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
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
      needed = widest(label->buddy() != nullptr ? shown(text) : text);
      room = box.width() - 2 * label->margin();
    } else if (auto* push = qobject_cast<QPushButton*>(widget)) {
      text = push->text();
      if (text.isEmpty()) continue;
      needed = widest(shown(text)) + 6;
      room = push->width();
    } else if (auto* button = qobject_cast<QRadioButton*>(widget)) {
      // The round mark, the space after it and the caption.
      text = button->text();
      if (text.isEmpty()) continue;
      const QStyle* style = button->style();
      // What is inked of the caption counts; its advance may end in empty space.
      needed = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button) +
               style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button) +
               metrics.tightBoundingRect(shown(text)).right() + 1;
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

// Types `text` into `edit` in place of what it holds and leaves the field.
void Retype(QLineEdit* edit, const QString& text) {
  QTest::mouseClick(edit, Qt::LeftButton);
  SettleEvents();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Tab);
  SettleEvents();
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
    Retype(edit, QStringLiteral("1.000"));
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
  Retype(edit, QStringLiteral("1.000"));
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

// The desktop's own dialogs and message boxes, shown for real as the
// program shows them; only the files and seeds a test queues are answered
// at once, to reach the boxes that follow them.
class TDesktopDialogs : public TFakePlatform {
 public:
  std::optional<QString> ChooseOpenFile(QWidget* parent, const TOpenFileRequest& request) override {
    if (!openAnswers.empty()) return TFakePlatform::ChooseOpenFile(parent, request);
    return TPlatform::ChooseOpenFile(parent, request);
  }
  std::optional<QString> ChooseSaveFile(QWidget* parent, const TSaveFileRequest& request) override {
    if (!saveAnswers.empty()) return TFakePlatform::ChooseSaveFile(parent, request);
    return TPlatform::ChooseSaveFile(parent, request);
  }
  void ShowError(QWidget* parent, const QString& message) override { TPlatform::ShowError(parent, message); }
  void ShowNotice(QWidget* parent, const QString& message) override { TPlatform::ShowNotice(parent, message); }
  std::optional<std::vector<int>> ChooseVariables(QWidget* parent, const QStringList& names, int most) override {
    return TPlatform::ChooseVariables(parent, names, most);
  }
  std::optional<uint32_t> AskRestartSeed(QWidget* parent) override { return TPlatform::AskRestartSeed(parent); }
  std::optional<QString> AskSeedText(QWidget* parent) override { return TPlatform::AskSeedText(parent); }
};

// Runs `action`, which shows modal windows one after another (a dialog, the
// message box it opens, the dialog again ...). Each window, as it shows, goes
// to `check`, then to its step in `steps` (if any), and is closed when still
// open. Returns how many windows showed. A box that a step's own action
// opens needs a WhileEachOpens of its own inside that step.
int WhileEachOpens(const std::function<void()>& action, const std::vector<std::function<void(QWidget*)>>& steps,
                   const std::function<void(QWidget*)>& check) {
  int shown = 0;
  bool busy = false;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (busy || modal == nullptr || !modal->isVisible()) return;
    busy = true;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(modal, kWaitBoundMs));
    SettleEvents();
    check(modal);
    if (static_cast<size_t>(shown) < steps.size() && steps[static_cast<size_t>(shown)]) {
      steps[static_cast<size_t>(shown)](modal);
      SettleEvents();
    }
    ++shown;
    // Closed as a user closes it, with Escape: a message box then gives the
    // answer of its Escape button ("Nee" to a question).
    if (modal->isVisible()) {
      QTest::keyClick(modal, Qt::Key_Escape);
      (void)QTest::qWaitFor([modal] { return !modal->isVisible(); }, kWaitBoundMs);  // else closed below
    }
    if (modal->isVisible())
      if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(QDialog::Rejected);
    busy = false;
  });
  poll.start();
  action();
  poll.stop();
  SettleEvents();
  return shown;
}

// "Opnieuw beginnen" in the chart's menu, as a student chooses it.
void ChooseRestart(TChartWindow* chart) {
  for (QAction* action : chart->AidMenu()->actions())
    if (action->text() == Texts::tr("Opnieuw beginnen...")) return action->trigger();
  ADD_FAILURE() << "no \"Opnieuw beginnen...\" in the chart's menu";
}

// The dialogs and message boxes the program shows, each shown the way a
// student makes it show, in each language.
class DialogsTest : public LanguageTest, public testing::WithParamInterface<TLanguage> {
 protected:
  void SetUp() override {
    LanguageTest::SetUp();
    // The file dialogs open in the working folder: this test's own.
    workingFolder_ = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(folder_.Path().string()));
    // The zoom keys, as the program's start installs them.
    TZoom::Instance().ApplyRemembered(MainForm);
    ChooseLanguage(GetParam());
  }
  void TearDown() override {
    TZoom::Instance().Set(100, nullptr);
    QDir::setCurrent(workingFolder_);
    LanguageTest::TearDown();
  }

  void Load(const std::string& path) {
    desktop_.openAnswers.push_back(QString::fromStdString(path));
    QTest::mouseClick(MainForm->PopulationButton, Qt::LeftButton);
    ASSERT_TRUE(SettleEvents());
  }

  // Every caption of `window` fits; in English no Dutch is shown.
  void Check(const char* what, QWidget* window) {
    SCOPED_TRACE(what);
    for (const QString& cut : CutCaptions(window)) ADD_FAILURE() << cut.toStdString();
    if (GetParam() != TLanguage::English) return;
    for (const auto& [where, text] : TextsOf(window)) {
      const QStringList dutch = DutchWordsIn(text);
      EXPECT_TRUE(dutch.isEmpty()) << where.toStdString() << ": \"" << text.toStdString() << "\" has Dutch "
                                   << dutch.join(QStringLiteral(", ")).toStdString();
    }
  }

  TTempDir folder_;
  QString workingFolder_;
  TDesktopDialogs desktop_;
};

struct TDialogCase {
  const char* name;
  // Shows the first window; `chart` is the open simulation window, for the
  // cases that start there, else nullptr.
  std::function<void(TChartWindow* chart)> open;
  // What a student does in each window as it shows (nothing: it is closed).
  std::vector<std::function<void(QWidget*)>> steps;
  int windows;  // how many windows show, the same one again counted again
  bool inChart;
};

TEST_P(DialogsTest, EveryDialogAndMessageBoxFits) {
  const std::string town = SourcePath("examples/stad.pop");
  const std::string gone = (folder_.Path() / "x1.pop").string();
  // A table of more variables than the program takes, with a column of text.
  std::string wide = "label";
  for (int k = 1; k <= 12; ++k) wide += ";v" + std::to_string(k);
  wide += "\n";
  for (int i = 1; i <= 5; ++i) {
    wide += "x";
    for (int k = 1; k <= 12; ++k) wide += ";" + std::to_string(10 * k + i);
    wide += "\n";
  }
  const std::string table = folder_.Write("x12.csv", wide);
  // 39 persons in group 1 and one in group 2: weighting by group cannot
  // give an interval.
  std::string strata = "Strata\n40 2\nVote|D\nGroup\n";
  for (int i = 0; i < 40; ++i) strata += std::to_string(i % 2) + " " + (i == 17 ? "2" : "1") + "\n";
  const std::string stratum = folder_.Write("strata.pop", strata);
  // An earlier chart, which a name without one of the offered extensions
  // would overwrite.
  const QString existing = QString::fromStdString(folder_.Write("chart.v2.bmp", "BM"));
  const QString bmp = QString::fromStdString(folder_.Write("chart.bmp", "BM"));
  const QString unwritable = QString::fromStdString((folder_.Path() / "x" / "chart.bmp").string());
  bool noticed = false;  // the zoom's notice showed

  const std::vector<TDialogCase> cases = {
      {"the save dialog", [](TChartWindow* chart) { chart->SaveButtonClick(); }, {}, 1,
       true},
      {"the desktop's question before overwriting",
       [](TChartWindow* chart) { chart->SaveButtonClick(); },
       {[&](QWidget* dialog) {
          EXPECT_EQ(WhileEachOpens([&] { AcceptFileName(qobject_cast<QFileDialog*>(dialog), bmp); }, {},
                                   [&](QWidget* box) { Check("the file dialog's question", box); }),
                    1);
        }},
       1, true},
      {"the program's question before overwriting the file it names",
       [](TChartWindow* chart) { chart->SaveButtonClick(); },
       {[&](QWidget* dialog) {
          // A name the dialog lets pass, which the program completes to the
          // file that is there (set whole: typed, the dialog would offer
          // that file itself).
          auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
          ASSERT_NE(name, nullptr);
          name->setText(existing.chopped(4));
          QTest::keyClick(name, Qt::Key_Return);
        }},
       3, true},
      {"the error box of a chart that cannot be saved",
       [&](TChartWindow* chart) {
         desktop_.saveAnswers.push_back(unwritable);
         chart->SaveButtonClick();
       },
       {},
       1,
       true},
      {"the seed dialog", [](TChartWindow* chart) { ChooseRestart(chart); }, {}, 1, true},
      {"the error box of a seed that is none, and the seed dialog again",
       [](TChartWindow* chart) { ChooseRestart(chart); },
       {[](QWidget* dialog) {
          auto* seed = qobject_cast<TSeedDialog*>(dialog);
          ASSERT_NE(seed, nullptr);
          seed->SeedEdit->setText(QStringLiteral("12x"));
          QTest::mouseClick(seed->RestartButton, Qt::LeftButton);
        }},
       3, true},
      {"the About window", [](TChartWindow*) { QTest::mouseClick(MainForm->AboutButton, Qt::LeftButton); }, {}, 1,
       false},
      {"the open dialog", [](TChartWindow*) { QTest::mouseClick(MainForm->PopulationButton, Qt::LeftButton); }, {},
       1, false},
      {"the error box of a file that cannot be read", [&](TChartWindow*) { Load(gone); }, {}, 1, false},
      {"the error box of a run that cannot start",
       [&](TChartWindow*) {
         Load(stratum);
         Retype(MainForm->EditSampleSize, QStringLiteral("10"));
         MainForm->AuxList->setFocus();
         QTest::keyClick(MainForm->AuxList, Qt::Key_Down);  // Group
         QTest::mouseClick(MainForm->YesButton2, Qt::LeftButton);
         QTest::mouseClick(MainForm->IntButton, Qt::LeftButton);
         QTest::mouseClick(MainForm->SimulationButton, Qt::LeftButton);
       },
       {},
       1,
       false},
      {"the choice of a table's variables and the notice of what was left out", [&](TChartWindow*) { Load(table); },
       {[](QWidget* dialog) {
          auto* choice = qobject_cast<TVariableChoiceDialog*>(dialog);
          ASSERT_NE(choice, nullptr);
          QTest::mouseClick(choice->LoadButton, Qt::LeftButton);
        }},
       2, false},
      {"the notice of a zoom larger than the screen holds",
       [&](TChartWindow*) {
         for (int k = 0; k < 7 && !noticed; ++k) QTest::keyClick(MainForm, Qt::Key_Plus, Qt::ControlModifier);
       },
       {[&](QWidget*) {
         noticed = true;
         QTest::keyClick(MainForm, Qt::Key_0, Qt::ControlModifier);
       }},
       1, false},
  };

  Load(town);
  ASSERT_TRUE(CoreState.DATAAVAILABLE);
  std::map<std::string, int> shown;
  auto run = [&](const TDialogCase& c, TChartWindow* chart) {
    shown[c.name] = WhileEachOpens([&] { c.open(chart); }, c.steps, [&](QWidget* window) { Check(c.name, window); });
  };
  WhileOpen([] { QTest::mouseClick(MainForm->SimulationButton, Qt::LeftButton); },
            [&](QWidget* opened) {
              auto* chart = static_cast<TChartWindow*>(opened);
              for (int k = 0; k < 3; ++k) chart->NextButtonClick();
              SettleEvents();
              for (const TDialogCase& c : cases)
                if (c.inChart) run(c, chart);
            });
  // A refused value, said beside its field.
  ShowActive(MainForm);
  Retype(MainForm->EditSampleSize, QStringLiteral("1.000"));
  ASSERT_NE(MainForm->EditSampleSize->RefusalBalloon(), nullptr);
  Check("a refusal", MainForm->EditSampleSize->RefusalBalloon());
  QTest::keyClick(MainForm->EditSampleSize, Qt::Key_Escape);
  for (const TDialogCase& c : cases)
    if (!c.inChart) run(c, nullptr);
  for (const TDialogCase& c : cases) EXPECT_EQ(shown[c.name], c.windows) << c.name;
}

INSTANTIATE_TEST_SUITE_P(LanguageTest, DialogsTest, testing::Values(TLanguage::Dutch, TLanguage::English),
                         [](const testing::TestParamInfo<TLanguage>& info) {
                           return info.param == TLanguage::English ? std::string("English") : std::string("Dutch");
                         });

// Every text of `dialog`, where it stands left out (a translation may be
// shorter or longer).
std::map<QString, QString> DialogTexts(QWidget* dialog) {
  std::map<QString, QString> all;
  for (const auto& [where, text] : TextsOf(dialog)) {
    if (where.endsWith(QStringLiteral(" place"))) continue;
    QString key = where;
    while (all.count(key) != 0) key += QLatin1Char('+');
    all[key] = text;
  }
  return all;
}

TEST_F(LanguageTest, TheSeedDialogSwitchedShowsWhatItShowsOpenedInThatLanguage) {
  LoadTown();
  TDesktopDialogs desktop;
  WhileOpen([] { QTest::mouseClick(MainForm->SimulationButton, Qt::LeftButton); },
            [&](QWidget* opened) {
              auto* chart = static_cast<TChartWindow*>(opened);
              const auto other = [](TLanguage language) {
                return language == TLanguage::Dutch ? TLanguage::English : TLanguage::Dutch;
              };
              // Opened in each language, as it shows then; switched to the
              // other and back while open, as it shows after each switch.
              std::map<TLanguage, std::map<QString, QString>> fresh;
              std::vector<std::pair<TLanguage, std::map<QString, QString>>> switched;
              // The program in English once before, while the variable
              // choice's "Annuleer", which is "Cancel" too, is on screen.
              ChooseLanguage(TLanguage::English);
              ChooseLanguage(TLanguage::Dutch);
              for (const TLanguage start : {TLanguage::Dutch, TLanguage::English}) {
                ChooseLanguage(start);
                WhileOpen([chart] { ChooseRestart(chart); },
                          [&](QWidget* dialog) {
                            fresh[start] = DialogTexts(dialog);
                            // The program's own captions, not Qt's "OK".
                            const bool english = start == TLanguage::English;
                            auto* seed = qobject_cast<TSeedDialog*>(dialog);
                            ASSERT_NE(seed, nullptr);
                            EXPECT_EQ(seed->RestartButton->text().toStdString(),
                                      english ? "Start again" : "Opnieuw beginnen");
                            EXPECT_EQ(seed->CancelButton->text().toStdString(),
                                      english ? "Cancel" : "Annuleren");
                            for (const TLanguage language : {other(start), start}) {
                              QTest::keyClick(dialog, Qt::Key_L, Qt::ControlModifier);
                              SettleEvents();
                              ASSERT_EQ(Language(), language);
                              switched.emplace_back(language, DialogTexts(dialog));
                            }
                          });
              }
              ASSERT_EQ(switched.size(), 4u);
              EXPECT_NE(fresh[TLanguage::Dutch], fresh[TLanguage::English]);
              for (const auto& [language, texts] : switched) {
                SCOPED_TRACE(language == TLanguage::English ? "English" : "Dutch");
                for (const auto& [where, text] : fresh[language]) {
                  const auto found = texts.find(where);
                  ASSERT_NE(found, texts.end()) << where.toStdString();
                  EXPECT_EQ(found->second.toStdString(), text.toStdString()) << where.toStdString();
                }
                EXPECT_EQ(texts.size(), fresh[language].size());
              }
            });
}

}  // namespace
