// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The teaching aids with the keyboard alone and through the accessibility
// interfaces: the chart's menu, its check marks, and the two aid windows.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "intervals/intervals_form.h"
#include "simulation/aid_windows.h"
#include "simulation/simulation_form.h"
#include "chart/teaching_aids.h"
#include "tests/accessibility/accessibility_support.h"
#include "tests/simulation/run_fixture.h"
#include "tests/support/gui_support.h"

namespace {

void SettleMenu() {
  QCoreApplication::processEvents();
  QTest::qWait(5);
}

void PressInPopup(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* focused = QApplication::activePopupWidget();
  if (focused == nullptr) focused = QApplication::focusWidget();
  ASSERT_NE(focused, nullptr) << "no control has the keyboard focus";
  QTest::keyClick(focused, static_cast<Qt::Key>(key), modifiers);
  SettleMenu();
}

class TeachingAidsAccessTest : public testing::Test {
 protected:
  TeachingAidsAccessTest() {
    FreshProcess();
    AidChoices() = TAidChoices();
    MakePopulation(Spread(), 10, 20, 0, 100);
    CoreState.WEIGHTING = true;
  }
  ~TeachingAidsAccessTest() override { AidChoices() = TAidChoices(); }
};

// The menu's items as a screen reader hears them: name, role, check state.
struct TItem {
  QString name;
  bool checkable;
  bool checked;
};
std::vector<TItem> MenuItems(QMenu* menu) {
  std::vector<TItem> items;
  QAccessibleInterface* iface = Iface(menu);
  for (int i = 0; i < iface->childCount(); ++i) {
    QAccessibleInterface* child = iface->child(i);
    if (child->role() != QAccessible::MenuItem) continue;
    items.push_back({child->text(QAccessible::Name), child->state().checkable != 0,
                     child->state().checked != 0});
  }
  return items;
}

TEST_F(TeachingAidsAccessTest, MenuAndDetailsWindowWithKeysOnly) {
  TSimulationForm form;
  CoreState.FIRSTTIME = true;
  form.FormPaint();
  ShowActive(&form);
  EXPECT_EQ(Description(&form), TChartWindow::MenuHint());

  // Shift+F10 from the focused "OK", Down to "Details" (past five aids), Enter.
  PressInPopup(Qt::Key_F10, Qt::ShiftModifier);
  QMenu* menu = form.AidMenu();
  ASSERT_TRUE(menu->isVisible());
  EXPECT_EQ(Role(menu), QAccessible::PopupMenu);
  EXPECT_EQ(Name(menu), "Leerhulp");
  const std::vector<TItem> before = MenuItems(menu);
  ASSERT_EQ(before.size(), 10u);
  EXPECT_EQ(before[8].name, "Weergave");  // the zoom's submenu
  EXPECT_EQ(before[9].name, "Vergelijk met de directe schatter");  // the second estimator, last
  EXPECT_TRUE(before[9].checkable);
  EXPECT_FALSE(before[9].checked);
  EXPECT_EQ(before[3].name, "Automatische compressie");
  EXPECT_TRUE(before[3].checkable);
  EXPECT_FALSE(before[3].checked);  // off at start, as every aid
  EXPECT_EQ(before[4].name, "Theorie onder het responsmodel");
  EXPECT_TRUE(before[4].checkable);
  EXPECT_FALSE(before[4].checked);
  EXPECT_EQ(before[5].name, "Details");
  EXPECT_TRUE(before[5].checkable);
  EXPECT_FALSE(before[5].checked);
  EXPECT_FALSE(before[7].checkable);  // "Opnieuw beginnen..." is an action
  for (int k = 0; k < 5; ++k) PressInPopup(Qt::Key_Down);
  PressInPopup(Qt::Key_Return);
  EXPECT_FALSE(menu->isVisible());
  TAidWindow* details = form.DetailsWindow();
  ASSERT_TRUE(details->isVisible());
  EXPECT_EQ(Name(details), "Details");

  // The simulation window keeps the keyboard; the menu now shows the check.
  EXPECT_EQ(QApplication::activeWindow(), &form);
  PressInPopup(Qt::Key_Menu);
  EXPECT_TRUE(MenuItems(menu)[5].checked);
  PressInPopup(Qt::Key_Escape);
  EXPECT_FALSE(menu->isVisible());

  // In the details window: the text, then its two buttons, every one named.
  ShowActive(details);
  details->Text->setFocus();
  SettleMenu();
  EXPECT_TRUE(HasFocus(details->Text));
  EXPECT_EQ(Name(details->Text), "Details van de simulatie");
  EXPECT_TRUE(Iface(details->Text)->text(QAccessible::Value).contains("Populatiewaarde"));
  PressInPopup(Qt::Key_Tab);
  EXPECT_TRUE(HasFocus(details->CopyButton));
  EXPECT_FALSE(Name(details->CopyButton).isEmpty());
  PressInPopup(Qt::Key_Tab);
  EXPECT_TRUE(HasFocus(details->CloseButton));
  EXPECT_FALSE(Name(details->CloseButton).isEmpty());
  // Escape closes it and takes the check mark away.
  PressInPopup(Qt::Key_Escape);
  EXPECT_FALSE(details->isVisible());
  EXPECT_FALSE(AidChoices().details);
  form.hide();
}

TEST_F(TeachingAidsAccessTest, LastSampleWindowIsNamedAndReachable) {
  TIntervalsForm form;
  CoreState.INTERVAL = true;
  CoreState.FIRSTTIME = true;
  form.FormPaint();
  for (int k = 0; k < 3; ++k) form.NextButtonClick();
  ShowActive(&form);
  PressInPopup(Qt::Key_Menu);
  // "Gemiste intervallen markeren", "Theorie onder het responsmodel", "Details",
  // "Laatste steekproef".
  PressInPopup(Qt::Key_Down);
  PressInPopup(Qt::Key_Down);
  PressInPopup(Qt::Key_Down);
  PressInPopup(Qt::Key_Return);
  TAidWindow* window = form.LastSampleWindow();
  ASSERT_TRUE(window->isVisible());
  EXPECT_TRUE(AidChoices().lastSample);
  EXPECT_EQ(Name(window->Text), "Getrokken records");
  EXPECT_EQ(Name(window->Table), "Lagen van de weging");
  EXPECT_EQ(Role(window->Table), QAccessible::Table);
  EXPECT_TRUE(Name(window->Summary).startsWith("Laatste steekproef: Steekproef 3 van 20"));

  ShowActive(window);
  window->Text->setFocus();
  SettleMenu();
  PressInPopup(Qt::Key_Tab);
  EXPECT_TRUE(HasFocus(window->Table));
  PressInPopup(Qt::Key_Tab);
  EXPECT_TRUE(HasFocus(window->CopyButton));
  for (const auto* iface : Descendants(window))
    if (iface->role() == QAccessible::Button) {
      EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty());
    }
  // The window goes with its simulation window.
  form.hide();
  EXPECT_FALSE(window->isVisible());
}

}  // namespace
