// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every action with the keyboard alone: Tab to reach a control, Space or
// Enter to press it, Escape or "OK" to close a window. What happened is read
// back through the accessibility interfaces, as a screen-reader user hears it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/startup.h"
#include "core/core_state.h"
#include "inspection/distribution_form.h"
#include "inspection/variable_form.h"
#include "intervals/intervals_form.h"
#include "simulation/statistics_form.h"
#include "main_window/about_form.h"
#include "main_window/main_form.h"
#include "simulation/simulation_form.h"
#include "tests/accessibility/accessibility_support.h"
#include "tests/simulation/run_fixture.h"
#include "tests/support/core_support.h"
#include "tests/support/gui_support.h"

namespace {

void Settle() { SettleEvents(); }

// A key pressed and released where the keyboard focus is, as a user does.
void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* focused = QApplication::focusWidget();
  ASSERT_NE(focused, nullptr) << "no control has the keyboard focus";
  QTest::keyClick(focused, static_cast<Qt::Key>(key), modifiers);
  Settle();
}

void Type(const QString& text) {
  QWidget* focused = QApplication::focusWidget();
  ASSERT_NE(focused, nullptr);
  QTest::keyClicks(focused, text);
  Settle();
}

// Presses Tab until `target` reports the focus; false when a round through
// the window never reaches it.
bool TabTo(QObject* target, int limit = 40) {
  for (int k = 0; k < limit && !HasFocus(target); ++k) {
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr) return false;
    QTest::keyClick(focused, Qt::Key_Tab);
    Settle();
  }
  return HasFocus(target);
}

// The control of `window` a screen reader announces by `name`.
QWidget* Control(QWidget* window, const QString& name) {
  QAccessibleInterface* iface = FindByName(window, name);
  return iface ? qobject_cast<QWidget*>(iface->object()) : nullptr;
}

// Runs `press`, which opens a modal window; `inside` is run on that window
// once it is showing, and must close it with the keyboard. Returns the window
// that opened. A window left open is closed here so that the test goes on.
QWidget* InModal(const std::function<void()>& press, const std::function<void(QWidget*)>& inside) {
  QWidget* seen = nullptr;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || seen != nullptr || !modal->isVisible()) return;
    seen = modal;
    poll.stop();
    QApplication::setActiveWindow(modal);
    Settle();
    inside(modal);
    if (modal->isVisible()) {
      ADD_FAILURE() << "the keyboard did not close " << modal->windowTitle().toStdString();
      if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(QDialog::Rejected);
    }
  });
  QWidget* beneath = QApplication::activeWindow();
  poll.start();
  press();
  poll.stop();
  // The desktop's part: the window beneath becomes active again, with the
  // focus where it was (a desktop without a window manager leaves none active).
  if (QApplication::activeWindow() == nullptr && beneath != nullptr && beneath->isVisible()) {
    QApplication::setActiveWindow(beneath);
    beneath->activateWindow();
  }
  Settle();
  return seen;
}

class KeyboardTest : public testing::Test {
 protected:
  KeyboardTest() {
    FreshProcess();
    CreateForms();
    ShowActive(MainForm);
  }
  ~KeyboardTest() override { DestroyForms(); }
  TFakePlatform platform;
  TTempDir folder;
};

TEST_F(KeyboardTest, WholeMainWindowFlowWithKeysOnly) {
  TMainForm* form = MainForm;
  EXPECT_TRUE(HasFocus(form->ExitButton));

  // Load: the open dialog is the desktop's, answered here.
  platform.openAnswers.push_back(QString::fromStdString(SourcePath("examples/klas.pop")));
  ASSERT_TRUE(TabTo(form->PopulationButton));
  Press(Qt::Key_Space);
  ASSERT_TRUE(CoreState.DATAAVAILABLE);
  EXPECT_EQ(Name(form->PopLab3), QString("Aantal personen: %1").arg(CoreState.N));

  // Settings typed and left with Tab.
  ASSERT_TRUE(TabTo(form->EditSampleSize));
  Type("20");
  Press(Qt::Key_Tab);
  EXPECT_EQ(CoreState.MM, 20);

  ASSERT_TRUE(TabTo(form->EditSim));
  Type("abc");
  Press(Qt::Key_Tab);
  Settle();
  // Refused: the focus is back in the field, which says why; no message box.
  EXPECT_TRUE(HasFocus(form->EditSim));
  EXPECT_EQ(Description(form->EditSim), "Ongeldige waarde: een geheel getal van 1 tot en met 1000");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(platform.errors.isEmpty());
  EXPECT_EQ(CoreState.SIM, 1000);
  Press(Qt::Key_A, Qt::ControlModifier);
  Type("30");
  Press(Qt::Key_Tab);
  EXPECT_EQ(CoreState.SIM, 30);
  EXPECT_EQ(Description(form->EditSim), "");

  // The compression group: reached with Tab, changed with the arrow keys.
  ASSERT_TRUE(TabTo(form->C1Button));
  Press(Qt::Key_Right);
  EXPECT_TRUE(Iface(form->C2Button)->state().checked);
  EXPECT_EQ(CoreState.COMPRESSION, 2);

  // Start, step with "Volgende" (Space and Enter), statistics, "Snel", close.
  ASSERT_TRUE(TabTo(form->SimulationButton));
  int afterSteps = -1;
  QString statistics;
  QWidget* run = InModal([] { Press(Qt::Key_Space); }, [&](QWidget* window) {
    QWidget* chart = static_cast<TChartWindow*>(window)->ChartArea();
    EXPECT_TRUE(HasFocus(Control(window, "OK, venster sluiten")));
    QWidget* next = Control(window, "Volgende steekproef");
    ASSERT_TRUE(TabTo(next));
    Press(Qt::Key_Space);
    Press(Qt::Key_Return);
    afterSteps = static_cast<TChartWindow*>(window)->chart.NUM;
    EXPECT_TRUE(Description(chart).startsWith("2 van 30 steekproeven.")) << Description(chart).toStdString();

    ASSERT_TRUE(TabTo(Control(window, "Statistieken van de simulatie")));
    QWidget* shown = InModal([] { Press(Qt::Key_Space); }, [&](QWidget* stats) {
      QAccessibleInterface* count = FindByName(stats, "Omvang steekproef: 20");
      statistics = count ? count->text(QAccessible::Name) : QString();
      Press(Qt::Key_Return);  // "OK" is the default button
    });
    EXPECT_EQ(shown, StatisticsForm);

    ASSERT_TRUE(TabTo(Control(window, "Snel tot het einde")));
    Press(Qt::Key_Space);
    EXPECT_TRUE(Description(chart).startsWith("30 van 30 steekproeven.")) << Description(chart).toStdString();
    Press(Qt::Key_Escape);
  });
  EXPECT_EQ(run, SimulationForm);
  EXPECT_EQ(afterSteps, 2);
  EXPECT_EQ(statistics, "Omvang steekproef: 20");
  EXPECT_FALSE(SimulationForm->isVisible());

  // The variable chooser and the distribution it opens.
  ASSERT_TRUE(TabTo(form->VariableButton));
  QString description;
  QWidget* chooser = InModal([] { Press(Qt::Key_Space); }, [&](QWidget* window) {
    auto* chooserForm = static_cast<TVariableForm*>(window);
    EXPECT_TRUE(HasFocus(chooserForm->VarList));
    Press(Qt::Key_Down);  // the second variable
    QWidget* shown = InModal([] { Press(Qt::Key_Return); }, [&](QWidget* distribution) {
      distribution->repaint();
      description = Description(static_cast<TDistributionForm*>(distribution)->Bevel1);
      Press(Qt::Key_Escape);
    });
    EXPECT_EQ(shown, DistributionForm);
  });
  EXPECT_EQ(chooser, VariableForm);
  EXPECT_EQ(CoreState.POPVAR, 2);
  EXPECT_TRUE(description.startsWith(
      QString("Histogram van %1 ").arg(QString::fromStdString(CoreState.VARNAME[2]))))
      << description.toStdString();
  EXPECT_FALSE(VariableForm->isVisible());

  // About, closed with Enter on "OK".
  ASSERT_TRUE(TabTo(form->AboutButton));
  QString version;
  EXPECT_EQ(InModal([] { Press(Qt::Key_Space); }, [&](QWidget* about) {
              version = Name(static_cast<TAboutForm*>(about)->Label1);
              Press(Qt::Key_Return);
            }),
            AboutForm);
  EXPECT_EQ(version, "Kavrund - Versie 1.01");

  ASSERT_TRUE(TabTo(form->ManualButton));
  Press(Qt::Key_Space);
  EXPECT_EQ(platform.documents, QStringList{"Kavrund-Manual.pdf"});

  // The settings made with the keyboard are still in force.
  EXPECT_EQ(CoreState.MM, 20);
  EXPECT_EQ(CoreState.SIM, 30);

  ASSERT_TRUE(TabTo(form->ExitButton));
  Press(Qt::Key_Space);
  EXPECT_FALSE(form->isVisible());
}

}  // namespace

namespace {

// The names a screen reader announces while Tab goes once round the window
// from the control that has the focus.
QStringList TabRound(int presses) {
  QStringList names;
  for (int k = 0; k < presses; ++k) {
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr) break;
    names << Name(focused);
    QTest::keyClick(focused, Qt::Key_Tab);
    Settle();
  }
  return names;
}

// One stop per control in the window's tab order; a radio group is one stop,
// at its selected button, and the arrow keys move within it.
TEST_F(KeyboardTest, MainWindowTabOrderAsAnnounced) {
  const QStringList round = {"Stop: het programma beëindigen",
                             "Lees populatie: een populatiebestand openen",
                             "Omvang steekproef",
                             "Doelvariabele",
                             "Toon variabele: de verdeling van een variabele bekijken",
                             "Ontwerp",
                             "Schatter",
                             "Responspercentage voor laagste waarde",
                             "Non-respons variabele",
                             "Responspercentage voor hoogste waarde",
                             "Genereer non-respons: Nee",
                             "Weegvariabele",
                             "Voer weging uit: Nee",
                             "Aantal simulaties",
                             "Ondergrens van de X-as",
                             "Bovengrens van de X-as",
                             "Verticale compressiefactor: 1",
                             "Soort simulatie: Schattingen",
                             "Start simulatie met de huidige instellingen",
                             "Over Kavrund: versie van het programma tonen",
                             "Handleiding openen",
                             "Stop: het programma beëindigen"};
  EXPECT_EQ(TabRound(round.size()), round);
}

struct TChartKeys {
  const char* title;
  bool intervals;
  QStringList round;  // from "OK" on, once round
  int closeKey;       // Escape, or Enter on "OK"
};

const TChartKeys kChartKeys[] = {
    {"EstimatesClosedWithEscape", false,
     {"OK, venster sluiten", "Snel tot het einde", "Volgende steekproef",
      "Statistieken van de simulatie", "Bewaar grafiek", "Langzaam tot het einde",
      "OK, venster sluiten"},
     Qt::Key_Escape},
    {"IntervalsClosedWithEnterOnOK", true,
     {"OK, venster sluiten", "Automatisch tot het einde", "Volgende steekproef",
      "Statistieken van de simulatie", "Bewaar grafiek", "OK, venster sluiten"},
     Qt::Key_Return},
};

class ChartWindowKeysTest : public KeyboardTest, public testing::WithParamInterface<TChartKeys> {};

TEST_P(ChartWindowKeysTest, EveryButtonByTabAndSpace) {
  const TChartKeys& c = GetParam();
  TMainForm* form = MainForm;
  platform.openAnswers.push_back(QString::fromStdString(SourcePath("examples/klas.pop")));
  ASSERT_TRUE(TabTo(form->PopulationButton));
  Press(Qt::Key_Space);
  ASSERT_TRUE(TabTo(form->EditSim));
  Type("12");
  Press(Qt::Key_Tab);
  ASSERT_TRUE(TabTo(form->EstButton));
  if (c.intervals) Press(Qt::Key_Right);
  EXPECT_EQ(CoreState.INTERVAL, c.intervals);

  const QString saved = platform.AnswerSave(folder.Path() / "grafiek.bmp");
  ASSERT_TRUE(TabTo(form->SimulationButton));
  QWidget* opened = InModal([] { Press(Qt::Key_Space); }, [&](QWidget* window) {
    auto* chartWindow = static_cast<TChartWindow*>(window);
    EXPECT_EQ(TabRound(c.round.size()), c.round);

    ASSERT_TRUE(TabTo(Control(window, "Volgende steekproef")));
    Press(Qt::Key_Space);
    EXPECT_EQ(chartWindow->chart.NUM, 1);
    ASSERT_TRUE(TabTo(Control(window, c.round[1])));
    Press(Qt::Key_Return);
    EXPECT_EQ(chartWindow->chart.NUM, 12);
    EXPECT_TRUE(Description(chartWindow->ChartArea()).startsWith("12 van 12 steekproeven."));

    // The statistics window closes with Escape as well as with "OK".
    ASSERT_TRUE(TabTo(Control(window, "Statistieken van de simulatie")));
    EXPECT_EQ(InModal([] { Press(Qt::Key_Space); }, [](QWidget*) { Press(Qt::Key_Escape); }),
              StatisticsForm);

    ASSERT_TRUE(TabTo(Control(window, "Bewaar grafiek")));
    Press(Qt::Key_Space);
    EXPECT_TRUE(QFile::exists(saved));

    if (c.closeKey == Qt::Key_Return) {
      ASSERT_TRUE(TabTo(Control(window, "OK, venster sluiten")));
    }
    Press(c.closeKey);
  });
  EXPECT_EQ(opened, c.intervals ? static_cast<QWidget*>(IntervalsForm)
                                : static_cast<QWidget*>(SimulationForm));
  EXPECT_TRUE(HasFocus(form->SimulationButton));
}

INSTANTIATE_TEST_SUITE_P(Windows, ChartWindowKeysTest, testing::ValuesIn(kChartKeys),
                         [](const testing::TestParamInfo<TChartKeys>& info) {
                           return std::string(info.param.title);
                         });

}  // namespace

namespace {

struct TInvalidEntry {
  const char* title;
  TExitEdit* TMainForm::*field;
  const char* refused;
  const char* accepted;
  const char* announced;  // %1: the number of persons
};

const TInvalidEntry kInvalidEntries[] = {
    {"SampleSizeBelowTwo", &TMainForm::EditSampleSize, "1", "25",
     "Ongeldige waarde: een geheel getal van 2 tot en met %1"},
    {"SimulationsAboveRange", &TMainForm::EditSim, "1001", "50",
     "Ongeldige waarde: een geheel getal van 1 tot en met 1000"},
    {"LowResponseOver100", &TMainForm::EditNrpLow, "101", "90",
     "Ongeldige waarde: een geheel getal van 0 tot en met 100"},
    {"HighResponseNotWhole", &TMainForm::EditNrpUpp, "12.5", "10",
     "Ongeldige waarde: een geheel getal van 0 tot en met 100; een geheel getal heeft geen decimalen"},
    {"HighResponseNotANumber", &TMainForm::EditNrpUpp, "12%", "10",
     "Ongeldige waarde: een geheel getal van 0 tot en met 100"},
    {"LowerBoundWithTwoSeparators", &TMainForm::EditLowBound, "2,5.0", "2,5",
     "Ongeldige waarde: een getal met een punt of een komma als decimaalteken"},
    {"UpperBoundNoNumber", &TMainForm::EditUppBound, "abc", "1e2",
     "Ongeldige waarde: een getal met een punt of een komma als decimaalteken"},
};

class InvalidEntryTest : public KeyboardTest, public testing::WithParamInterface<TInvalidEntry> {};

// Refused text keeps the focus in its field; the field then says why, and the
// screen reader hears it as the focus comes back. No message box.
TEST_P(InvalidEntryTest, AnnouncedWhenTheFocusComesBack) {
  const TInvalidEntry& c = GetParam();
  TMainForm* form = MainForm;
  TExitEdit* field = form->*c.field;
  platform.openAnswers.push_back(QString::fromStdString(SourcePath("examples/klas.pop")));
  ASSERT_TRUE(TabTo(form->PopulationButton));
  Press(Qt::Key_Space);
  ASSERT_TRUE(CoreState.DATAAVAILABLE);

  ASSERT_TRUE(TabTo(field));
  TEventRecorder events;
  Type(c.refused);
  Press(Qt::Key_Tab);
  Settle();
  EXPECT_TRUE(HasFocus(field));
  // It says what the field accepts.
  EXPECT_EQ(Description(field), QString::fromUtf8(c.announced).arg(CoreState.N));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(platform.errors.isEmpty());
  if (events.Available()) {
    // The refusal is set before the focus returns, so the field is read out
    // with it.
    const auto& sent = TEventRecorder::Events();
    int described = -1, focused = -1;
    for (int k = 0; k < static_cast<int>(sent.size()); ++k) {
      if (sent[k].first != field) continue;
      if (sent[k].second == QAccessible::DescriptionChanged && described < 0) described = k;
      if (sent[k].second == QAccessible::Focus) focused = k;
    }
    EXPECT_GE(described, 0);
    EXPECT_GT(focused, described);
  }

  Press(Qt::Key_A, Qt::ControlModifier);
  Type(c.accepted);
  Press(Qt::Key_Tab);
  EXPECT_FALSE(HasFocus(field));
  EXPECT_EQ(Description(field), "");
}

INSTANTIATE_TEST_SUITE_P(Fields, InvalidEntryTest, testing::ValuesIn(kInvalidEntries),
                         [](const testing::TestParamInfo<TInvalidEntry>& info) {
                           return std::string(info.param.title);
                         });

TEST_F(KeyboardTest, ChooserClosesWithEscapeAndWithCancel) {
  platform.openAnswers.push_back(QString::fromStdString(SourcePath("examples/klas.pop")));
  ASSERT_TRUE(TabTo(MainForm->PopulationButton));
  Press(Qt::Key_Space);
  ASSERT_TRUE(TabTo(MainForm->VariableButton));
  for (bool escape : {true, false}) {
    QWidget* distribution = nullptr;
    QWidget* chooser = InModal([] { Press(Qt::Key_Space); }, [&](QWidget* window) {
      if (escape) {
        Press(Qt::Key_Escape);
      } else {
        ASSERT_TRUE(TabTo(Control(window, "Annuleer: sluit zonder een verdeling te tonen")));
        Press(Qt::Key_Space);
      }
      distribution = QApplication::activeModalWidget();
    });
    EXPECT_EQ(chooser, VariableForm);
    EXPECT_EQ(distribution, nullptr);
    EXPECT_FALSE(VariableForm->isVisible());
    EXPECT_TRUE(HasFocus(MainForm->VariableButton));
  }
}

}  // namespace
