// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the windows show of a file's own texts: a title and names as they stand,
// never read as markup ("&" included), and a name cut inside a character at
// its 20th byte without the fragment.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextDocumentFragment>
#include <sstream>

#include "core/core_state.h"
#include "inspection/distribution_form.h"
#include "inspection/variable_form.h"
#include "simulation/statistics_form.h"
#include "main_window/main_form.h"
#include "tests/main_window/main_window_support.h"

namespace {

const QString kTitle = QStringLiteral("<i>Klas</i> 4B & <b>co</b>");
// The name line "Gemeentegrootte  één" keeps its first 20 bytes, which end
// inside the second é.
const QString kCutName = QString::fromUtf8("Gemeentegrootte  \xC3\xA9");
const QString kMarkupName = QStringLiteral("<b>Stem</b> & co");

std::string Population() {
  std::ostringstream text;
  text << kTitle.toStdString() << "\n40 2\nGemeentegrootte  \xC3\xA9\xC3\xA9n\n<b>Stem</b> & co|D\n";
  for (int i = 0; i < 40; ++i) text << 1 + i % 5 << ' ' << i % 2 << '\n';
  return text.str();
}

QString AccessibleName(QWidget* widget) {
  return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

// The label shows `text` as it stands: the same characters, never taken as markup.
void ExpectShownLiterally(const QLabel* label, const QString& text) {
  EXPECT_EQ(label->text(), text);
  EXPECT_EQ(label->textFormat(), Qt::PlainText) << text.toStdString();
}

// The label of a window that names the variable ("Variabele: ...").
QLabel* VariableLabel(QWidget* window) {
  for (QLabel* label : window->findChildren<QLabel*>())
    if (label->accessibleName().startsWith(QStringLiteral("Variabele: "))) return label;
  return nullptr;
}

class FileTextsTest : public testing::Test, public TMainWindowFixture {
 protected:
  FileTextsTest() {
    // Owned by the main window, as at start-up.
    StatisticsForm = new TStatisticsForm(form);
    DistributionForm = new TDistributionForm(form);
    LoadText("klas.pop", Population());
  }
  // Picks variable `item` (from 0) as the target, as the user does.
  void PickTarget(int item) {
    form->VarList->setFocus();
    while (form->VarList->currentIndex() < item) QTest::keyClick(form->VarList, Qt::Key_Down);
    while (form->VarList->currentIndex() > item) QTest::keyClick(form->VarList, Qt::Key_Up);
    ASSERT_EQ(CoreState.TRGVAR, item + 1);
  }
};

TEST_F(FileTextsTest, MainWindowShowsTheTitleAndTheNamesAsTheyStand) {
  ASSERT_TRUE(CoreState.DATAAVAILABLE) << platform.errors.join('\n').toStdString();
  EXPECT_EQ(CoreState.VARNAME[1], "Gemeentegrootte  \xC3\xA9\xC3");  // stored as read
  ExpectShownLiterally(form->PopLab1, kTitle);
  EXPECT_EQ(AccessibleName(form->PopLab1), QStringLiteral("Populatie: ") + kTitle);
  for (QComboBox* list : {form->VarList, form->NrpList, form->AuxList}) {
    SCOPED_TRACE(list->accessibleName().toStdString());
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(0), kCutName);
    EXPECT_EQ(list->itemText(1), kMarkupName);
  }
}

TEST_F(FileTextsTest, ChooserAndDistributionWindowShowTheNamesAsTheyStand) {
  QWidget* chooser = WhileModal([&] { QTest::mouseClick(form->VariableButton, Qt::LeftButton); });
  ASSERT_EQ(chooser, VariableForm);
  ASSERT_EQ(VariableForm->VarList->count(), 2);
  EXPECT_EQ(VariableForm->VarList->itemText(0), kCutName);
  EXPECT_EQ(VariableForm->VarList->itemText(1), kMarkupName);

  for (const auto& [variable, name] : {std::pair{1, kCutName}, std::pair{2, kMarkupName}}) {
    SCOPED_TRACE(variable);
    CoreState.POPVAR = variable;
    DistributionForm->FormActivate();
    DistributionForm->FormPaint();
    ExpectShownLiterally(DistributionForm->Label2, name);
    EXPECT_EQ(DistributionForm->Label2->accessibleName(), QStringLiteral("Variabele: ") + name);
    EXPECT_TRUE(DistributionForm->Bevel1->accessibleDescription().startsWith(QStringLiteral("Histogram van ") + name +
                                                                              QStringLiteral(" in 50 klassen")))
        << DistributionForm->Bevel1->accessibleDescription().toStdString();
  }
}

TEST_F(FileTextsTest, StatisticsAndSimulationWindowsShowTheNameAsItStands) {
  for (int item : {1, 0}) {
    const QString name = item == 0 ? kCutName : kMarkupName;
    SCOPED_TRACE(name.toStdString());
    PickTarget(item);
    StatisticsForm->FormActivate();
    // As it stands, cut with an ellipsis where it is wider than its column.
    const QString lab11 = StatisticsForm->Lab11->text();
    if (lab11 != name) {
      EXPECT_TRUE(lab11.endsWith(QChar(0x2026)) && name.startsWith(lab11.chopped(1))) << lab11.toStdString();
      EXPECT_EQ(QTextDocumentFragment::fromHtml(StatisticsForm->Lab11->toolTip()).toPlainText(), name);
    }
    EXPECT_EQ(StatisticsForm->Lab11->textFormat(), Qt::PlainText);
    EXPECT_EQ(StatisticsForm->Lab11->accessibleName(), QStringLiteral("Doelvariabele: ") + name);

    QString shown, spoken;
    Qt::TextFormat format = Qt::AutoText;
    QWidget* window = WhileModal([&] { QTest::mouseClick(form->SimulationButton, Qt::LeftButton); },
                                 [&](QWidget* modal) {
                                   if (QLabel* label = VariableLabel(modal)) {
                                     shown = label->text();
                                     spoken = label->accessibleName();
                                     format = label->textFormat();
                                   }
                                 });
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(shown, name);
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(spoken, QStringLiteral("Variabele: ") + name);
  }
}

// The desktop's own error box, shown for real so that it can be looked at.
class TRealErrorBoxes : public TFakePlatform {
 public:
  void ShowError(QWidget* parent, const QString& message) override {
    errors << message;
    TPlatform::ShowError(parent, message);
  }
};

TEST_F(FileTextsTest, AnErrorBoxQuotesThePathAndTheFileAsTheyStand) {
  const std::string missing = (folder.Path() / "<big>weg & kwijt.pop").string();
  const std::string badValue = folder.Write("<big>oud & nieuw.pop", "<b>Fout</b>\n2 1\nx\n1\n<b>2</b>&amp;\n");
  const struct {
    std::string path;
    QString quoted;
  } cases[] = {
      {missing, QStringLiteral("\"") + QString::fromStdString(missing) + QStringLiteral("\"")},
      {badValue, QStringLiteral("\"<b>2</b>&amp;\"")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    TRealErrorBoxes desktop;
    desktop.openAnswers.push_back(QString::fromStdString(c.path));
    bool boxShown = false;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    WhileModal([&] { QTest::mouseClick(form->PopulationButton, Qt::LeftButton); }, [&](QWidget* modal) {
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        boxShown = true;
        text = box->text();
        format = box->textFormat();
      }
    });
    ASSERT_TRUE(boxShown);
    ASSERT_EQ(desktop.errors.size(), 1);
    EXPECT_EQ(text, desktop.errors.front());
    EXPECT_TRUE(text.contains(c.quoted)) << text.toStdString();
    EXPECT_EQ(format, Qt::PlainText);
    // The population loaded before stays, its title as it stands.
    ExpectShownLiterally(form->PopLab1, kTitle);
  }
}

}  // namespace
