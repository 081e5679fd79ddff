// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A window made from a description: each control where the description puts
// it, named and read out as it says, in its keyboard order, and its handlers
// run by the user's clicks and choices only.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QAccessible>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QWidget>

#include "tests/support/gui_support.h"
#include "widgets/form_builder.h"

namespace {

using K = TControlKind;

// Built on the first call and shared by reference afterwards, so a test that wants a variation
// copies it and changes the copy. The order of the controls matters: the expected keyboard order
// follows it, and Reordered() reaches "No" as number 5, counted from 0, so a control added before
// it shifts that index. "Caption" names "Field" in captionOf although "Field" is described after
// it.
const TWindowLayout& Fixture() {
  static const TWindowLayout layout{
      .name = "Fixture",
      .caption = "Proefvenster",
      .width = 300,
      .height = 200,
      .controls = {
          {.name = "Panel", .kind = K::kPanel, .rect = {10, 10, 180, 120}, .accessibleName = "Paneel Proef"},
          {.name = "Caption", .kind = K::kLabel, .parent = "Panel", .rect = {5, 5, 150, 16},
           .caption = "Omvang steekproef:", .captionOf = "Field", .fontPixels = 13, .width = TLabelWidth::kFitted},
          {.name = "Field", .kind = K::kEdit, .parent = "Panel", .rect = {5, 24, 110, 24},
           .accessibleName = "Omvang steekproef", .fontPixels = 13},
          {.name = "List", .kind = K::kList, .parent = "Panel", .rect = {5, 52, 110, 24}, .handler = "ListChange"},
          {.name = "Yes", .kind = K::kRadio, .parent = "Panel", .rect = {5, 90, 40, 20}, .caption = "Ja",
           .group = "answer", .handler = "YesClick"},
          {.name = "No", .kind = K::kRadio, .parent = "Panel", .rect = {60, 90, 50, 20}, .caption = "Nee",
           .group = "answer"},
          {.name = "Ok", .kind = K::kButton, .rect = {210, 160, 75, 25}, .caption = "OK", .isDefault = true,
           .handler = "OkClick"},
          {.name = "Other", .kind = K::kButton, .rect = {10, 160, 75, 25}, .caption = "Annuleer"},
      },
  };
  return layout;
}

// Rectangles are relative to the parent. "Field" lies at (5, 24) inside "Panel", which itself lies
// at (10, 10), so it stands at (15, 34) in the window, while geometry() still gives the described
// numbers.
TEST(FormBuilder, MakesEachControlWhereAndAsTheDescriptionSays) {
  // Declared before the form, so the window is destroyed after it. The tests below keep the same
  // order.
  QWidget window;
  const TBuiltForm form(&window, Fixture());
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Proefvenster"));
  EXPECT_EQ(window.size(), QSize(300, 200));
  auto* panel = form.Get<QFrame>("Panel");
  // The name in the description becomes the object name; tests below rely on this to list the
  // controls made and to tell which one has the focus.
  EXPECT_EQ(panel->objectName(), QStringLiteral("Panel"));
  EXPECT_EQ(panel->geometry(), QRect(10, 10, 180, 120));
  EXPECT_EQ(panel->accessibleName(), QStringLiteral("Paneel Proef"));
  auto* field = form.Get<QLineEdit>("Field");
  EXPECT_EQ(field->parentWidget(), panel);
  EXPECT_EQ(field->geometry(), QRect(5, 24, 110, 24));
  EXPECT_EQ(field->font().pixelSize(), 13);
  auto* caption = form.Get<QLabel>("Caption");
  // The buddy is what ties the label to its field for the toolkit. The label comes first in the
  // description, so the link has to hold for a control described later.
  EXPECT_EQ(caption->buddy(), field);
  EXPECT_EQ(caption->text(), QStringLiteral("Omvang steekproef:"));
  // Fitted: as wide as its text, never narrower than the description.
  EXPECT_EQ(caption->width(), 150);
  EXPECT_TRUE(form.Get<QPushButton>("Ok")->isDefault());
  EXPECT_FALSE(form.Get<QPushButton>("Other")->autoDefault());
  QButtonGroup* answer = form.Group("answer");
  // A QButtonGroup lists its buttons in the order they were added, so this checks the order as
  // well as the members.
  EXPECT_EQ(answer->buttons(), (QList<QAbstractButton*>{form.Get<QRadioButton>("Yes"), form.Get<QRadioButton>("No")}));
  EXPECT_TRUE(answer->exclusive());
  // The panel and the label are not in the list. Both radio buttons are, even though Tab stops at
  // one of them only.
  EXPECT_EQ(form.FocusOrder(), (QList<QWidget*>{field, form.Control("List"), form.Control("Yes"), form.Control("No"),
                                                form.Control("Ok"), form.Control("Other")}));
}

TEST(FormBuilder, KeyboardOrderFollowsTheDescription) {
  QWidget window;
  const TBuiltForm form(&window, Fixture());
  // With "Yes" checked there is one definite button at which Tab must enter the group.
  form.Get<QRadioButton>("Yes")->setChecked(true);
  // The order is set before the window is shown and the focus placed, so that the Tabs below
  // already walk it.
  form.SetTabOrder();
  ShowActive(&window);
  form.Control("Field")->setFocus();
  QStringList reached;
  // The focus starts on "Field", which is not recorded, as a name is added after a key. The four
  // Tabs then give "List", "Yes", "Ok" and "Other", passing over "No". The focus widget is asked
  // for anew each time, because the key must go to where the last one led.
  for (int k = 0; k < 4; ++k) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    reached << QApplication::focusWidget()->objectName();
  }
  // A radio group is one step: its checked button.
  EXPECT_EQ(reached, (QStringList{"List", "Yes", "Ok", "Other"}));
}

TEST(FormBuilder, HandlersRunOnTheUsersActionsOnly) {
  QWidget window;
  const TBuiltForm form(&window, Fixture());
  QStringList ran;
  // The keys are the handler names of the description, not the names of controls. "No" and "Other"
  // name no handler there.
  form.Connect({{"ListChange", [&] { ran << "ListChange"; }},
                {"YesClick", [&] { ran << "YesClick"; }},
                {"OkClick", [&] { ran << "OkClick"; }}});
  auto* list = form.Get<QComboBox>("List");
  // Filling an empty combo box already makes entry 0 current, and the next line moves it to 1. The
  // index thus changes twice from code, and neither change may reach "ListChange".
  list->addItems({"Leeftijd", "Inkomen"});
  list->setCurrentIndex(1);
  EXPECT_TRUE(ran.isEmpty()) << "a choice made from code ran a handler";
  ShowActive(&window);
  list->setFocus();
  // Up moves the choice from 1 to 0. It is the same kind of change as above, but made by the user,
  // so now the handler has to run.
  QTest::keyClick(list, Qt::Key_Up);
  EXPECT_EQ(list->currentIndex(), 0);
  QTest::mouseClick(form.Get<QPushButton>("Ok"), Qt::LeftButton);
  QTest::mouseClick(form.Get<QRadioButton>("Yes"), Qt::LeftButton);
  // Pressing it again leaves it checked: nothing runs twice.
  QTest::mouseClick(form.Get<QRadioButton>("Yes"), Qt::LeftButton);
  // A button without a handler can be clicked and adds nothing to the list.
  QTest::mouseClick(form.Get<QPushButton>("Other"), Qt::LeftButton);
  // The names stand in the order of the user's actions, so the comparison catches a missing, a
  // doubled and a misplaced run alike.
  EXPECT_EQ(ran, (QStringList{"ListChange", "OkClick", "YesClick"}));
}

// The same window with "Nee" following every change of its state, made
// in an order of the desktop's own: the radio buttons before the field.
TWindowLayout Reordered() {
  // A copy, so the changes below leave the shared description as it is for the other tests.
  TWindowLayout layout = Fixture();
  // Number 5 is "No", the button with the caption "Nee". In the shared description it has no
  // handler.
  layout.controls[5].handler = "NoChange";
  layout.controls[5].everyToggle = true;
  // Names all eight controls once, with "Panel" ahead of the five that have it as their parent.
  layout.desktopOrder = {"Panel", "Yes", "No", "Caption", "Field", "List", "Other", "Ok"};
  return layout;
}

TEST(FormBuilder, MakesTheControlsInTheDesktopsOrderAndKeepsTheKeyboardsOrder) {
  QWidget window;
  const TWindowLayout layout = Reordered();
  const TBuiltForm form(&window, layout);
  QStringList made;
  // findChildren goes down into a child before it takes the next one, and children stand in the
  // order they were added. "Panel" is therefore followed by its own five controls and then by
  // "Other" and "Ok", which matches the order asked for.
  for (QWidget* control : window.findChildren<QWidget*>()) made << control->objectName();
  EXPECT_EQ(made, (QStringList{"Panel", "Yes", "No", "Caption", "Field", "List", "Other", "Ok"}));
  // The same order as without desktopOrder: "Field" comes before "Yes" here although it was made
  // after it.
  EXPECT_EQ(form.FocusOrder(), (QList<QWidget*>{form.Control("Field"), form.Control("List"), form.Control("Yes"),
                                                form.Control("No"), form.Control("Ok"), form.Control("Other")}));
}

TEST(FormBuilder, AHandlerOfEveryToggleRunsWhenItsButtonIsCheckedAndWhenItIsNot) {
  QWidget window;
  const TWindowLayout layout = Reordered();
  const TBuiltForm form(&window, layout);
  QStringList ran;
  // Fetched before Connect because the "NoChange" handler reads the button's state at the moment
  // it runs.
  auto* no = form.Get<QRadioButton>("No");
  // Every handler the description names is given a function; the two that play no part here are
  // empty.
  form.Connect({{"ListChange", [] {}},
                {"YesClick", [&] { ran << "YesClick"; }},
                {"NoChange", [&] { ran << (no->isChecked() ? "No checked" : "No unchecked"); }},
                {"OkClick", [] {}}});
  ShowActive(&window);
  QTest::mouseClick(no, Qt::LeftButton);
  // One click gives two entries. Checking "Yes" makes the exclusive group uncheck "No", which runs
  // "NoChange", and the click on "Yes" itself is reported after that. Together with the first
  // click this makes "No checked", "No unchecked", "YesClick".
  QTest::mouseClick(form.Get<QRadioButton>("Yes"), Qt::LeftButton);
  EXPECT_EQ(ran, (QStringList{"No checked", "No unchecked", "YesClick"}));
}

// A window of each look: its own fixed size in the window colour, a standard
// dialog's look at its first size, or as large as its flowing controls.
TEST(FormBuilder, EachLookSizesItsWindowAndItsButtonsAsItsKindOfWindow) {
  struct TCase {
    // What is put into the description. Both false means the window's own look.
    bool standardLook, flows;
    // What is expected: equal minimum and maximum size, a filled background, the described 300 x
    // 200, and autoDefault on "Other".
    bool fixed, filled, sized, otherTakesEnter;
  };
  const TCase cases[] = {
      {false, false, true, true, true, false},
      {true, false, false, false, true, true},
      {false, true, false, false, false, true},
  };
  for (const TCase& c : cases) {
    TWindowLayout layout = Fixture();
    layout.standardLook = c.standardLook;
    layout.flows = c.flows;
    // In a QDialog a push button is autoDefault unless told otherwise. The false expected for the
    // own look therefore shows that the builder switched it off, which a plain QWidget could not
    // show.
    QDialog window;
    // A starting size unlike 300 x 200, so that the size check below tells whether the builder
    // applied the described size.
    window.resize(40, 30);
    const TBuiltForm form(&window, layout);
    const std::string what = c.standardLook ? "standard" : c.flows ? "flowing" : "own";
    EXPECT_EQ(window.minimumSize() == window.maximumSize(), c.fixed) << what;
    EXPECT_EQ(window.autoFillBackground(), c.filled) << what;
    EXPECT_EQ(window.size() == QSize(300, 200), c.sized) << what;
    EXPECT_TRUE(form.Get<QPushButton>("Ok")->isDefault()) << what;
    // A standard dialog's other button takes Enter while it has the focus.
    EXPECT_EQ(form.Get<QPushButton>("Other")->autoDefault(), c.otherTakesEnter) << what;
  }
}

// What a screen reader is told of a control beyond its kind, and a column
// of figures' alignment.
TEST(FormBuilder, RolesAndAlignmentAsDescribed) {
  static const TWindowLayout layout{
      .name = "Figures",
      .width = 300,
      .height = 200,
      .controls = {
          {.name = "Chart", .kind = K::kBevel, .rect = {0, 0, 200, 100}, .accessibleName = "Histogram",
           .role = TControlRole::kChart},
          {.name = "Frame", .kind = K::kBevel, .rect = {0, 110, 200, 60}, .accessibleName = "Kengetallen",
           .role = TControlRole::kFrame},
          {.name = "Group", .kind = K::kBevel, .rect = {210, 0, 80, 60}, .accessibleName = "Groep"},
          {.name = "Value", .kind = K::kLabel, .rect = {10, 180, 80, 17}, .rightAligned = true},
          {.name = "Name", .kind = K::kLabel, .rect = {100, 180, 80, 17}},
          {.name = "Items", .kind = K::kCheckList, .rect = {210, 70, 80, 100}, .accessibleName = "Variabelen"},
      },
  };
  QWidget window;
  const TBuiltForm form(&window, layout);
  // Asks Qt's accessibility layer, as a screen reader would, instead of looking at the widget's
  // class.
  const auto role = [&](const char* name) { return QAccessible::queryAccessibleInterface(form.Control(name))->role(); };
  EXPECT_EQ(role("Chart"), QAccessible::Chart);
  // A frame is read as the toolkit reads a frame, not as a group.
  EXPECT_EQ(role("Frame"), QAccessible::queryAccessibleInterface(new QFrame(&window))->role());
  EXPECT_NE(role("Frame"), QAccessible::Grouping);
  // "Group" is a bevel like the two before it but gives no role, so grouping is what a bevel gets
  // by default.
  EXPECT_EQ(role("Group"), QAccessible::Grouping);
  EXPECT_EQ(form.Get<QLabel>("Value")->alignment(), Qt::AlignRight | Qt::AlignTop);
  EXPECT_EQ(form.Get<QLabel>("Name")->alignment(), Qt::AlignLeft | Qt::AlignTop);
  auto* items = qobject_cast<QListWidget*>(form.Control("Items"));
  // The cast gives null for a widget of another class; stopping here keeps the lines below from
  // using it.
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->geometry(), QRect(210, 70, 80, 100));
  EXPECT_EQ(form.FocusOrder(), QList<QWidget*>{items});
}

// A window that draws its own chart: the stand-ins over it, a label as
// large as its text, buttons Enter presses.
const TWindowLayout& DrawnFixture() {
  // "Right" is described before "Left" though it stands to the right of it, so the order of the
  // description and the order on the window differ. The rectangle of "Name", 5 wide and 30 high,
  // is deliberately no fit for its text.
  static const TWindowLayout layout{
      .name = "DrawnFixture",
      .width = 300,
      .height = 200,
      .controls = {
          {.name = "Chart", .kind = K::kChartArea, .rect = {10, 10, 200, 100}, .accessibleName = "Grafiek"},
          {.name = "Bar", .kind = K::kProgressBar, .rect = {220, 10, 15, 100}, .accessibleName = "Voortgang"},
          {.name = "Name", .kind = K::kLabel, .rect = {10, 120, 5, 30}, .caption = "Variabele: ", .fontPixels = 13,
           .width = TLabelWidth::kText},
          {.name = "Right", .kind = K::kButton, .rect = {200, 160, 75, 25}, .caption = "Rechts",
           .pressedByEnter = true},
          {.name = "Left", .kind = K::kButton, .rect = {10, 160, 75, 25}, .caption = "Links", .handler = "LeftClick",
           .pressedByEnter = true},
      },
  };
  return layout;
}

TEST(FormBuilder, DrawnAreasLabelsAsLargeAsTheirTextAndButtonsEnterPresses) {
  QDialog window;
  const TBuiltForm form(&window, DrawnFixture());
  for (const auto& [name, role] : {std::pair{"Chart", QAccessible::Chart}, std::pair{"Bar", QAccessible::ProgressBar}}) {
    QWidget* area = form.Control(name);
    EXPECT_TRUE(area->testAttribute(Qt::WA_TransparentForMouseEvents)) << name;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(area);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), role) << name;
    EXPECT_EQ(accessible->text(QAccessible::Name), area->accessibleName());
  }
  EXPECT_EQ(form.Control("Chart")->geometry(), QRect(10, 10, 200, 100));
  auto* label = form.Get<QLabel>("Name");
  EXPECT_EQ(label->size(), label->sizeHint()) << "as large as its text, whatever the rectangle";
  // Of the rectangle of "Name" only the position counts: (10, 120) is kept, while 5 x 30 gives way
  // to the size of the text.
  EXPECT_EQ(label->pos(), QPoint(10, 120));

  int left = 0;
  form.Connect({{"LeftClick", [&] { ++left; }}});
  form.SetTabOrder();
  ShowActive(&window);
  form.Control("Right")->setFocus();
  // Tab goes from "Right" to "Left", following the description and not the places on the window.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form.Control("Left"));
  // Enter presses the button that has the focus; the dialog stays.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  // Exactly one run: Enter must neither miss the button nor press it twice.
  EXPECT_EQ(left, 1);
  EXPECT_TRUE(window.isVisible());
}

}  // namespace

namespace {

TEST(FormBuilder, MakesWhatTheDesktopShowsAndLeavesThePagesOwn) {
  // "Notes" does not say for which front end it is and is made all the same; "Save" is for the
  // desktop and "CopyLink" for the page.
  static const TWindowLayout layout{
      .name = "Split",
      .width = 200,
      .height = 100,
      .controls = {
          {.name = "Notes", .kind = TControlKind::kTextField, .rect = {5, 5, 190, 50}},
          {.name = "Save", .kind = TControlKind::kButton, .rect = {5, 60, 60, 25}, .caption = "Bewaar",
           .handler = "SaveClick", .frontEnds = TFrontEnds::kDesktop},
          {.name = "CopyLink", .kind = TControlKind::kButton, .rect = {70, 60, 60, 25}, .caption = "Kopieer link",
           .handler = "CopyLinkClick", .frontEnds = TFrontEnds::kPage},
      },
      .description = "Rechtsklik opent het menu.",
  };
  QWidget window;
  const TBuiltForm form(&window, layout);
  auto* notes = qobject_cast<QPlainTextEdit*>(form.Control("Notes"));
  ASSERT_NE(notes, nullptr);
  // A kTextField can be edited, unlike the kText controls in the next test.
  EXPECT_FALSE(notes->isReadOnly());
  // Tab moves on to the next control instead of typing a tab into the text.
  EXPECT_TRUE(notes->tabChangesFocus());
  EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("CopyLink")), nullptr);
  EXPECT_EQ(window.accessibleDescription(), QStringLiteral("Rechtsklik opent het menu."));
  EXPECT_EQ(form.FocusOrder(), (QList<QWidget*>{notes, form.Control("Save")}));
  // The page's own handler is not asked for.
  int saved = 0;
  // Only "SaveClick" is given, although the description also names "CopyLinkClick": its button was
  // not made, so there is nothing to connect.
  form.Connect({{"SaveClick", [&] { ++saved; }}});
  ShowActive(&window);
  QTest::mouseClick(form.Get<QPushButton>("Save"), Qt::LeftButton);
  EXPECT_EQ(saved, 1);
}

TEST(FormBuilder, TextsTablesAndALineBesideARun) {
  // "List" and "Sentences" share one rectangle on purpose of comparison: they differ in fontPixels
  // and wraps alone, so the differences checked below come from those two. The overlap does no
  // harm, as the window is not shown.
  static const TWindowLayout layout{
      .name = "Beside",
      .width = 300,
      .height = 200,
      .controls = {
          {.name = "Line", .kind = K::kLabel, .rect = {12, 12, 276, 36}, .fontPixels = 13, .wraps = true,
           .centredVertically = true},
          {.name = "List", .kind = K::kText, .rect = {12, 52, 276, 60}},
          {.name = "Sentences", .kind = K::kText, .rect = {12, 52, 276, 60}, .fontPixels = 13, .wraps = true},
          {.name = "Strata", .kind = K::kTable, .rect = {12, 120, 276, 40}, .accessibleName = "Lagen"},
      },
  };
  QWidget window;
  const TBuiltForm form(&window, layout);
  // centredVertically changes the vertical part only; a label without it is aligned to the top, as
  // the roles test expects.
  EXPECT_EQ(form.Get<QLabel>("Line")->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
  // Columns in the fixed font, kept on their lines; sentences in the
  // description's font, wrapping. Both read only, Tab leaving them.
  auto* list = form.Get<QPlainTextEdit>("List");
  auto* sentences = form.Get<QPlainTextEdit>("Sentences");
  EXPECT_EQ(list->font().family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
  EXPECT_EQ(list->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_EQ(sentences->font().pixelSize(), 13);
  EXPECT_EQ(sentences->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  for (QPlainTextEdit* text : {list, sentences}) {
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_TRUE(text->tabChangesFocus());
    // Lets the user move through the text and select it with the keys, which matters in a text
    // that can be read and copied but not changed.
    EXPECT_TRUE(text->textInteractionFlags() & Qt::TextSelectableByKeyboard);
  }
  auto* strata = form.Get<QTableWidget>("Strata");
  EXPECT_EQ(strata->geometry(), QRect(12, 120, 276, 40));
  EXPECT_EQ(strata->accessibleName(), QStringLiteral("Lagen"));
  EXPECT_EQ(strata->editTriggers(), QAbstractItemView::NoEditTriggers);
  // Tab leaves the table instead of going from cell to cell, so the keyboard user is not held in
  // it.
  EXPECT_FALSE(strata->tabKeyNavigation());
  // Texts that are read only still take the focus; the label "Line" does not.
  EXPECT_EQ(form.FocusOrder(), (QList<QWidget*>{list, sentences, strata}));
}

}  // namespace
