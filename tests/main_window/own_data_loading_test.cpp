// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Loading a table through "Lees populatie": the dialog that chooses among
// more than ten variables, and the one notice of what was left out.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "core/core_state.h"
#include "main_window/main_form.h"
#include "tests/core/spreadsheet_fixtures.h"
#include "tests/support/core_support.h"
#include "tests/main_window/main_window_support.h"
#include "forms/form_layout.h"
#include "widgets/variable_choice_dialog.h"

namespace {

// Loads tables into the main window and checks what arrives in the variable lists and in
// CoreState, and what the user is told. Tests on the fixture queue any answer to the variable
// choice first, then load, then read the requests, errors and notices that the fake platform has
// recorded. The recordings pile up over several loads in one test, so loops clear them between
// passes. The later tests show the real choice dialog, first by itself and finally inside a load,
// where a platform class passes the question on to it.
class OwnDataLoadingTest : public testing::Test, public TMainWindowFixture {};

// Twelve numeric columns v1..v12 and a text column "naam"; a record that
// misses v12 only.
std::string TwelveVariables() {
  std::string text = "naam";
  for (int k = 1; k <= 12; ++k) text += ";v" + std::to_string(k);
  text += "\n";
  for (int i = 1; i <= 5; ++i) {
    text += "x";
    // The cells have a decimal comma: for k = 1 and i = 1 this writes "11,5", which has to arrive
    // as 11.5.
    for (int k = 1; k <= 12; ++k) text += ";" + std::to_string(10 * k + i) + ",5";
    text += "\n";
  }
  // The closing semicolon leaves the thirteenth cell, v12, empty. The record is therefore
  // incomplete only for a choice that includes v12.
  text += "y;1;2;3;4;5;6;7;8;9;10;11;\n";
  return text;
}

QStringList Items(QComboBox* list) {
  QStringList items;
  for (int k = 0; k < list->count(); ++k) items << list->itemText(k);
  return items;
}

TEST_F(OwnDataLoadingTest, TheOpenDialogOffersPopulationFilesFirstThenTables) {
  Load(std::nullopt);
  ASSERT_EQ(platform.openRequests.size(), 1u);
  // Qt separates the filters of a file dialog with ";;", so matching up to there pins the
  // population files as the complete first entry.
  EXPECT_TRUE(platform.openRequests[0].filter.startsWith("Population file (*.pop);;"));
  for (const char* pattern : {"*.csv", "*.tsv", "*.txt", "*.xlsx", "*.ods", "*.sav", "*.zsav", "*.por", "*.dta",
                              "*.sas7bdat"})
    EXPECT_TRUE(platform.openRequests[0].filter.contains(pattern)) << pattern;
}

TEST_F(OwnDataLoadingTest, ATableThatLosesNothingLoadsWithoutANotice) {
  LoadText("enquete.csv", "Leeftijd;Stemt|D\n18;1\n40;0\n65;1\n");
  EXPECT_TRUE(platform.errors.isEmpty());
  EXPECT_TRUE(platform.notices.isEmpty());
  EXPECT_TRUE(platform.variableRequests.empty());
  EXPECT_EQ(form->PopLab1->text(), QStringLiteral("enquete"));
  // The "|D" after a name in the header is not part of the name that the lists show.
  EXPECT_EQ(Items(form->VarList), (QStringList{"Leeftijd", "Stemt"}));
  EXPECT_TRUE(CoreState.DATAAVAILABLE);
  EXPECT_EQ(CoreState.MM, 3);
}

TEST_F(OwnDataLoadingTest, TheChoiceDecidesTheVariablesAndTheNoticeSaysWhatWentOut) {
  // The answer holds positions counted from 0 among the variables offered. The text column "naam"
  // is not offered, so 0 is v1 and 11 is v12. It must be queued before the load, which asks while
  // it runs.
  platform.variableAnswers.push_back(std::vector<int>{0, 11});
  LoadText("veel.csv", TwelveVariables());
  ASSERT_TRUE(platform.errors.isEmpty()) << platform.errors.join('\n').toStdString();
  ASSERT_EQ(platform.variableRequests.size(), 1u);
  EXPECT_EQ(platform.variableRequests[0].size(), 12);
  EXPECT_EQ(platform.variableRequests[0].first(), "v1");
  for (QComboBox* list : {form->VarList, form->NrpList, form->AuxList})
    EXPECT_EQ(Items(list), (QStringList{"v1", "v12"}));
  EXPECT_EQ(CoreState.N, 5);  // the record without v12 is left out
  // DATA counts from 1, so this is v1 of the first record: 10 * 1 + 1 with ",5" behind it.
  EXPECT_EQ(CoreState.DATA[1][1], 11.5);
  ASSERT_EQ(platform.notices.size(), 1);
  // Each kind of loss has its own line in a single notice. Twelve variables offered less two
  // chosen makes the ten listed, and the last record counts as lost because v12 was chosen.
  EXPECT_EQ(platform.notices[0],
            "Niet alles uit het bestand is geladen.\n"
            "1 kolom met tekst is weggelaten: \"naam\".\n"
            "10 variabelen zijn niet gekozen: \"v2\", \"v3\", \"v4\", \"v5\", \"v6\", \"v7\", \"v8\", \"v9\", "
            "\"v10\" en \"v11\".\n"
            "1 record met een ontbrekende waarde is weggelaten.");
}

TEST_F(OwnDataLoadingTest, CancellingTheChoiceChangesNothing) {
  // A population is loaded first so that there is something a cancelled load could damage.
  LoadText("eerst.pop", PopulationText40());
  const std::string title = CoreState.POPNAME;
  const QStringList before = Items(form->VarList);
  // An empty optional stands for cancelling, unlike a vector with positions. Cancelling is no
  // failure either, so neither an error nor a notice may follow.
  platform.variableAnswers.push_back(std::nullopt);
  LoadText("veel.csv", TwelveVariables());
  EXPECT_TRUE(platform.errors.isEmpty());
  EXPECT_TRUE(platform.notices.isEmpty());
  EXPECT_EQ(CoreState.POPNAME, title);
  EXPECT_EQ(CoreState.N, 40);
  EXPECT_EQ(Items(form->VarList), before);
  EXPECT_EQ(form->PopLab1->text(), QString::fromStdString(title));
}

TEST_F(OwnDataLoadingTest, ARefusedTableShowsWhy) {
  // Both columns hold text, so no variable is left. That is reported as an error and not as a
  // notice, because nothing at all is loaded.
  LoadText("tekst.csv", "naam;plaats\nJan;A\nPiet;B\n");
  ASSERT_EQ(platform.errors.size(), 1);
  EXPECT_TRUE(platform.errors[0].contains("geen bruikbare variabele")) << platform.errors[0].toStdString();
  EXPECT_TRUE(platform.notices.isEmpty());
  EXPECT_FALSE(CoreState.DATAAVAILABLE);
}

TEST_F(OwnDataLoadingTest, SpreadsheetsLoadAsTheirTableAndSayWhatWentOut) {
  using namespace spreadsheet_fixture;
  TTempDir dir;
  // A cell with t="s" holds an index into the shared strings given to XlsxParts below, and the
  // other cells hold the number itself. The last row thus reads An, 4, 0.
  const std::string rows = "<row><c t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c><c t=\"s\"><v>2</v></c></row>"
                           "<row><c t=\"s\"><v>3</v></c><c><v>2.5</v></c><c><v>1</v></c></row>"
                           "<row><c t=\"s\"><v>4</v></c><c><v>4</v></c><c><v>0</v></c></row>";
  const std::string odsRows = OdsRow(OdsText("Naam") + OdsText("Uren") + OdsText("Stemt")) +
                              OdsRow(OdsText("Jan") + OdsNumber("2.5", "2,5") + OdsNumber("1", "1")) +
                              OdsRow(OdsText("An") + OdsNumber("4", "4") + OdsNumber("0", "0"));
  for (const std::string& path :
       {WriteZip((dir.Path() / "enquete.xlsx").string(), XlsxParts(rows, {"Naam", "Uren", "Stemt", "Jan", "An"})),
        WriteZip((dir.Path() / "enquete.ods").string(), OdsParts(odsRows))}) {
    SCOPED_TRACE(path);
    // Both files go through the same platform, so without this the second pass would find two
    // notices.
    platform.notices.clear();
    Load(QString::fromStdString(path));
    ASSERT_TRUE(platform.errors.isEmpty()) << platform.errors.join('\n').toStdString();
    EXPECT_EQ(form->PopLab1->text(), QStringLiteral("enquete"));
    EXPECT_EQ(Items(form->VarList), (QStringList{"Uren", "Stemt"}));
    // With "Naam" left out, "Uren" moves up to be variable 1.
    EXPECT_EQ(CoreState.DATA[1][1], 2.5);
    ASSERT_EQ(platform.notices.size(), 1);
    EXPECT_EQ(platform.notices[0], "Niet alles uit het bestand is geladen.\n1 kolom met tekst is weggelaten: \"Naam\".");
  }
}

TEST_F(OwnDataLoadingTest, AFileNoReaderKnowsSaysWhatToDoAndChangesNothing) {
  LoadText("eerst.pop", PopulationText40());
  const std::string title = CoreState.POPNAME;
  const QStringList before = Items(form->VarList);
  TTempDir dir;
  const std::string docx =
      spreadsheet_fixture::WriteZip((dir.Path() / "verslag.docx").string(), {{"word/document.xml", "<w:document/>"}});
  // The first file is eight bytes followed by 504 zeros, 512 in all. The second is a proper zip
  // archive, but with no spreadsheet in it.
  for (const std::string& path :
       {dir.Write("cijfers.xls", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0')), docx}) {
    SCOPED_TRACE(path);
    platform.errors.clear();
    Load(QString::fromStdString(path));
    ASSERT_EQ(platform.errors.size(), 1);
    EXPECT_TRUE(platform.errors[0].contains("sla het op als CSV of .xlsx")) << platform.errors[0].toStdString();
    EXPECT_TRUE(platform.notices.isEmpty());
    EXPECT_EQ(CoreState.POPNAME, title);
    EXPECT_EQ(CoreState.N, 40);
    EXPECT_EQ(Items(form->VarList), before);
  }
}

TEST_F(OwnDataLoadingTest, AnIdentifierIsNoVariableAndCutNamesAreNumbered) {
  LoadText("enquete.csv",
           "Nr;Aantal uur per week studie;Aantal uur per week werk\n1;12;8\n2;20;0\n3;6;16\n");
  ASSERT_TRUE(platform.errors.isEmpty()) << platform.errors.join('\n').toStdString();
  // Cut to 20 bytes both names become "Aantal uur per week " and can't be told apart. The number
  // has to fit within the same 20 bytes, so 18 bytes of the name remain, followed by a space and
  // the digit.
  EXPECT_EQ(Items(form->VarList), (QStringList{"Aantal uur per wee 1", "Aantal uur per wee 2"}));
  EXPECT_EQ(form->VarList->currentIndex(), 0);
  ASSERT_EQ(platform.notices.size(), 1);
  EXPECT_EQ(platform.notices[0],
            "Niet alles uit het bestand is geladen.\n"
            "1 kolom die de records nummert (1, 2, 3, ...) is weggelaten: \"Nr\".\n"
            "Namen die ingekort tot 20 bytes gelijk zijn, zijn genummerd: \"Aantal uur per week studie\" heet "
            "\"Aantal uur per wee 1\", \"Aantal uur per week werk\" heet \"Aantal uur per wee 2\".");
}

// The real dialog, driven from the keyboard inside a load.
class RealChoicePlatform : public TFakePlatform {
 public:
  // The qualified call skips the fake's queued answers and opens the real dialog. Notices and
  // errors are still recorded by the fake.
  std::optional<std::vector<int>> ChooseVariables(QWidget* parent, const QStringList& names, int most) override {
    return TPlatform::ChooseVariables(parent, names, most);
  }
};

TEST(VariableChoiceDialogTest, FirstTenCheckedAndLoadOnlyForOneToTen) {
  QStringList names;
  for (int k = 1; k <= 12; ++k) names << QStringLiteral("v%1").arg(k);
  TVariableChoiceDialog dialog(nullptr, names, 10);
  ShowActive(&dialog);
  EXPECT_EQ(dialog.windowTitle(), "Kies variabelen");
  ASSERT_EQ(dialog.List->count(), 12);
  EXPECT_EQ(dialog.Chosen(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_TRUE(dialog.LoadButton->isEnabled());
  EXPECT_EQ(dialog.CountLabel->text(), "10 gekozen.");
  EXPECT_EQ(dialog.CancelButton->text(), "Annuleer");

  // Space on the current item toggles its check box, as for a user.
  auto toggle = [&](int row) {
    dialog.List->setFocus();
    // Space acts on the current row, so the row has to be set before the key is sent.
    dialog.List->setCurrentRow(row);
    QTest::keyClick(dialog.List, Qt::Key_Space);
  };
  // Ten are checked from the start, so one more exceeds the limit and blocks loading.
  toggle(11);
  EXPECT_FALSE(dialog.LoadButton->isEnabled());
  EXPECT_EQ(dialog.CountLabel->text(), "11 gekozen: kies er 1 tot 10.");
  // Unchecking the first ten leaves only row 11, which brings the count back within 1 to 10.
  for (int row = 0; row < 10; ++row) toggle(row);
  EXPECT_EQ(dialog.Chosen(), (std::vector<int>{11}));
  EXPECT_TRUE(dialog.LoadButton->isEnabled());
  toggle(11);
  EXPECT_FALSE(dialog.LoadButton->isEnabled());
  EXPECT_EQ(dialog.CountLabel->text(), "0 gekozen: kies er 1 tot 10.");
}

// Laid out as a standard dialog: at the size it opens with each control
// stands where its description has it (and where the page places it); the
// list grows with the window; Enter presses the button that has the focus,
// elsewhere "Laad".
TEST(VariableChoiceDialogTest, ControlsWhereTheDescriptionHasThemAndEnterAsAStandardDialog) {
  QStringList names;
  for (int k = 1; k <= 12; ++k) names << QStringLiteral("v%1").arg(k);
  TVariableChoiceDialog dialog(nullptr, names, 10);
  ShowActive(&dialog);
  const TWindowLayout& layout = VariableChoiceDialogLayout();
  EXPECT_EQ(dialog.size(), QSize(layout.width, layout.height));
  for (const TControlLayout& control : layout.controls) {
    // Controls are found by object name, so a control's object name must equal its name in the
    // layout description.
    auto* made = dialog.findChild<QWidget*>(QString::fromLatin1(control.name));
    ASSERT_NE(made, nullptr) << control.name;
    EXPECT_EQ(made->geometry(), QRect(control.rect.left, control.rect.top, control.rect.width, control.rect.height))
        << control.name;
  }
  EXPECT_EQ(QApplication::focusWidget(), dialog.List);
  dialog.resize(layout.width + 100, layout.height + 100);
  QApplication::processEvents();
  // The list takes up all the extra room in both directions: 338 x 316 becomes 438 x 416.
  EXPECT_EQ(dialog.List->size(), QSize(338 + 100, 316 + 100));

  // -1 is neither Rejected (0) nor Accepted (1), so a dialog that never finishes can't pass for
  // either.
  int result = -1;
  QObject::connect(&dialog, &QDialog::finished, [&](int r) { result = r; });
  dialog.CancelButton->setFocus();
  QTest::keyClick(dialog.CancelButton, Qt::Key_Return);
  EXPECT_EQ(result, QDialog::Rejected);
  // The first Return closed the dialog, so it is shown again before the second. Ten variables are
  // still checked, which keeps "Laad" enabled.
  ShowActive(&dialog);
  dialog.List->setFocus();
  QTest::keyClick(dialog.List, Qt::Key_Return);
  EXPECT_EQ(result, QDialog::Accepted);
}

TEST(VariableChoiceDialogTest, ChosenInsideALoadAndCancelled) {
  // The platform is declared before the form is made and outlives it, as the form is deleted by
  // hand at the end.
  RealChoicePlatform platform;
  FreshProcess();
  TMainForm* form = new TMainForm();
  ShowActive(form);
  TTempDir folder;
  const QString path = QString::fromStdString(folder.Write("veel.csv", TwelveVariables()));

  // LoadPopulation doesn't return while the dialog is open, so the second function operates the
  // dialog from inside that call.
  QWidget* seen = WhileModal([&] { form->LoadPopulation(path); },
                             [](QWidget* modal) {
                               auto* dialog = qobject_cast<TVariableChoiceDialog*>(modal);
                               ASSERT_TRUE(dialog);
                               // Of the ten checked at the start this leaves v4 to v10: seven
                               // variables, with v4 as number 1. Not chosen are these three plus
                               // v11 and v12, the five in the notice.
                               for (int row : {0, 1, 2}) dialog->List->item(row)->setCheckState(Qt::Unchecked);
                               QTest::mouseClick(dialog->LoadButton, Qt::LeftButton);
                             });
  ASSERT_TRUE(seen);
  ASSERT_EQ(CoreState.P, 7);
  EXPECT_EQ(CoreState.VARNAME[1], "v4");
  ASSERT_EQ(platform.notices.size(), 1);
  EXPECT_TRUE(platform.notices[0].contains("5 variabelen zijn niet gekozen: \"v1\", \"v2\", \"v3\", \"v11\" en \"v12\""))
      << platform.notices[0].toStdString();

  const std::string title = CoreState.POPNAME;
  WhileModal([&] { form->LoadPopulation(path); },
             [](QWidget* modal) {
               auto* dialog = qobject_cast<TVariableChoiceDialog*>(modal);
               ASSERT_TRUE(dialog);
               QTest::mouseClick(dialog->CancelButton, Qt::LeftButton);
             });
  EXPECT_EQ(CoreState.P, 7);
  EXPECT_EQ(CoreState.POPNAME, title);
  // The one notice is still that of the first load; the cancelled load added none.
  EXPECT_EQ(platform.notices.size(), 1);
  delete form;
}

}  // namespace
