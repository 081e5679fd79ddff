// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings of the main window as the user types and clicks them: what is
// accepted, what is refused, and what each choice writes into CoreState.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/core_state.h"
#include "main_window/main_form.h"
#include "tests/main_window/main_window_support.h"

namespace {

// Operates the settings as a user does and compares the result with CoreState. For text fields,
// Enter types a value and leaves the field, ExpectAccepted or ExpectRefused checks text, focus and
// spoken description, and the test then checks the stored setting. Lists and radio buttons are
// driven by keys and clicks, mostly followed by Settle before the settings are read. A refused
// field takes the focus back, so a test has to put a valid text in it before it goes on to another
// field.
class MainFormSettingsTest : public testing::Test, public TMainWindowFixture {
 protected:
  // Loads a population of 1000 persons. The tests then count on a sample size of 100, on variable
  // 1 chosen in the lists and on bounds filled in for that variable.
  void Load1000() { LoadText("peiling.pop", PopulationText1000()); }
  // Asks the accessibility interface, and so gets what a screen reader would be told instead of a
  // property of the widget.
  static QString Description(QWidget* control) {
    return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Description);
  }
  // After a refusal: the text stays, the focus is back in the field, and a
  // screen reader hears why.
  void ExpectRefused(TExitEdit* edit, const QString& typed) {
    EXPECT_EQ(edit->text(), typed);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    // Checks the start that the refusals share; what follows differs, as in "een geheel getal" for
    // whole numbers and "een getal" for the bounds. A failure prints the text found.
    EXPECT_TRUE(Description(edit).startsWith(QStringLiteral("Ongeldige waarde: een "))) << Description(edit).toStdString();
  }
  // The text has to stay exactly as typed, leading spaces included, the focus must have moved on,
  // and no refusal may be left in the description.
  void ExpectAccepted(TExitEdit* edit, const QString& typed) {
    EXPECT_EQ(edit->text(), typed);
    EXPECT_NE(QApplication::focusWidget(), edit);
    EXPECT_EQ(Description(edit), QString());
  }
};

// A typed text and its expected outcome, used for the sample size and the number of simulations.
// For a refused text the stored value is not looked at.
struct TIntegerCase {
  const char* typed;
  bool accepted;
  int32_t stored;  // when accepted
};

// The upper limit is the number of loaded records, here 1000, so the test needs the population
// first.
TEST_F(MainFormSettingsTest, SampleSizeIsAcceptedFromTwoToTheNumberOfRecords) {
  Load1000();
  ASSERT_TRUE(CoreState.DATAAVAILABLE);
  ASSERT_EQ(CoreState.MM, 100);
  // Spaces are accepted before the number but not after it. A dollar sign marks hexadecimal: $19
  // is 1 * 16 + 9 = 25. The value 3000000000 is beyond the largest 32-bit integer, 2147483647.
  const TIntegerCase cases[] = {
      {"2", true, 2},        {"1000", true, 1000},    {"  25", true, 25}, {"+25", true, 25},
      {"$19", true, 25},     {"1", false, 0},         {"1001", false, 0}, {"0", false, 0},
      {"-5", false, 0},      {"2.5", false, 0},       {"25 ", false, 0},  {"", false, 0},
      {"3000000000", false, 0}, {"abc", false, 0},
  };
  for (const TIntegerCase& c : cases) {
    SCOPED_TRACE(c.typed);
    Enter(form->EditSampleSize, "77");  // a known valid value first
    // 77 occurs in no case, so finding it again after a refusal shows that the setting was left
    // alone. Entering it also frees the field from the refusal of the previous case.
    ASSERT_EQ(CoreState.MM, 77);
    const QString typed = QString::fromUtf8(c.typed);
    Enter(form->EditSampleSize, typed);
    if (c.accepted) {
      ExpectAccepted(form->EditSampleSize, typed);
      EXPECT_EQ(CoreState.MM, c.stored);
    } else {
      ExpectRefused(form->EditSampleSize, typed);
      EXPECT_EQ(CoreState.MM, 77);
    }
  }
}

// Without a population there is no upper limit to check against: whatever is typed is cleared and
// not refused, even text that is no number, and the sample size stays 0.
TEST_F(MainFormSettingsTest, SampleSizeTypedBeforeALoadDisappears) {
  for (const char* typed : {"25", "abc", "3000000000"}) {
    SCOPED_TRACE(typed);
    Enter(form->EditSampleSize, QString::fromUtf8(typed));
    ExpectAccepted(form->EditSampleSize, QString());
    EXPECT_EQ(CoreState.MM, 0);
  }
}

// Wrapped to 32 bits, 3000000000 would become -1294967296. The field has to refuse the text
// itself, and no setting may change on the way.
TEST_F(MainFormSettingsTest, TooLargeForThirtyTwoBitsIsRefusedInEveryIntegerFieldWithoutOtherEffect) {
  Load1000();
  for (TExitEdit* edit : {form->EditSampleSize, form->EditSim, form->EditNrpLow, form->EditNrpUpp}) {
    SCOPED_TRACE(edit->accessibleName().toStdString());
    const QString before = edit->text();
    // A snapshot of the settings as one text, so a side effect on a different setting shows up as
    // well.
    const std::string settings = Settings();
    Enter(edit, QStringLiteral("3000000000"));
    ExpectRefused(edit, QStringLiteral("3000000000"));
    EXPECT_EQ(Settings(), settings);
    Enter(edit, before);  // back to a valid text before the next field
    // Also shows that the text the field held before is itself accepted and clears the refusal.
    ExpectAccepted(edit, before);
  }
}

// The limit of 1000 is fixed here and does not come from the population, so the same cases must
// hold before and after a load.
TEST_F(MainFormSettingsTest, NumberOfSimulationsFromOneToThousandWithOrWithoutAPopulation) {
  for (const bool loaded : {false, true}) {
    SCOPED_TRACE(loaded ? "loaded" : "not loaded");
    // The unloaded turn has to come first: both turns use the same window, and the loaded
    // population stays.
    if (loaded) Load1000();
    const TIntegerCase cases[] = {{"1", true, 1}, {"1000", true, 1000}, {"0", false, 0}, {"1001", false, 0}};
    for (const TIntegerCase& c : cases) {
      SCOPED_TRACE(c.typed);
      Enter(form->EditSim, QStringLiteral("500"));
      // The known value 500 makes a refused case visible as no change, whatever the case before it
      // stored.
      ASSERT_EQ(CoreState.SIM, 500);
      Enter(form->EditSim, QString::fromUtf8(c.typed));
      if (c.accepted) {
        ExpectAccepted(form->EditSim, QString::fromUtf8(c.typed));
        EXPECT_EQ(CoreState.SIM, c.stored);
      } else {
        ExpectRefused(form->EditSim, QString::fromUtf8(c.typed));
        EXPECT_EQ(CoreState.SIM, 500);
      }
    }
  }
}

// The field holds the percentage that responds, the setting the probability of not responding: 0
// becomes 1.0 and 100 becomes 0.0. No population is loaded, so these fields work without one.
TEST_F(MainFormSettingsTest, ResponsePercentagesBecomeNonResponseProbabilitiesInSinglePrecision) {
  struct TCase {
    const char* typed;
    bool accepted;
    double stored;
  };
  // The long decimals are single precision results widened to double, and the comparison is exact.
  // For 5 the result is 1 - 0.05 in single precision, 0.949999988079071.
  const TCase cases[] = {
      {"0", true, 1.0},      {"100", true, 0.0},       {"95", true, 0.050000011920928955},
      {"5", true, 0.949999988079071},
      {"101", false, 0},     {"-1", false, 0},         {"50%", false, 0},
      {"12.5", false, 0},
      // The percentage stays a whole number: a decimal comma is refused too.
      {"20,5", false, 0},    {"100,0", false, 0},
  };
  for (TExitEdit* edit : {form->EditNrpLow, form->EditNrpUpp}) {
    // Bound to the setting that belongs to the field under test, so one loop serves both fields.
    double& field = edit == form->EditNrpLow ? CoreState.NR1 : CoreState.NR2;
    for (const TCase& c : cases) {
      SCOPED_TRACE(edit->accessibleName().toStdString() + ": " + c.typed);
      Enter(edit, QStringLiteral("50"));
      // 50 gives 0.5, which is exact in both precisions, so it can serve as the known value.
      ASSERT_EQ(field, 0.5);
      Enter(edit, QString::fromUtf8(c.typed));
      if (c.accepted) {
        ExpectAccepted(edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(field, c.stored);
      } else {
        ExpectRefused(edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(field, 0.5);
      }
    }
    Enter(edit, QStringLiteral("50"));  // valid again before the other field is used
  }
  // The float quotient, widened: not the 0.05 a load sets.
  Enter(form->EditNrpLow, QStringLiteral("95"));
  // Traced for 95: 95 / 100 in single precision is 0.949999988079071, and 1 minus that is
  // 0.050000011920928955. Doing the sum in double would give another value.
  EXPECT_EQ(CoreState.NR1, static_cast<double>(1.0f - 95.0f / 100.0f));
  // Guards the difference itself; if the calculation moved to double precision the stored value
  // would come close to 0.05 and the exact case above would fail too.
  EXPECT_NE(CoreState.NR1, 0.05);
}

// Both bounds share one table. The target is no percentage, so a number is stored as typed,
// without scaling.
TEST_F(MainFormSettingsTest, BoundsAreDecimalsWithAPointOrACommaAndFollowTheTargetsUnit) {
  Load1000();  // target variable 1, Leeftijd, not a percentage
  struct TCase {
    const char* typed;
    bool accepted;
    double stored;
  };
  // One point or one comma may separate the decimals; both together, or a second comma, are
  // refused, so thousands separators do not pass. An exponent is allowed: -0,25e1 is -2.5. The
  // last row is an accepted one, which leaves the field free of a refusal when the loop turns to
  // the other bound.
  const TCase cases[] = {
      // Too small for a double: the nearest one, 0 or a subnormal; too large stays refused.
      {"1e-400", true, 0}, {"-1e-400", true, -0.0}, {"1e-320", true, 1e-320}, {"1e400", false, 0},
      {"-1e400", false, 0},
      {"2,5", true, 2.5}, {"20,5", true, 20.5}, {"-0,25e1", true, -2.5}, {"1,000.5", false, 0},
      {"1.000,5", false, 0}, {"2,5,0", false, 0}, {"", false, 0},   {"abc", false, 0}, {"2.5", true, 2.5},  {"-3", true, -3},
      {"+4", true, 4},   {"1e2", true, 100}, {"45", true, 45}, {"  7", true, 7},
  };
  for (TExitEdit* edit : {form->EditLowBound, form->EditUppBound}) {
    // The setting written by the field under test; 33 is the known value that a refusal must leave
    // in place.
    double& bound = edit == form->EditLowBound ? CoreState.LBOUND : CoreState.UBOUND;
    for (const TCase& c : cases) {
      SCOPED_TRACE(edit->accessibleName().toStdString() + ": " + c.typed);
      Enter(edit, QStringLiteral("33"));
      ASSERT_EQ(bound, 33);
      Enter(edit, QString::fromUtf8(c.typed));
      if (c.accepted) {
        ExpectAccepted(edit, QString::fromUtf8(c.typed));
        // An exact comparison, which also holds for the subnormal 1e-320. It does not tell -0.0
        // from 0, because the two compare equal.
        EXPECT_EQ(bound, c.stored);
      } else {
        ExpectRefused(edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(bound, 33);
      }
    }
  }
  // Neither bound is compared with the other.
  Enter(form->EditLowBound, QStringLiteral("90"));
  // The lower bound is 90 at this point, so 20 lies below it and is still accepted.
  Enter(form->EditUppBound, QStringLiteral("20"));
  EXPECT_EQ(CoreState.LBOUND, 90);
  EXPECT_EQ(CoreState.UBOUND, 20);
}

// For a percentage target the user types a percentage and the setting holds the fraction: 45 stays
// on the screen and 0.45 is stored.
TEST_F(MainFormSettingsTest, BoundForAPercentageTargetIsStoredAsAFraction) {
  Load1000();
  form->VarList->setFocus();
  QTest::keyClick(form->VarList, Qt::Key_Down);  // Stemgedrag, a percentage variable
  Settle();
  // Stops the test if the key did not reach the second variable, since the values below make sense
  // for a percentage only.
  ASSERT_EQ(CoreState.TRGVAR, 2);
  Enter(form->EditLowBound, QStringLiteral("45"));
  EXPECT_EQ(form->EditLowBound->text(), QStringLiteral("45"));
  EXPECT_EQ(CoreState.LBOUND, 0.45);
  Enter(form->EditUppBound, QStringLiteral("80"));
  // 80 / 100 gives the double nearest to 0.8, so the exact comparison holds.
  EXPECT_EQ(CoreState.UBOUND, 0.8);
}

// With no target variable there is no unit, and a valid bound is stored as 0 while its text stays.
// The sample size behaves differently and loses its text. The spelling is still checked: 2;5 is
// refused.
TEST_F(MainFormSettingsTest, BoundBeforeALoadIsStoredAsZeroAndKeepsItsText) {
  Enter(form->EditLowBound, QStringLiteral("12.5"));
  ExpectAccepted(form->EditLowBound, QStringLiteral("12.5"));
  EXPECT_EQ(CoreState.LBOUND, 0.0);
  Enter(form->EditUppBound, QStringLiteral("12.5"));
  EXPECT_EQ(CoreState.UBOUND, 0.0);
  Enter(form->EditUppBound, QStringLiteral("2,5"));
  ExpectAccepted(form->EditUppBound, QStringLiteral("2,5"));
  Enter(form->EditUppBound, QStringLiteral("2;5"));
  ExpectRefused(form->EditUppBound, QStringLiteral("2;5"));
}

// Choosing a target replaces typed bounds with those of the new variable, in the text and in the
// settings together.
TEST_F(MainFormSettingsTest, PickingATargetVariableRewritesBothBounds) {
  Load1000();
  Enter(form->EditLowBound, QStringLiteral("30"));
  Enter(form->EditUppBound, QStringLiteral("60"));
  // Makes sure the typed bound was really in force, so that the change below can only come from
  // the choice in the list.
  ASSERT_EQ(CoreState.LBOUND, 30);

  form->VarList->setFocus();
  QTest::keyClick(form->VarList, Qt::Key_Down);  // Stemgedrag |D
  Settle();
  EXPECT_EQ(CoreState.TRGVAR, 2);
  // For a percentage variable the text is a hundred times the setting: 100.0 on the screen is 1.0
  // in UBOUND.
  EXPECT_EQ(form->EditLowBound->text(), QStringLiteral("0.0"));
  EXPECT_EQ(form->EditUppBound->text(), QStringLiteral("100.0"));
  EXPECT_EQ(CoreState.LBOUND, 0.0);
  EXPECT_EQ(CoreState.UBOUND, 1.0);

  QTest::keyClick(form->VarList, Qt::Key_Down);  // Inkomen
  Settle();
  EXPECT_EQ(CoreState.TRGVAR, 3);
  // Inkomen is no percentage, so text and setting hold the same number.
  EXPECT_EQ(form->EditLowBound->text(), QStringLiteral("1000.0"));
  EXPECT_EQ(form->EditUppBound->text(), QStringLiteral("3497.5"));
  EXPECT_EQ(CoreState.LBOUND, 1000.0);
  EXPECT_EQ(CoreState.UBOUND, 3497.5);
  // The other lists keep their own choice.
  EXPECT_EQ(CoreState.NRPVAR, 1);
  EXPECT_EQ(CoreState.AUXVAR, 1);
}

// "Ontwerp en schatter": the keyboard picks a design and an estimator; a
// size with zeros and a ratio auxiliary with zeros are refused beside their
// list, which goes back to the choice in force; post-stratification and
// "Voer weging uit" show one setting.
TEST_F(MainFormSettingsTest, DesignAndEstimatorListsChooseAndRefuse) {
  // The positions used below follow from the load: in the design list 0 is equal chances, 1
  // Leeftijd and 2 Stemgedrag; in the estimator list 0 is direct, 1 post-stratification, 2 the
  // ratio with Leeftijd and 3 the ratio with Stemgedrag.
  Load1000();
  ASSERT_EQ(form->DesignList->count(), 4);
  ASSERT_EQ(form->EstimatorList->count(), 8);
  EXPECT_EQ(form->DesignList->currentText(), QStringLiteral("Gelijke kansen"));
  EXPECT_EQ(form->EstimatorList->currentText(), QStringLiteral("Direct"));
  form->DesignList->setFocus();
  QTest::keyClick(form->DesignList, Qt::Key_Down);  // Kansen naar Leeftijd
  Settle();
  EXPECT_EQ(CoreState.DESIGN, UNEQUAL);
  EXPECT_EQ(CoreState.SIZEVAR, 1);
  // A list without a refusal has a null pointer here, not a hidden label.
  EXPECT_EQ(form->ListRefusal(form->DesignList), nullptr);
  QTest::keyClick(form->DesignList, Qt::Key_Down);  // Kansen naar Stemgedrag: zeros
  Settle();
  // The refused choice must leave no trace in the settings, and the list must return from position
  // 2 to position 1.
  EXPECT_EQ(CoreState.SIZEVAR, 1);
  EXPECT_EQ(form->DesignList->currentIndex(), 1);
  // An assertion, because the next line uses the pointer.
  ASSERT_NE(form->ListRefusal(form->DesignList), nullptr);
  EXPECT_TRUE(form->ListRefusal(form->DesignList)->isVisible());
  EXPECT_TRUE(Description(form->DesignList).contains(QStringLiteral("persoon 1 heeft de waarde 0.000")))
      << Description(form->DesignList).toStdString();
  // One key is enough to reach position 0 because the refusal put the list back on 1; from 2 it
  // would stop at Leeftijd.
  QTest::keyClick(form->DesignList, Qt::Key_Up);  // Gelijke kansen
  Settle();
  EXPECT_EQ(CoreState.DESIGN, EQUAL);
  EXPECT_EQ(form->ListRefusal(form->DesignList), nullptr);
  EXPECT_EQ(Description(form->DesignList), QString());

  form->EstimatorList->setFocus();
  QTest::keyClick(form->EstimatorList, Qt::Key_Down);  // Poststratificatie
  Settle();
  // One choice in the list changes three things together: the flag, the estimator and the radio
  // button.
  EXPECT_TRUE(CoreState.WEIGHTING);
  EXPECT_EQ(CoreState.ESTIMATOR, STRAT);
  EXPECT_TRUE(form->YesButton2->isChecked());
  QTest::keyClick(form->EstimatorList, Qt::Key_Down);  // Ratio: Leeftijd
  Settle();
  // Leaving post-stratification for the ratio must also switch weighting off and move the radio
  // button to "Nee".
  EXPECT_FALSE(CoreState.WEIGHTING);
  EXPECT_EQ(CoreState.ESTIMATOR, RATIO);
  EXPECT_EQ(CoreState.HLPVAR, 1);
  EXPECT_TRUE(form->NoButton2->isChecked());
  QTest::keyClick(form->EstimatorList, Qt::Key_Down);  // Ratio: Stemgedrag: zeros
  Settle();
  // As with the design list, the refused variable is not stored and position 2, the ratio with
  // Leeftijd, comes back.
  EXPECT_EQ(CoreState.HLPVAR, 1);
  EXPECT_EQ(form->EstimatorList->currentIndex(), 2);
  ASSERT_NE(form->ListRefusal(form->EstimatorList), nullptr);
  EXPECT_TRUE(Description(form->EstimatorList).startsWith(QStringLiteral("De ratioschatter met de hulpvariabele")));
  // "Ja" under "Voer weging uit" is post-stratification in the list.
  QTest::mouseClick(form->YesButton2, Qt::LeftButton);
  Settle();
  EXPECT_EQ(CoreState.ESTIMATOR, STRAT);
  EXPECT_EQ(form->EstimatorList->currentText(), QStringLiteral("Poststratificatie"));
  QTest::mouseClick(form->NoButton2, Qt::LeftButton);
  Settle();
  // "Nee" leads to the direct estimator, not back to the ratio that was chosen before "Ja".
  EXPECT_EQ(CoreState.ESTIMATOR, DIRECT);
  EXPECT_EQ(form->EstimatorList->currentText(), QStringLiteral("Direct"));
}

// The lists start at variable 1, so two keys give 3 and one key gives 2. The target and its lower
// bound of 18.0 stay as the load left them, because these two lists do not touch the bounds.
TEST_F(MainFormSettingsTest, NonResponseAndWeightingVariablesFollowTheirLists) {
  Load1000();
  form->NrpList->setFocus();
  QTest::keyClick(form->NrpList, Qt::Key_Down);
  QTest::keyClick(form->NrpList, Qt::Key_Down);
  form->AuxList->setFocus();
  QTest::keyClick(form->AuxList, Qt::Key_Down);
  Settle();
  EXPECT_EQ(CoreState.NRPVAR, 3);
  EXPECT_EQ(CoreState.AUXVAR, 2);
  EXPECT_EQ(CoreState.TRGVAR, 1);
  EXPECT_EQ(form->EditLowBound->text(), QStringLiteral("18.0"));
}

// An editable combo box in Qt by default adds the typed text as a new item on Return. The count of
// 0 checks that this does not happen, and the unchanged 0 in the lower bound that no target was
// taken.
TEST_F(MainFormSettingsTest, TypingIntoAListBeforeALoadChangesNoSetting) {
  for (QComboBox* list : {form->VarList, form->NrpList, form->AuxList}) {
    QTest::mouseClick(list, Qt::LeftButton);
    QTest::keyClicks(list, QStringLiteral("Leeftijd"));
    QTest::keyClick(list, Qt::Key_Return);
    QTest::keyClick(list, Qt::Key_Down);
    Settle();
    EXPECT_EQ(list->count(), 0);
  }
  EXPECT_EQ(CoreState.TRGVAR, 0);
  EXPECT_EQ(CoreState.NRPVAR, 0);
  EXPECT_EQ(CoreState.AUXVAR, 0);
  EXPECT_EQ(form->EditLowBound->text(), QStringLiteral("0"));
}

// In Qt the button that loses the choice and the one that gains it both report a change, so the
// factor must end at the new one whichever report comes last.
TEST_F(MainFormSettingsTest, CompressionEndsEqualToTheSelectedButton) {
  struct TStep {
    QRadioButton* button;
    int factor;
  };
  // The order moves up and down the group, with jumps over a button, and reaches 8, 4 and 2 more
  // than once from different neighbours.
  for (const TStep& step : {TStep{form->C4Button, 4}, TStep{form->C1Button, 1}, TStep{form->C8Button, 8},
                            TStep{form->C2Button, 2}, TStep{form->C8Button, 8}, TStep{form->C4Button, 4},
                            TStep{form->C2Button, 2}}) {
    QTest::mouseClick(step.button, Qt::LeftButton);
    Settle();
    EXPECT_TRUE(step.button->isChecked());
    EXPECT_EQ(CoreState.COMPRESSION, step.factor);
  }
  // With the arrow keys, as a keyboard user moves through the group.
  form->C1Button->setFocus();
  // The loop above ended on C2Button. The click makes C1Button the checked one, so the arrow keys
  // start from 1.
  QTest::mouseClick(form->C1Button, Qt::LeftButton);
  const int factors[] = {2, 4, 8};
  for (int factor : factors) {
    // An arrow key moves the focus together with the choice, so the next key goes to whichever
    // button has the focus by then.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    Settle();
    EXPECT_EQ(CoreState.COMPRESSION, factor);
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
  Settle();
  EXPECT_TRUE(form->C4Button->isChecked());
  EXPECT_EQ(CoreState.COMPRESSION, 4);
}

// Switches the three flags on and off again, which shows that both buttons of a pair write the
// setting.
TEST_F(MainFormSettingsTest, RadioButtonsSetTheirFlags) {
  QTest::mouseClick(form->YesButton, Qt::LeftButton);
  EXPECT_TRUE(CoreState.NONRESP);
  QTest::mouseClick(form->NoButton, Qt::LeftButton);
  EXPECT_FALSE(CoreState.NONRESP);
  QTest::mouseClick(form->YesButton2, Qt::LeftButton);
  EXPECT_TRUE(CoreState.WEIGHTING);
  QTest::mouseClick(form->NoButton2, Qt::LeftButton);
  EXPECT_FALSE(CoreState.WEIGHTING);
  QTest::mouseClick(form->IntButton, Qt::LeftButton);
  EXPECT_TRUE(CoreState.INTERVAL);
  QTest::mouseClick(form->EstButton, Qt::LeftButton);
  EXPECT_FALSE(CoreState.INTERVAL);
}

// A click on a button first takes the focus from the field, and that is when the value is read.
// The window the button opens must already find 250.
TEST_F(MainFormSettingsTest, LeavingAFieldForAButtonStoresTheValueBeforeTheButtonActs) {
  Load1000();
  Enter(form->EditSim, QStringLiteral("800"));  // focus now on the next control
  QTest::mouseClick(form->EditSampleSize, Qt::LeftButton);
  form->EditSampleSize->selectAll();
  QTest::keyClicks(form->EditSampleSize, QStringLiteral("250"));
  int sampleSizeSeen = 0;
  // The setting is read while the opened window is still up. A check after it closed could not
  // tell whether the value was stored before or after the start.
  QWidget* opened = WhileModal([&] { QTest::mouseClick(form->SimulationButton, Qt::LeftButton); },
                               [&](QWidget*) { sampleSizeSeen = CoreState.MM; });
  EXPECT_NE(opened, nullptr);
  EXPECT_EQ(sampleSizeSeen, 250);
}

// "Start simulatie" clicked while a field holds refused text starts nothing:
// a run never uses a value the screen does not show. The field has the focus
// again afterwards.
TEST_F(MainFormSettingsTest, StartClickedWithARefusedFieldStartsNothing) {
  // 5000 is more than the 1000 records, so the field refuses it when the click takes the focus
  // away.
  Load1000();
  QTest::mouseClick(form->EditSampleSize, Qt::LeftButton);
  form->EditSampleSize->selectAll();
  QTest::keyClicks(form->EditSampleSize, QStringLiteral("5000"));
  // A null result means that no window opened during the click.
  QWidget* opened = WhileModal([&] { QTest::mouseClick(form->SimulationButton, Qt::LeftButton); });
  EXPECT_EQ(opened, nullptr);
  // Still the sample size set by the load, not the refused text.
  EXPECT_EQ(CoreState.MM, 100);
  Settle();
  // Asks the form for its own focus control, which it remembers even when its window is not the
  // active one.
  EXPECT_EQ(form->focusWidget(), form->EditSampleSize);
  EXPECT_EQ(form->EditSampleSize->text(), QStringLiteral("5000"));
}

// A refused field takes the focus back from another field without that
// field's text being read or refused in turn.
TEST_F(MainFormSettingsTest, ARefusedFieldTakesTheFocusBackFromAnotherField) {
  // No population is needed, since the number of simulations has the same limits without one.
  QTest::mouseClick(form->EditSim, Qt::LeftButton);
  form->EditSim->selectAll();
  QTest::keyClicks(form->EditSim, QStringLiteral("0"));
  // Puts unreadable text in the second field without visiting it. If that field were read when the
  // focus is taken back, it would refuse the text and gain a description.
  form->EditNrpLow->setText(QStringLiteral("not a number"));
  QTest::mouseClick(form->EditNrpLow, Qt::LeftButton);
  Settle();
  (void)QTest::qWaitFor([&] { return QApplication::focusWidget() == form->EditSim; }, kWaitBoundMs);
  // The wait before this is bounded and its result is dropped, because this line reports the
  // failure if the focus did not return.
  EXPECT_EQ(QApplication::focusWidget(), form->EditSim);
  EXPECT_EQ(Description(form->EditNrpLow), QString());
  // The start value: the refused 0 was not stored.
  EXPECT_EQ(CoreState.SIM, 1000);
  // Corrected, the value is taken and the announcement goes.
  Enter(form->EditSim, QStringLiteral("20"));
  ExpectAccepted(form->EditSim, QStringLiteral("20"));
  EXPECT_EQ(CoreState.SIM, 20);
}

}  // namespace
