// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every control of every window, as a screen reader finds it: a name that
// says what it is, and the role that tells how to use it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "inspection/distribution_form.h"
#include "inspection/variable_form.h"
#include "intervals/intervals_form.h"
#include "simulation/statistics_form.h"
#include "main_window/about_form.h"
#include "main_window/main_form.h"
#include "simulation/simulation_form.h"
#include "tests/accessibility/accessibility_support.h"
#include "tests/simulation/run_fixture.h"
#include "tests/support/gui_support.h"

namespace {

// Builds the program's windows from a table, shows each one and checks its accessibility tree:
// names, roles, parent links and label texts. A row holds a factory, the role of the window itself
// and a function that maps particular widgets to roles; the other widgets get theirs from
// RoleOfClass. That map is keyed by widget pointers, so it has to be computed from the very window
// under test. The fixture fills the global CoreState before the test body calls the factory, and
// the body owns the window it gets back.
struct TWindowCase {
  const char* title;
  std::function<QWidget*()> make;
  QAccessible::Role windowRole;
  // Controls whose role does not follow from their widget class: the areas
  // the windows paint themselves, and the panels that group controls.
  std::function<std::map<QWidget*, QAccessible::Role>(QWidget*)> special;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it the
// struct would be shown as raw bytes.
void PrintTo(const TWindowCase& c, std::ostream* out) { *out << c.title; }

// The role a control of this widget class must report.
QAccessible::Role RoleOfClass(QObject* object) {
  if (qobject_cast<QPushButton*>(object)) return QAccessible::PushButton;
  if (qobject_cast<QRadioButton*>(object)) return QAccessible::RadioButton;
  if (qobject_cast<QComboBox*>(object)) return QAccessible::ComboBox;
  if (qobject_cast<QLineEdit*>(object)) return QAccessible::EditableText;
  // QLabel derives from QFrame, so this test must stay above the frame test, or labels would be
  // expected to be borders or separators.
  if (qobject_cast<QLabel*>(object)) return QAccessible::StaticText;
  if (auto* frame = qobject_cast<QFrame*>(object)) {
    const int shape = frame->frameShape();
    if (shape == QFrame::HLine || shape == QFrame::VLine) return QAccessible::Separator;
    return QAccessible::Border;
  }
  // Reached by a class without a rule here; the role test fails on it unless the window's own map
  // names the widget.
  return QAccessible::NoRole;
}

// The cast is unchecked: use this only in rows whose factory makes a TChartWindow.
std::map<QWidget*, QAccessible::Role> ChartWindowAreas(QWidget* window) {
  auto* form = static_cast<TChartWindow*>(window);
  std::map<QWidget*, QAccessible::Role> roles{{form->ChartArea(), QAccessible::Chart}};
  // The progress bar is the other plain area of the window.
  for (QWidget* child : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child != form->ChartArea() && QString(child->metaObject()->className()) == "QWidget")
      roles[child] = QAccessible::ProgressBar;
  return roles;
}

std::map<QWidget*, QAccessible::Role> MainWindowAreas(QWidget* window) {
  auto* form = static_cast<TMainForm*>(window);
  std::map<QWidget*, QAccessible::Role> roles;
  // The casts give the elements one common type, which a braced list in a range-for needs.
  for (QWidget* panel : {static_cast<QWidget*>(form->Panel1), static_cast<QWidget*>(form->Panel2),
                         static_cast<QWidget*>(form->Panel3), static_cast<QWidget*>(form->Panel4),
                         static_cast<QWidget*>(form->Panel5), form->Panel6,
                         static_cast<QWidget*>(form->DesignPanel)})
    roles[panel] = QAccessible::Grouping;
  for (QWidget* line : {form->Shape1, form->Shape2, form->Shape3, form->Shape4, form->Shape5, form->DesignLine})
    roles[line] = QAccessible::Separator;
  return roles;
}

// The main window after "Lees populatie": the lists are pick-only then.
QWidget* LoadedMainWindow() {
  // Ownership passes to the caller. The file name is queued before the click, because the handler
  // asks for it while it runs; the fake platform lasts only until this function returns.
  auto* form = new TMainForm;
  TFakePlatform platform;
  platform.openAnswers.push_back(QString::fromStdString(SourcePath("examples/klas.pop")));
  form->PopulationButtonClick();
  return form;
}

// The rows hold factories, not windows, since this table is initialized before main and a QWidget
// cannot be constructed before the QApplication.
const TWindowCase kWindows[] = {
    {"main", [] { return new TMainForm; }, QAccessible::Window, MainWindowAreas},
    {"main after a load", LoadedMainWindow, QAccessible::Window, MainWindowAreas},
    {"about", [] { return new TAboutForm; }, QAccessible::Dialog,
     [](QWidget* w) {
       auto* form = static_cast<TAboutForm*>(w);
       return std::map<QWidget*, QAccessible::Role>{{form->Panel1, QAccessible::Grouping},
                                                    {form->Panel2, QAccessible::Grouping},
                                                    {form->Shape2, QAccessible::Separator},
                                                    {form->Image1, QAccessible::Graphic}};
     }},
    {"estimates", [] { return new TSimulationForm; }, QAccessible::Dialog, ChartWindowAreas},
    {"intervals", [] { return new TIntervalsForm; }, QAccessible::Dialog, ChartWindowAreas},
    {"statistics", [] { return new TStatisticsForm; }, QAccessible::Dialog,
     [](QWidget* w) {
       return std::map<QWidget*, QAccessible::Role>{
           {static_cast<TStatisticsForm*>(w)->Panel1, QAccessible::Grouping}};
     }},
    {"variable chooser", [] { return new TVariableForm; }, QAccessible::Dialog,
     [](QWidget* w) {
       return std::map<QWidget*, QAccessible::Role>{
           {static_cast<TVariableForm*>(w)->Panel2, QAccessible::Grouping}};
     }},
    {"distribution", [] { return new TDistributionForm; }, QAccessible::Dialog,
     [](QWidget* w) {
       return std::map<QWidget*, QAccessible::Role>{
           {static_cast<TDistributionForm*>(w)->Bevel1, QAccessible::Chart}};
     }},
};

class WindowRolesTest : public testing::TestWithParam<TWindowCase> {
 protected:
  // GoogleTest constructs the fixture before it runs the test body, so a window finds a population
  // and a selected variable from the moment it is built.
  WindowRolesTest() {
    FreshProcess();
    MakePopulation(Spread(), 10, 20, 0, 100);
    CoreState.POPVAR = 1;
  }
};

TEST_P(WindowRolesTest, EveryControlHasANameAndTheRightRole) {
  const TWindowCase& c = GetParam();
  std::unique_ptr<QWidget> window(c.make());
  ShowActive(window.get());
  const auto special = c.special(window.get());

  QAccessibleInterface* root = Iface(window.get());
  EXPECT_EQ(root->role(), c.windowRole);
  EXPECT_FALSE(root->text(QAccessible::Name).isEmpty());

  const std::vector<QAccessibleInterface*> all = Descendants(window.get());
  // Every widget of the window is reachable by walking the children.
  int reached = 0;
  for (QAccessibleInterface* iface : all) {
    QObject* object = iface->object();
    // Fatal, because the object is dereferenced just below.
    ASSERT_NE(object, nullptr);
    ++reached;
    const QString what = QString("%1 (%2)").arg(object->objectName(),
                                               object->metaObject()->className());
    EXPECT_FALSE(iface->text(QAccessible::Name).trimmed().isEmpty()) << what.toStdString();
    // An object that is no widget casts to null, is not found in the map and falls through to the
    // class rule.
    const auto found = special.find(qobject_cast<QWidget*>(object));
    const QAccessible::Role expected =
        found != special.end() ? found->second : RoleOfClass(object);
    EXPECT_NE(expected, QAccessible::NoRole) << "unexpected kind of control " << what.toStdString();
    EXPECT_EQ(iface->role(), expected) << what.toStdString() << " named "
                                       << iface->text(QAccessible::Name).toStdString();
    // The text field of an editable list is a control of its own on the bus.
    if (iface->role() == QAccessible::ComboBox) {
      for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* part = iface->child(i);
        if (part != nullptr && part->role() == QAccessible::EditableText) {
          EXPECT_FALSE(part->text(QAccessible::Name).isEmpty()) << "text field of " << what.toStdString();
        }
      }
    }
  }
  // Counts the widgets a second time through the QObject tree, independently of the accessibility
  // walk. A control missing from that walk makes `reached` too low, one met twice makes it too
  // high.
  int widgets = 0;
  for (QWidget* child : window->findChildren<QWidget*>()) {
    // The parts of a combo box are the box's own.
    bool inCombo = false;
    // The climb starts at the parent, so a combo box itself counts, while the line edit inside it
    // has the box as an ancestor and does not.
    for (QWidget* up = child->parentWidget(); up != window.get(); up = up->parentWidget())
      if (qobject_cast<QComboBox*>(up)) inCombo = true;
    // Children that are windows of their own, such as popups, are left out.
    if (!inCombo && !child->isWindow()) ++widgets;
  }
  EXPECT_EQ(reached, widgets);
  // The loop over the interfaces only looks widgets up in the map, so an entry that the walk never
  // meets would go unnoticed without this check.
  for (const auto& entry : special) {
    const QObject* widget = entry.first;
    EXPECT_TRUE(std::any_of(all.begin(), all.end(),
                            [widget](QAccessibleInterface* i) { return i->object() == widget; }));
  }
  window->hide();
}

TEST_P(WindowRolesTest, ChildNavigationLeadsBackToTheWindow) {
  std::unique_ptr<QWidget> window(GetParam().make());
  ShowActive(window.get());
  QAccessibleInterface* root = Iface(window.get());
  // Without children the loop below would have nothing to check and the test would pass.
  ASSERT_GT(root->childCount(), 0);
  for (QAccessibleInterface* iface : Descendants(window.get())) {
    QAccessibleInterface* parent = iface->parent();
    ASSERT_NE(parent, nullptr);
    // indexOfChild gives -1 when the parent does not know the child, so going down and going up
    // must agree.
    const int index = parent->indexOfChild(iface);
    ASSERT_GE(index, 0);
    EXPECT_EQ(parent->child(index), iface);
    QAccessibleInterface* up = parent;
    while (up != nullptr && up != root) up = up->parent();
    // The climb stops at the root or at null; null means the chain of parents bypasses the window.
    EXPECT_EQ(up, root);
  }
  window->hide();
}

// A fixed accessible name would hide what a label shows: the name of every
// visible label carries its text (a caption without its colon). A dash for a
// value not known yet is read out in words, an abbreviation in full.
TEST_P(WindowRolesTest, LabelsAreReadWithTheirText) {
  std::unique_ptr<QWidget> window(GetParam().make());
  ShowActive(window.get());
  for (QAccessibleInterface* iface : Descendants(window.get())) {
    auto* label = qobject_cast<QLabel*>(iface->object());
    if (label == nullptr || !label->isVisible()) continue;
    // Trimming comes first so that a colon before trailing spaces is still found, and the colon
    // goes before the comparisons below: "Std.afwijking: " becomes "Std.afwijking:", then
    // "Std.afwijking", and is finally looked for as "Standaardafwijking".
    QString shown = label->text().trimmed();
    if (shown.endsWith(':')) shown.chop(1);
    if (shown.isEmpty() || shown == "-") continue;
    // Abbreviations on screen are read out in full.
    if (shown == "Std.afwijking") shown = "Standaardafwijking";
    // Containment, not equality: a name may say more than the label shows.
    EXPECT_TRUE(iface->text(QAccessible::Name).contains(shown))
        << iface->text(QAccessible::Name).toStdString() << " does not say "
        << shown.toStdString();
  }
  window->hide();
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowRolesTest, testing::ValuesIn(kWindows),
                         [](const testing::TestParamInfo<TWindowCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "main after a load" becomes "mainafteraload". Titles must
                           // stay distinct once their spaces are gone.
                           QString name = QString(info.param.title);
                           name.remove(' ');
                           return name.toStdString();
                         });

TEST(LabelRelations, TheChoosersCaptionLabelsItsList) {
  TVariableForm form;
  const auto relations = Iface(form.VarList)->relations(QAccessible::Label);
  // Fatal, since front() on an empty list is undefined.
  ASSERT_FALSE(relations.isEmpty());
  EXPECT_EQ(relations.front().first->object(), form.Label4);
}

}  // namespace
