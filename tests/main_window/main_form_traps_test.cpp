// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the main window must never do: start a run on a value its fields do
// not show, lose a setting that assistive technology chose, or let three
// lists sound alike; and what it must allow: a Dutch decimal comma, and
// weighting with a one-person stratum where the estimator can use it.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <sstream>

#include "core/core_state.h"
#include "intervals/intervals_form.h"
#include "main_window/main_form.h"
#include "simulation/simulation_form.h"
#include "tests/main_window/main_window_support.h"
#include "widgets/look.h"

namespace {

class MainFormTrapsTest : public testing::Test, public TMainWindowFixture {
 protected:
  void Load1000() { LoadText("peiling.pop", PopulationText1000()); }
  static QAccessibleInterface* Iface(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); }
  // Clicks "Start simulatie"; true when a simulation window opened.
  bool Start() {
    QWidget* opened = WhileModal([&] { QTest::mouseClick(form->SimulationButton, Qt::LeftButton); });
    ShowActive(form);  // the main window active again after the closed one
    return opened != nullptr;
  }
};

struct TFieldCase {
  const char* name;
  TExitEdit* TMainForm::*field;
  const char* refused;
  const char* accepted;
};

const TFieldCase kFields[] = {
    {"sample size", &TMainForm::EditSampleSize, "5000", "250"},
    {"low response", &TMainForm::EditNrpLow, "101", "80"},
    {"high response", &TMainForm::EditNrpUpp, "-1", "20"},
    {"simulations", &TMainForm::EditSim, "0", "7"},
    {"lower bound", &TMainForm::EditLowBound, "2,5.0", "30"},
    {"upper bound", &TMainForm::EditUppBound, "abc", "60"},
};

// Every setting the fields write, to see that a refused start changes none.
std::string FieldSettings() {
  const TCoreState& s = CoreState;
  std::ostringstream text;
  text.precision(17);
  text << s.MM << ' ' << s.NR1 << ' ' << s.NR2 << ' ' << s.SIM << ' ' << s.LBOUND << ' ' << s.UBOUND;
  return text.str();
}

// Refused text typed and left: the click on "Start simulatie" must not run on
// the setting in force while the field shows other text.
TEST_F(MainFormTrapsTest, StartWithARefusedFieldStartsNothingAndPointsAtTheField) {
  Load1000();
  for (const TFieldCase& c : kFields) {
    SCOPED_TRACE(c.name);
    TExitEdit* edit = form->*c.field;
    const std::string before = FieldSettings();
    EXPECT_TRUE(Enter(edit, QString::fromUtf8(c.refused)));
    EXPECT_FALSE(Start());
    Settle();
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(edit->text(), QString::fromUtf8(c.refused));
    EXPECT_EQ(FieldSettings(), before);
    EXPECT_FALSE(CoreState.FIRSTTIME && QApplication::activeModalWidget());
    // Why: the text in the heading colour, and the refusal for a screen reader.
    EXPECT_EQ(edit->palette().color(QPalette::Text), BgrColour(kMaroon));
    EXPECT_TRUE(Iface(edit)->text(QAccessible::Description).startsWith(QStringLiteral("Ongeldige waarde")));
    // Corrected, the field looks as always and the run starts on its value.
    EXPECT_FALSE(Enter(edit, QString::fromUtf8(c.accepted)));
    EXPECT_NE(edit->palette().color(QPalette::Text), BgrColour(kMaroon));
    EXPECT_TRUE(Iface(edit)->text(QAccessible::Description).isEmpty());
    EXPECT_TRUE(Start());
  }
}

// Text put into a field without the focus ever leaving it (as assistive
// technology sets a value) is read when the run starts: refused text stops
// the start, accepted text is what the run uses.
TEST_F(MainFormTrapsTest, StartReadsTextThatWasNeverReadFirst) {
  Load1000();
  for (const TFieldCase& c : kFields) {
    SCOPED_TRACE(c.name);
    TExitEdit* edit = form->*c.field;
    form->ExitButton->setFocus();
    Settle();
    const std::string before = FieldSettings();
    edit->setText(QString::fromUtf8(c.refused));
    EXPECT_FALSE(Start());
    Settle();
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(FieldSettings(), before);

    form->ExitButton->setFocus();
    Settle();
    edit->setText(QString::fromUtf8(c.accepted));
    EXPECT_TRUE(Start());
    EXPECT_NE(FieldSettings(), before);
  }
  EXPECT_EQ(CoreState.MM, 250);
  EXPECT_EQ(CoreState.SIM, 7);
  EXPECT_EQ(CoreState.LBOUND, 30);
  EXPECT_EQ(CoreState.UBOUND, 60);
}

// Fields left alone (their text set by the program) are not read again.
TEST_F(MainFormTrapsTest, StartWithUntouchedFieldsStartsAtOnce) {
  Load1000();
  int sampleSize = 0;
  QWidget* opened = WhileModal([&] { QTest::mouseClick(form->SimulationButton, Qt::LeftButton); },
                               [&](QWidget*) { sampleSize = CoreState.MM; });
  EXPECT_NE(opened, nullptr);
  EXPECT_EQ(sampleSize, 100);
  for (const TFieldCase& c : kFields) EXPECT_FALSE((form->*c.field)->HoldsUnreadText()) << c.name;
}

struct TRadioCase {
  const char* name;
  QRadioButton* TMainForm::*button;
  std::function<bool()> settingFollows;
};

// The desktop's accessibility bus offers a radio button's "Toggle", which
// checks it without a click: the setting follows all the same.
TEST_F(MainFormTrapsTest, ARadioButtonCheckedThroughItsAccessibleActionChangesItsSetting) {
  Load1000();
  const TRadioCase cases[] = {
      {"Intervallen", &TMainForm::IntButton, [] { return CoreState.INTERVAL; }},
      {"Schattingen", &TMainForm::EstButton, [] { return !CoreState.INTERVAL; }},
      {"non-response Ja", &TMainForm::YesButton, [] { return CoreState.NONRESP; }},
      {"non-response Nee", &TMainForm::NoButton, [] { return !CoreState.NONRESP; }},
      {"weighting Ja", &TMainForm::YesButton2, [] { return CoreState.WEIGHTING; }},
      {"weighting Nee", &TMainForm::NoButton2, [] { return !CoreState.WEIGHTING; }},
      {"compression 8", &TMainForm::C8Button, [] { return CoreState.COMPRESSION == 8; }},
      {"compression 2", &TMainForm::C2Button, [] { return CoreState.COMPRESSION == 2; }},
      {"compression 4", &TMainForm::C4Button, [] { return CoreState.COMPRESSION == 4; }},
      {"compression 1", &TMainForm::C1Button, [] { return CoreState.COMPRESSION == 1; }},
  };
  for (const TRadioCase& c : cases) {
    SCOPED_TRACE(c.name);
    QRadioButton* button = form->*c.button;
    QAccessibleActionInterface* actions = Iface(button)->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    actions->doAction(QAccessibleActionInterface::toggleAction());
    Settle();
    EXPECT_TRUE(button->isChecked());
    EXPECT_TRUE(c.settingFollows());
  }
  // The mode chosen that way is the window that opens.
  Iface(form->IntButton)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  QWidget* opened = WhileModal([&] { QTest::mouseClick(form->SimulationButton, Qt::LeftButton); });
  EXPECT_EQ(opened, static_cast<QWidget*>(IntervalsForm));
}

// A selection the program makes itself (a load's refresh) runs no handler:
// the refresh shows "Nee" for weighting, which the loader has already put in
// force, and must not write the setting itself.
TEST_F(MainFormTrapsTest, ASelectionFromCodeRunsNoHandler) {
  Load1000();
  QTest::mouseClick(form->YesButton2, Qt::LeftButton);
  QTest::mouseClick(form->C8Button, Qt::LeftButton);
  ASSERT_TRUE(CoreState.WEIGHTING);
  ASSERT_EQ(CoreState.COMPRESSION, 8);
  CoreState.COMPRESSION = 2;  // a value only a handler could overwrite
  form->UpdateInfo();
  EXPECT_TRUE(form->NoButton2->isChecked());
  EXPECT_TRUE(CoreState.WEIGHTING);  // no handler of NoButton2 ran
  EXPECT_TRUE(form->C1Button->isChecked());
  EXPECT_EQ(CoreState.COMPRESSION, 1);  // written by the refresh itself, after the selection
}

// After a load the three lists still have their own names; the variable each
// shows is its value.
TEST_F(MainFormTrapsTest, TheListsKeepTheirNamesAndSayTheirVariableAsValue) {
  struct {
    QComboBox* list;
    const char* name;
  } const lists[] = {{form->VarList, "Doelvariabele"},
                     {form->NrpList, "Non-respons variabele"},
                     {form->AuxList, "Weegvariabele"}};
  for (const auto& l : lists) EXPECT_EQ(Iface(l.list)->text(QAccessible::Name), QString::fromUtf8(l.name));
  Load1000();
  for (const auto& l : lists) {
    SCOPED_TRACE(l.name);
    QAccessibleInterface* iface = Iface(l.list);
    EXPECT_EQ(iface->role(), QAccessible::ComboBox);
    EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(l.name));
    EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("Leeftijd"));
    // The drop-down list is still its part, and opening it is its action.
    ASSERT_GE(iface->childCount(), 1);
    EXPECT_EQ(iface->child(0)->object(), static_cast<QObject*>(l.list->view()));
    ASSERT_NE(iface->actionInterface(), nullptr);
    EXPECT_TRUE(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
  }
  form->AuxList->setFocus();
  QTest::keyClick(form->AuxList, Qt::Key_Down);
  Settle();
  EXPECT_EQ(CoreState.AUXVAR, 2);
  EXPECT_EQ(Iface(form->AuxList)->text(QAccessible::Name), QStringLiteral("Weegvariabele"));
  EXPECT_EQ(Iface(form->AuxList)->text(QAccessible::Value), QStringLiteral("Stemgedrag"));
}

// A Dutch decimal comma in the bound fields, stored exactly as with a point;
// the response percentages stay whole numbers, so a decimal is refused there
// with a comma as with a point.
TEST_F(MainFormTrapsTest, ADecimalCommaIsAcceptedInTheBoundFields) {
  Load1000();  // target Leeftijd: bounds in its own unit
  EXPECT_FALSE(Enter(form->EditLowBound, QStringLiteral("20,5")));
  EXPECT_EQ(CoreState.LBOUND, 20.5);
  EXPECT_FALSE(Enter(form->EditUppBound, QStringLiteral("20,5")));
  EXPECT_EQ(CoreState.UBOUND, 20.5);
  const double before = CoreState.NR1;
  EXPECT_TRUE(Enter(form->EditNrpLow, QStringLiteral("20,5")));
  EXPECT_EQ(CoreState.NR1, before);
  EXPECT_FALSE(Enter(form->EditNrpLow, QStringLiteral("80")));
  EXPECT_TRUE(Enter(form->EditNrpUpp, QStringLiteral("20.5")));
  EXPECT_FALSE(Enter(form->EditNrpUpp, QStringLiteral("95")));
  EXPECT_EQ(CoreState.NR2, 0.050000011920928955);
}

// 39 persons in group 1 and one in group 2.
std::string OnePersonStratum() {
  std::ostringstream text;
  text << "Een stratum van 1\n40 2\nStemgedrag|D\nGroep\n";
  for (int i = 0; i < 40; ++i) text << i % 2 << ' ' << (i == 17 ? 2 : 1) << '\n';
  return text.str();
}

// Estimates mode leaves a stratum without respondents out, so a stratum of
// one person is no obstacle there; an interval needs its standard error.
TEST_F(MainFormTrapsTest, WeightingWithAOnePersonStratumStartsForEstimatesOnly) {
  LoadText("strata.pop", OnePersonStratum());
  ASSERT_TRUE(CoreState.DATAAVAILABLE);
  Enter(form->EditSampleSize, QStringLiteral("10"));
  form->AuxList->setFocus();
  QTest::keyClick(form->AuxList, Qt::Key_Down);  // Groep
  QTest::mouseClick(form->YesButton2, Qt::LeftButton);
  ASSERT_EQ(CoreState.AUXVAR, 2);
  ASSERT_TRUE(CoreState.WEIGHTING);

  QWidget* opened = WhileModal([&] { QTest::mouseClick(form->SimulationButton, Qt::LeftButton); });
  EXPECT_EQ(opened, static_cast<QWidget*>(SimulationForm));
  EXPECT_TRUE(platform.errors.isEmpty());

  QTest::mouseClick(form->IntButton, Qt::LeftButton);
  ASSERT_TRUE(CoreState.INTERVAL);
  EXPECT_FALSE(Start());
  ASSERT_EQ(platform.errors.size(), 1);
  EXPECT_EQ(platform.errors[0],
            QStringLiteral("Weging met de variabele \"Groep\" is in de modus Intervallen niet mogelijk: "
                           "stratum 2 bevat maar 1 persoon van de populatie, zodat de standaardfout nooit "
                           "te schatten is (minstens 2 nodig)."));
}

}  // namespace
