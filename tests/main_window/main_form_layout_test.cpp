// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window as it looks before anything is done: the place, size,
// caption and font of every control, the colours, the tab order and the
// names a screen reader hears.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "core/core_state.h"
#include "main_window/main_form.h"
#include "tests/main_window/main_window_support.h"
#include "widgets/look.h"

namespace {

// Compares the main window with fixed expectations: a table of places, captions and fonts, sampled
// pixels, start settings, radio groups, the tab order and accessible names. One test walks the
// rows of ControlRows, with Caption and ExpectPlaced absorbing the differences between kinds of
// control; the others read the fixture's form and the global CoreState directly. The expected
// values hold for a window that is shown, has the focus on ExitButton and has no population
// loaded, so a step that loads data or moves the focus first would break them. Two tests act on
// the window themselves, one with mouse clicks and one with the Tab key.
class MainFormLayoutTest : public testing::Test, public TMainWindowFixture {};

// One expected control. It holds functions instead of pointers because the table is static and
// outlives a single test, while the form belongs to the fixture; the form is passed in when the
// row is checked.
struct TControlRow {
  // Shown in the failure trace; the control itself is found through the function below.
  const char* name;
  std::function<QWidget*(TMainForm*)> control;
  std::function<QWidget*(TMainForm*)> parent;
  // Relative to the parent, as QWidget::geometry gives it: Label1 at 10, 5 in Panel1 at 24, 24
  // stands at 34, 29 in the window.
  QRect geometry;
  QString caption;  // empty: not checked
  // Compared with QFont::pixelSize, which is -1 for a font set in points, so a control given a
  // point size fails its row.
  int fontPixels;
  bool bold;
};

// Fills the first two fields of a row, name and control, from one member name, so the trace cannot
// name a different control than the one checked. It has to be a macro because the same word is
// used as a string and as a member.
#define CONTROL(field) #field, [](TMainForm* f) -> QWidget* { return f->field; }
// The accessor alone, for the parent field of a row.
#define PARENT(field) [](TMainForm* f) -> QWidget* { return f->field; }
// The parent of controls that lie directly on the form; it takes no argument.
#define WINDOW [](TMainForm* f) -> QWidget* { return f; }

// The planned layout, built at the first call and shared afterwards. A control without a row goes
// unnoticed by the table test, so a new control needs a row here. Captions are compared exactly,
// including the trailing space of Label2, and those of PopLab1 to PopLab3 are the texts shown
// before a load.
const std::vector<TControlRow>& ControlRows() {
  static const std::vector<TControlRow> rows = {
      {CONTROL(Panel1), WINDOW, {24, 24, 192, 120}, {}, 12, false},
      {CONTROL(Panel2), WINDOW, {24, 168, 192, 144}, {}, 12, false},
      {CONTROL(Panel3), WINDOW, {240, 24, 192, 288}, {}, 12, false},
      {CONTROL(Panel4), WINDOW, {240, 336, 192, 144}, {}, 12, false},
      {CONTROL(Panel5), WINDOW, {456, 24, 192, 288}, {}, 12, false},
      {CONTROL(PopulationButton), WINDOW, {535, 366, 116, 25}, "Lees populatie", 13, false},
      {CONTROL(VariableButton), WINDOW, {535, 396, 116, 25}, "Toon variabele", 13, false},
      {CONTROL(SimulationButton), WINDOW, {535, 426, 115, 25}, "Start simulatie", 12, false},
      {CONTROL(ExitButton), WINDOW, {535, 455, 115, 25}, "Stop", 13, false},
      {CONTROL(AboutButton), WINDOW, {24, 426, 116, 25}, "Over Kavrund", 12, false},
      {CONTROL(ManualButton), WINDOW, {24, 455, 116, 25}, "Handleiding", 12, false},

      {CONTROL(Label1), PARENT(Panel1), {10, 5, 61, 16}, "Populatie", 13, true},
      {CONTROL(Shape1), PARENT(Panel1), {0, 25, 192, 1}, {}, 12, false},
      {CONTROL(PopLab1), PARENT(Panel1), {10, 31, 170, 35}, "-", 13, false},
      {CONTROL(Label2), PARENT(Panel1), {10, 72, 106, 16}, "Aantal variabelen: ", 13, false},
      {CONTROL(PopLab2), PARENT(Panel1), {132, 72, 7, 16}, "0", 13, false},
      {CONTROL(Label3), PARENT(Panel1), {10, 90, 98, 16}, "Aantal personen:", 13, false},
      {CONTROL(PopLab3), PARENT(Panel1), {132, 90, 7, 16}, "0", 13, false},

      {CONTROL(Label4), PARENT(Panel2), {10, 5, 69, 16}, "Steekproef", 13, true},
      {CONTROL(Shape2), PARENT(Panel2), {0, 25, 192, 1}, {}, 12, false},
      {CONTROL(PopLab6), PARENT(Panel2), {10, 31, 119, 16}, "Omvang steekproef:", 13, false},
      {CONTROL(EditSampleSize), PARENT(Panel2), {64, 52, 110, 24}, {}, 13, false},
      {CONTROL(Label5), PARENT(Panel2), {10, 84, 80, 16}, "Doelvariabele:", 13, false},
      {CONTROL(VarList), PARENT(Panel2), {64, 105, 110, 24}, {}, 13, false},

      {CONTROL(Label6), PARENT(Panel3), {10, 5, 78, 16}, "Non-respons", 13, true},
      {CONTROL(Shape3), PARENT(Panel3), {0, 25, 192, 1}, {}, 12, false},
      {CONTROL(Label7), PARENT(Panel3), {10, 30, 132, 16}, "Genereer non-respons:", 13, false},
      {CONTROL(YesButton), PARENT(Panel3), {66, 54, 33, 20}, "Ja", 13, false},
      {CONTROL(NoButton), PARENT(Panel3), {138, 54, 43, 20}, "Nee", 13, false},
      {CONTROL(Label8), PARENT(Panel3), {10, 84, 131, 16}, "Non-respons variabele:", 13, false},
      {CONTROL(NrpList), PARENT(Panel3), {66, 108, 110, 24}, {}, 13, false},
      {CONTROL(PopLab7), PARENT(Panel3), {10, 144, 142, 16}, "Responspercentage voor", 13, false},
      {CONTROL(PopLab8), PARENT(Panel3), {10, 157, 91, 16}, "laagste waarde:", 13, false},
      {CONTROL(EditNrpLow), PARENT(Panel3), {66, 180, 110, 24}, {}, 13, false},
      {CONTROL(PopLab9), PARENT(Panel3), {10, 216, 142, 16}, "Responspercentage voor", 13, false},
      {CONTROL(PopLab10), PARENT(Panel3), {10, 229, 95, 16}, "hoogste waarde:", 13, false},
      {CONTROL(EditNrpUpp), PARENT(Panel3), {66, 252, 110, 24}, {}, 13, false},

      {CONTROL(Label9), PARENT(Panel4), {10, 5, 45, 16}, "Wegen", 13, true},
      {CONTROL(Shape5), PARENT(Panel4), {0, 25, 192, 1}, {}, 12, false},
      {CONTROL(Label10), PARENT(Panel4), {10, 36, 92, 16}, "Voer weging uit:", 13, false},
      {CONTROL(YesButton2), PARENT(Panel4), {66, 54, 33, 20}, "Ja", 13, false},
      {CONTROL(NoButton2), PARENT(Panel4), {138, 54, 43, 20}, "Nee", 13, false},
      {CONTROL(Label11), PARENT(Panel4), {10, 84, 84, 16}, "Weegvariabele", 13, false},
      {CONTROL(AuxList), PARENT(Panel4), {66, 108, 110, 24}, {}, 13, false},

      {CONTROL(Label12), PARENT(Panel5), {10, 5, 61, 16}, "Simulatie", 13, true},
      {CONTROL(Shape4), PARENT(Panel5), {0, 25, 192, 1}, {}, 12, false},
      {CONTROL(Label13), PARENT(Panel5), {10, 31, 104, 16}, "Aantal simulaties:", 13, false},
      {CONTROL(EditSim), PARENT(Panel5), {66, 54, 110, 24}, {}, 13, false},
      {CONTROL(Panel6), PARENT(Panel5), {10, 85, 174, 25}, {}, 12, false},
      {CONTROL(EstButton), PARENT(Panel6), {2, 5, 85, 19}, "Schattingen", 12, false},
      {CONTROL(IntButton), PARENT(Panel6), {92, 5, 76, 19}, "Intervallen", 12, false},
      {CONTROL(PopLab11), PARENT(Panel5), {12, 120, 141, 16}, "Ondergrens van de X-as:", 13, false},
      {CONTROL(EditLowBound), PARENT(Panel5), {68, 144, 110, 24}, {}, 13, false},
      {CONTROL(PopLab13), PARENT(Panel5), {12, 180, 141, 16}, "Bovengrens van de X-as:", 13, false},
      {CONTROL(EditUppBound), PARENT(Panel5), {68, 204, 110, 24}, {}, 13, false},
      {CONTROL(PopLab14), PARENT(Panel5), {10, 240, 157, 16}, "Verticale compressiefactor:", 13, false},
      {CONTROL(C1Button), PARENT(Panel5), {16, 258, 27, 19}, "1", 12, false},
      {CONTROL(C2Button), PARENT(Panel5), {60, 258, 27, 19}, "2", 12, false},
      {CONTROL(C4Button), PARENT(Panel5), {100, 258, 27, 19}, "4", 12, false},
      {CONTROL(C8Button), PARENT(Panel5), {145, 258, 27, 19}, "8", 12, false},
  };
  return rows;
}

// The visible text of a label or of a button, push and radio buttons alike through
// QAbstractButton. Another kind of control gives an empty string, so a row that expects a caption
// on one fails instead of passing unchecked.
QString Caption(QWidget* control) {
  if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
  return {};
}

// Labels size themselves to their text: at least the size of the layout, and
// wider only as far as this platform's font needs.
void ExpectPlaced(QWidget* control, const QRect& planned) {
  auto* label = qobject_cast<QLabel*>(control);
  // Controls that are not labels, and labels that wrap their text, must match the plan exactly.
  // The null test comes first because wordWrap is read through the cast pointer.
  if (!label || label->wordWrap()) {
    EXPECT_EQ(control->geometry(), planned);
    return;
  }
  // A label that sizes itself may still differ in width alone; its corner and height are fixed.
  EXPECT_EQ(control->pos(), planned.topLeft());
  EXPECT_EQ(control->height(), planned.height());
  // Measured with the label's own font, so the limits follow the font this platform really uses.
  const int needed = label->fontMetrics().horizontalAdvance(label->text());
  // With 61 planned and 70 needed, widths from 70 to 72 pass. With 61 planned and 55 needed both
  // limits are 61, so the width must be exact.
  EXPECT_GE(control->width(), std::max(planned.width(), needed));
  EXPECT_LE(control->width(), std::max(planned.width(), needed + 2));
}

// Walks the table once against the live form. The expectations let the walk go on, so one run
// reports the deviations of many controls; a null control alone ends it, since the lines after it
// dereference the pointer.
TEST_F(MainFormLayoutTest, EveryControlHasItsPlaceSizeCaptionAndFont) {
  for (const TControlRow& row : ControlRows()) {
    SCOPED_TRACE(row.name);
    QWidget* control = row.control(form);
    ASSERT_NE(control, nullptr);
    // The geometry is relative to the parent, so the same numbers under a wrong panel would pass
    // without this check.
    EXPECT_EQ(control->parentWidget(), row.parent(form));
    ExpectPlaced(control, row.geometry);
    // Panels, lines, edit fields and lists have no caption in the table and skip the comparison.
    if (!row.caption.isEmpty()) {
      EXPECT_EQ(Caption(control), row.caption);
    }
    EXPECT_EQ(control->font().pixelSize(), row.fontPixels);
    // QFont::family returns the family asked for, not the one the platform substitutes, so this
    // holds on a machine without Arial.
    EXPECT_EQ(control->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(control->font().bold(), row.bold);
    // Both are true only when the ancestors are visible and enabled as well, so a hidden or
    // disabled panel fails the rows of its children.
    EXPECT_TRUE(control->isVisible());
    EXPECT_TRUE(control->isEnabled());
  }
}

// The window flags are tested one by one, so additional flags set by the platform do not matter.
TEST_F(MainFormLayoutTest, WindowHasItsCaptionSizeAndNoTitleBarButtons) {
  // The caption begins with a space, which is part of the comparison.
  EXPECT_EQ(form->windowTitle(), QStringLiteral(" Kavrund: Simulatie van peilingen (polls)"));
  // Size, minimum and maximum are equal, which keeps the user from resizing the window; the
  // geometry in the table relies on this fixed area.
  EXPECT_EQ(form->size(), QSize(669, 504));
  EXPECT_EQ(form->minimumSize(), QSize(669, 504));
  EXPECT_EQ(form->maximumSize(), QSize(669, 504));
  const Qt::WindowFlags flags = form->windowFlags();
  // In Qt this hint switches off the default title bar decorations, so the title has to be asked
  // for separately and the buttons stay away.
  EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
  EXPECT_TRUE(flags & Qt::WindowTitleHint);
  EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
  EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(form->font().family(), QStringLiteral("Arial"));
  EXPECT_EQ(form->font().pixelSize(), 12);
  // value(0) gives an invalid size when the icon has no sizes, so a missing icon fails the
  // comparison without an index error.
  EXPECT_EQ(form->windowIcon().availableSizes().value(0), QSize(128, 128));
}

// The frame is centred, title bar included, in the part of the screen that task bars leave free.
// One pixel of difference is allowed because integer halving can round the two centres
// differently.
TEST_F(MainFormLayoutTest, WindowIsCentredOnTheDesktop) {
  const QRect area = form->screen()->availableGeometry();
  const QRect outer = form->frameGeometry();
  EXPECT_LE(std::abs(outer.center().x() - area.center().x()), 1);
  EXPECT_LE(std::abs(outer.center().y() - area.center().y()), 1);
}

// Reads colours from a picture of the window, so it checks what is painted, and turns to palettes
// where text or a style makes single pixels unreliable. The colour numbers have red in the lowest
// byte: maroon is 0x00000080.
TEST_F(MainFormLayoutTest, ColoursOfWindowPanelsHeadingsLinesAndStartButton) {
  // One picture serves the pixel checks of the window and its panels; its coordinates are those of
  // the form.
  const QImage shot = form->grab().toImage();
  EXPECT_EQ(PixelBgr(shot, 5, 5), 0x0066564Au);     // window ground
  EXPECT_EQ(PixelBgr(shot, 660, 300), 0x0066564Au);
  for (QWidget* panel : {static_cast<QWidget*>(form->Panel1), static_cast<QWidget*>(form->Panel2),
                         static_cast<QWidget*>(form->Panel3), static_cast<QWidget*>(form->Panel4),
                         static_cast<QWidget*>(form->Panel5)}) {
    SCOPED_TRACE(panel->accessibleName().toStdString());
    // The sample points are offsets from the corner of the panel. At 188, 2 the point lies near
    // the right edge, clear of the heading, which starts at x 10 and is planned at most 78 wide.
    const QPoint corner = panel->geometry().topLeft();
    EXPECT_EQ(PixelBgr(shot, corner.x() + 188, corner.y() + 2), 0x00EAD2BAu);  // panel ground
    // Rows 24 and 26 have the panel colour and row 25 is black, which shows that the line under
    // the heading is one pixel thick.
    EXPECT_EQ(PixelBgr(shot, corner.x() + 190, corner.y() + 24), 0x00EAD2BAu);
    // The line must run over the full panel width, x 0 to 191, without a gap; a failure prints the
    // column.
    for (int x = 0; x < 192; ++x) EXPECT_EQ(PixelBgr(shot, corner.x() + x, corner.y() + 25), 0u) << x;
    EXPECT_EQ(PixelBgr(shot, corner.x() + 190, corner.y() + 26), 0x00EAD2BAu);
  }
  // The inner panel does not show: the mode buttons sit on the Simulatie panel's colour.
  EXPECT_EQ(PixelBgr(shot, 456 + 10 + 172, 24 + 85 + 1), 0x00EAD2BAu);
  for (QLabel* heading : {form->Label1, form->Label4, form->Label6, form->Label9, form->Label12}) {
    // This is the colour the label is told to use; the scan of Label1 below checks that it reaches
    // the screen.
    EXPECT_EQ(heading->palette().color(QPalette::WindowText), BgrColour(0x00000080));
  }
  // A heading's strokes are maroon: its darkest pixel is maroon.
  bool maroonSeen = false;
  // The label is grabbed alone, so nothing painted by its neighbours can supply the colour looked
  // for.
  const QImage heading = form->Label1->grab().toImage();
  // Smoothed edges blend the text colour with the ground, so one exact maroon pixel anywhere in
  // the label is enough.
  for (int y = 0; y < heading.height(); ++y)
    for (int x = 0; x < heading.width(); ++x) maroonSeen |= PixelBgr(heading, x, y) == 0x00000080u;
  EXPECT_TRUE(maroonSeen);
  EXPECT_EQ(form->PopLab6->palette().color(QPalette::WindowText), BgrColour(0));
  // The palette is read here because a style may shade a button, so that no single pixel has to
  // equal the set colour.
  EXPECT_EQ(form->SimulationButton->palette().color(QPalette::Button), BgrColour(0x00631DAF));
  EXPECT_EQ(form->VarList->palette().color(QPalette::Base), BgrColour(0x00FFFFFF));
}

// Compares the settings and the screen separately, since they do not agree everywhere before a
// load: the response fields show 95 and 5 while NR1 and NR2 are still 0.
TEST_F(MainFormLayoutTest, StartValuesOfTheSettingsAndTexts) {
  // A reference, so the checks read the live settings and not a copy.
  const TCoreState& s = CoreState;
  EXPECT_FALSE(s.DATAAVAILABLE);
  EXPECT_EQ(s.N, 0);
  EXPECT_EQ(s.P, 0);
  EXPECT_EQ(s.TRGVAR, 0);
  EXPECT_EQ(s.NRPVAR, 0);
  EXPECT_EQ(s.AUXVAR, 0);
  EXPECT_EQ(s.SIM, 1000);
  EXPECT_EQ(s.COMPRESSION, 1);
  EXPECT_EQ(s.MM, 0);
  EXPECT_EQ(s.NR1, 0.0);
  EXPECT_EQ(s.NR2, 0.0);
  EXPECT_EQ(s.LBOUND, 0.0);
  EXPECT_EQ(s.UBOUND, 0.0);
  EXPECT_FALSE(s.NONRESP);
  EXPECT_FALSE(s.WEIGHTING);
  EXPECT_FALSE(s.INTERVAL);

  EXPECT_EQ(form->PopLab1->text(), QStringLiteral("-"));
  EXPECT_EQ(form->PopLab2->text(), QStringLiteral("0"));
  EXPECT_EQ(form->PopLab3->text(), QStringLiteral("0"));
  EXPECT_EQ(form->EditSampleSize->text(), QString());
  EXPECT_EQ(form->EditNrpLow->text(), QStringLiteral("95"));
  EXPECT_EQ(form->EditNrpUpp->text(), QStringLiteral("5"));
  EXPECT_EQ(form->EditSim->text(), QStringLiteral("1000"));
  EXPECT_EQ(form->EditLowBound->text(), QStringLiteral("0"));
  EXPECT_EQ(form->EditUppBound->text(), QStringLiteral("0"));
  for (QComboBox* list : {form->VarList, form->NrpList, form->AuxList}) {
    EXPECT_EQ(list->count(), 0);
    // The lists accept typing even while they are empty, so an empty text has to be checked beside
    // the count.
    EXPECT_TRUE(list->isEditable());
    EXPECT_EQ(list->currentText(), QString());
  }
  EXPECT_TRUE(form->NoButton->isChecked());
  EXPECT_TRUE(form->NoButton2->isChecked());
  EXPECT_TRUE(form->C1Button->isChecked());
  EXPECT_TRUE(form->EstButton->isChecked());
  // The tab order test starts from this focus.
  EXPECT_EQ(QApplication::focusWidget(), form->ExitButton);
}

// The radio buttons form four groups: choosing in one leaves the others.
TEST_F(MainFormLayoutTest, RadioButtonsFormFourIndependentGroups) {
  // The four clicks come before the checks. If two groups were joined, a later click would clear
  // an earlier choice and the checks below would find it.
  QTest::mouseClick(form->YesButton, Qt::LeftButton);
  QTest::mouseClick(form->YesButton2, Qt::LeftButton);
  QTest::mouseClick(form->C8Button, Qt::LeftButton);
  QTest::mouseClick(form->IntButton, Qt::LeftButton);
  EXPECT_TRUE(form->YesButton->isChecked());
  EXPECT_FALSE(form->NoButton->isChecked());
  EXPECT_TRUE(form->YesButton2->isChecked());
  EXPECT_FALSE(form->NoButton2->isChecked());
  EXPECT_TRUE(form->C8Button->isChecked());
  EXPECT_FALSE(form->C1Button->isChecked());
  // EstButton and IntButton have Panel6 as their parent, while C1Button to C8Button lie directly
  // on Panel5. Qt by default makes radio buttons exclusive among children of one parent, so the
  // inner panel matters here.
  EXPECT_TRUE(form->IntButton->isChecked());
  EXPECT_FALSE(form->EstButton->isChecked());
  // Read straight after the clicks without Settle: the settings have to follow within the click
  // itself.
  EXPECT_TRUE(CoreState.NONRESP);
  EXPECT_TRUE(CoreState.WEIGHTING);
  EXPECT_EQ(CoreState.COMPRESSION, 8);
  EXPECT_TRUE(CoreState.INTERVAL);
}

// Presses Tab until the focus is back on ExitButton and compares the accessible names met on the
// way. A group of radio buttons is one stop, at its checked button, so NoButton is expected and
// YesButton is not.
TEST_F(MainFormLayoutTest, TabVisitsTheControlsInOrderFromStop) {
  ASSERT_EQ(QApplication::focusWidget(), form->ExitButton);
  QStringList visited;
  // The bound ends the walk when the chain never returns to ExitButton. A correct round has 21
  // stops and breaks off at k = 21.
  for (int k = 0; k < 40; ++k) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    // At k = 0 the focus is on ExitButton by design, so the return is looked for from the second
    // turn on.
    if (k > 0 && focus == form->ExitButton) break;
    // Names are collected instead of pointers so that a failure prints a readable list.
    visited << focus->accessibleName();
    QTest::keyClick(focus, Qt::Key_Tab);
    Settle();
  }
  QStringList expected;
  // The element type is written out because the members have different pointer types and could not
  // be deduced as one list. The order is not simply top to bottom: EditNrpLow comes before
  // NrpList, although the list stands above it.
  for (QWidget* w : std::initializer_list<QWidget*>{
           form->ExitButton, form->PopulationButton, form->EditSampleSize, form->VarList, form->VariableButton,
           form->DesignList, form->EstimatorList,
           form->EditNrpLow, form->NrpList, form->EditNrpUpp, form->NoButton, form->AuxList, form->NoButton2,
           form->EditSim, form->EditLowBound, form->EditUppBound, form->C1Button, form->EstButton,
           form->SimulationButton, form->AboutButton, form->ManualButton})
    expected << w->accessibleName();
  EXPECT_EQ(visited, expected);
}

// Every control reports a Dutch name through the accessibility interface; the
// value labels carry what their value means.
TEST_F(MainFormLayoutTest, EveryControlHasAnAccessibleName) {
  // The search goes through all levels of children, so a newly added control without a name fails
  // here even if no other test mentions it.
  for (QWidget* child : form->findChildren<QWidget*>()) {
    // Leaves out children that are windows of their own, such as popups, and the inner parts that
    // Qt names with the prefix qt_.
    if (child->window() != form || child->objectName().startsWith(QStringLiteral("qt_"))) continue;
    if (child->parentWidget() && qobject_cast<QComboBox*>(child->parentWidget())) continue;  // the list's own parts
    // Qt keeps the interface in its own cache, so the test does not delete it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(child);
    ASSERT_NE(accessible, nullptr);
    EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty()) << child->metaObject()->className();
  }
  struct TName {
    QWidget* control;
    const char* name;
  };
  // Captions that repeat are told apart by their question: "Ja" is "Genereer non-respons: Ja" in
  // one group and "Voer weging uit: Ja" in the other. The names of PopLab2 and PopLab3 include the
  // value shown, here the 0 from before a load.
  for (const TName& row : std::initializer_list<TName>{
           {form->EditSampleSize, "Omvang steekproef"},
           {form->VarList, "Doelvariabele"},
           {form->NrpList, "Non-respons variabele"},
           {form->AuxList, "Weegvariabele"},
           {form->EditSim, "Aantal simulaties"},
           {form->EditNrpLow, "Responspercentage voor laagste waarde"},
           {form->EditNrpUpp, "Responspercentage voor hoogste waarde"},
           {form->EditLowBound, "Ondergrens van de X-as"},
           {form->EditUppBound, "Bovengrens van de X-as"},
           {form->YesButton, "Genereer non-respons: Ja"},
           {form->NoButton, "Genereer non-respons: Nee"},
           {form->YesButton2, "Voer weging uit: Ja"},
           {form->NoButton2, "Voer weging uit: Nee"},
           {form->C4Button, "Verticale compressiefactor: 4"},
           {form->IntButton, "Soort simulatie: Intervallen"},
           {form->PopLab2, "Aantal variabelen: 0"},
           {form->PopLab3, "Aantal personen: 0"},
       }) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(row.control);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(row.name));
  }
  // The caption of a field leads to the field.
  EXPECT_EQ(form->PopLab6->buddy(), form->EditSampleSize);
  EXPECT_EQ(form->Label5->buddy(), form->VarList);
  // The captions of the response fields are split over two labels, and the second one carries the
  // buddy. The accessible name of the field joins both parts.
  EXPECT_EQ(form->PopLab8->buddy(), form->EditNrpLow);
  EXPECT_EQ(form->PopLab10->buddy(), form->EditNrpUpp);
}

}  // namespace
