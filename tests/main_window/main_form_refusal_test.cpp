// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A refused value is seen at once: its refusal stands beside the field (and
// is what a screen reader hears) until the value is corrected, and Escape
// puts back the value the field last accepted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "core/core_state.h"
#include "main_window/main_form.h"
#include "tests/main_window/main_window_support.h"

namespace {

class MainFormRefusalTest : public testing::Test, public TMainWindowFixture {
 protected:
  void Load1000() { LoadText("peiling.pop", PopulationText1000()); }
  static QString Description(QWidget* control) {
    return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Description);
  }
  // The refusal shown beside `edit`: visible, inside the window, close under
  // or over the field without hiding it. Its text, or nothing.
  std::optional<QString> ShownRefusal(TExitEdit* edit) {
    QLabel* balloon = edit->RefusalBalloon();
    if (balloon == nullptr || !balloon->isVisible()) return std::nullopt;
    const QRect field(edit->mapTo(form, QPoint(0, 0)), edit->size());
    const QRect shown = balloon->geometry();
    EXPECT_TRUE(form->rect().contains(shown));
    EXPECT_FALSE(shown.intersects(field));
    EXPECT_LE(std::min(std::abs(shown.top() - field.bottom()), std::abs(field.top() - shown.bottom())), 8);
    EXPECT_LE(balloon->heightForWidth(shown.width()), shown.height());  // no line cut off
    return balloon->text();
  }
};

// Every value as the settings form gives it: the value the field held, the
// setting it wrote.
std::string FieldSetting(TExitEdit* TMainForm::*field) {
  const TCoreState& s = CoreState;
  if (field == &TMainForm::EditSampleSize) return std::to_string(s.MM);
  if (field == &TMainForm::EditSim) return std::to_string(s.SIM);
  if (field == &TMainForm::EditNrpLow) return std::to_string(s.NR1);
  if (field == &TMainForm::EditNrpUpp) return std::to_string(s.NR2);
  if (field == &TMainForm::EditLowBound) return std::to_string(s.LBOUND);
  return std::to_string(s.UBOUND);
}

struct TRefusalCase {
  const char* name;
  TExitEdit* TMainForm::*field;
  const char* typed;
  const char* refusal;
};

const TRefusalCase kRefusals[] = {
    {"SampleSizeThousandsPoint", &TMainForm::EditSampleSize, "1.000",
     "Ongeldige waarde: een geheel getal van 2 tot en met 1000; gebruik geen punt voor duizendtallen"},
    {"SimulationsTooMany", &TMainForm::EditSim, "2000", "Ongeldige waarde: een geheel getal van 1 tot en met 1000"},
    {"ResponseDecimalComma", &TMainForm::EditNrpLow, "90,5",
     "Ongeldige waarde: een geheel getal van 0 tot en met 100; een geheel getal heeft geen decimalen: gebruik geen "
     "komma"},
    {"HighResponseAtTheWindowsFoot", &TMainForm::EditNrpUpp, "-1",
     "Ongeldige waarde: een geheel getal van 0 tot en met 100"},
    {"UpperBoundLetters", &TMainForm::EditUppBound, "abc",
     "Ongeldige waarde: een getal met een punt of een komma als decimaalteken"},
};

class RefusalShownTest : public MainFormRefusalTest, public testing::WithParamInterface<TRefusalCase> {};

TEST_P(RefusalShownTest, BesideTheFieldAtOnceAndEscapeRestores) {
  const TRefusalCase& c = GetParam();
  Load1000();
  TExitEdit* edit = form->*c.field;
  const QString accepted = edit->text();
  const std::string setting = FieldSetting(c.field);
  EXPECT_EQ(ShownRefusal(edit), std::nullopt);

  // Refused as the field is left: shown at once, no "Start simulatie" needed.
  ASSERT_TRUE(Enter(edit, QString::fromUtf8(c.typed)));
  EXPECT_EQ(ShownRefusal(edit), QString::fromUtf8(c.refusal));
  EXPECT_EQ(Description(edit), QString::fromUtf8(c.refusal));
  EXPECT_EQ(FieldSetting(c.field), setting);

  // It stays while the student types on in the field.
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
  EXPECT_EQ(ShownRefusal(edit), QString::fromUtf8(c.refusal));

  // Escape: the accepted value back, the refusal gone, the focus still here.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  Settle();
  EXPECT_EQ(edit->text(), accepted);
  EXPECT_EQ(ShownRefusal(edit), std::nullopt);
  EXPECT_EQ(Description(edit), QString());
  EXPECT_EQ(QApplication::focusWidget(), edit);
  EXPECT_EQ(FieldSetting(c.field), setting);
  // Leaving it now is no refusal.
  QTest::keyClick(edit, Qt::Key_Tab);
  Settle();
  EXPECT_NE(QApplication::focusWidget(), edit);
  EXPECT_EQ(ShownRefusal(edit), std::nullopt);
  EXPECT_EQ(FieldSetting(c.field), setting);
}

INSTANTIATE_TEST_SUITE_P(Fields, RefusalShownTest, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<TRefusalCase>& info) { return info.param.name; });

// Corrected, the refusal goes; a field that refused nothing ignores Escape.
TEST_F(MainFormRefusalTest, ACorrectedValueClearsTheRefusalAndEscapeElsewhereDoesNothing) {
  Load1000();
  ASSERT_TRUE(Enter(form->EditSim, QStringLiteral("1.000")));
  ASSERT_TRUE(ShownRefusal(form->EditSim).has_value());
  EXPECT_FALSE(Enter(form->EditSim, QStringLiteral("250")));
  EXPECT_EQ(ShownRefusal(form->EditSim), std::nullopt);
  EXPECT_EQ(Description(form->EditSim), QString());
  EXPECT_EQ(CoreState.SIM, 250);

  QTest::mouseClick(form->EditSampleSize, Qt::LeftButton);
  Settle();
  form->EditSampleSize->selectAll();
  QTest::keyClicks(form->EditSampleSize, QStringLiteral("30"));
  QTest::keyClick(form->EditSampleSize, Qt::Key_Escape);
  EXPECT_EQ(form->EditSampleSize->text(), QStringLiteral("30"));
  QTest::keyClick(form->EditSampleSize, Qt::Key_Tab);
  Settle();
  EXPECT_EQ(CoreState.MM, 30);
}

// "Start simulatie" with text set in a field without leaving it (as assistive
// technology does): the refusal is shown beside the field as well.
TEST_F(MainFormRefusalTest, ARefusalFoundAtTheStartIsShownToo) {
  Load1000();
  form->ExitButton->setFocus();
  Settle();
  form->EditNrpUpp->setText(QStringLiteral("12.5"));
  QTest::mouseClick(form->SimulationButton, Qt::LeftButton);
  Settle();
  EXPECT_EQ(QApplication::focusWidget(), form->EditNrpUpp);
  EXPECT_EQ(ShownRefusal(form->EditNrpUpp),
            QStringLiteral("Ongeldige waarde: een geheel getal van 0 tot en met 100; een geheel getal heeft geen "
                           "decimalen"));
  QTest::keyClick(form->EditNrpUpp, Qt::Key_Escape);
  EXPECT_EQ(form->EditNrpUpp->text(), QStringLiteral("5"));
  EXPECT_EQ(ShownRefusal(form->EditNrpUpp), std::nullopt);
}

}  // namespace
