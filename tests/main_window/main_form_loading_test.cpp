// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Loading a population through "Lees populatie" or by dropping the file on the
// window: what the window shows and sets afterwards, and that a cancelled or
// failed load changes nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QTest>
#include <QUrl>
#include <functional>
#include <memory>
#include <vector>

#include "core/core_state.h"
#include "main_window/main_form.h"
#include "tests/main_window/main_window_support.h"

namespace {

// Brings population files into the main window, through the button or as synthetic drag and drop
// events, and checks the result on screen and in CoreState. Screen and Settings each turn a whole
// state into one text, so a test can take both before an action and demand equality afterwards.
// The platform object answers the open dialog and collects requests and error messages; these
// lists grow until a test clears them, so the counts depend on that order. Load takes a path or
// nothing, where nothing means a cancelled dialog, and LoadText starts from a file name and its
// contents.
class MainFormLoadingTest : public testing::Test, public TMainWindowFixture {};

// Everything the window shows, as one comparable text.
QString Screen(TMainForm* form) {
  QStringList parts;
  // The accessible names are included because value labels repeat their value there, and a stale
  // one would not show in the text.
  for (QLabel* label : form->findChildren<QLabel*>()) parts << label->text() << label->accessibleName();
  for (QLineEdit* edit : form->findChildren<QLineEdit*>()) parts << edit->text();
  for (QComboBox* list : form->findChildren<QComboBox*>()) {
    // The state of being editable is part of the text, as a list changes from editable to
    // pick-only at a load even where its other values might agree.
    parts << QString::number(list->count()) << QString::number(list->currentIndex()) << list->currentText()
          << (list->isEditable() ? QStringLiteral("editable") : QStringLiteral("pick-only"));
    for (int k = 0; k < list->count(); ++k) parts << list->itemText(k);
  }
  for (QRadioButton* button : form->findChildren<QRadioButton*>())
    parts << (button->isChecked() ? QStringLiteral("x") : QStringLiteral("o"));
  return parts.join(QLatin1Char('|'));
}

TEST_F(MainFormLoadingTest, OpenDialogAsksForAPopulationFile) {
  // The dialog is cancelled, but the request with its title and filter is recorded all the same.
  Load(std::nullopt);
  ASSERT_EQ(platform.openRequests.size(), 1u);
  EXPECT_EQ(platform.openRequests[0].title, QStringLiteral("Read population file"));
  // Population files stay the first and default type; tables follow.
  EXPECT_TRUE(platform.openRequests[0].filter.startsWith(QStringLiteral("Population file (*.pop);;")));
}

// The extensions a filter such as "SPSS-bestand (*.sav *.por)" lists.
QStringList FilterPatterns(const QString& filter) {
  // Searches from the end, so brackets in the description do no harm. For "SPSS-bestand (*.sav
  // *.por)" the bracket is at 13 of 26 characters, and the 11 characters from 14 on give two
  // patterns. The filter must end in a closing bracket.
  const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
  return filter.mid(open + 1, filter.size() - open - 2).split(QLatin1Char(' '));
}

// Population files stay first and the default; one filter takes every kind
// a reader knows, and the last any file at all.
TEST_F(MainFormLoadingTest, OpenDialogOffersEverySupportedKindAndAnyFile) {
  Load(std::nullopt);
  ASSERT_EQ(platform.openRequests.size(), 1u);
  const QStringList filters = platform.openRequests[0].filter.split(QStringLiteral(";;"));
  // The population filter, the combined filter, at least one separate kind and the one for any
  // file; the indexing below depends on it.
  ASSERT_GE(filters.size(), 4);
  EXPECT_EQ(filters.first(), QStringLiteral("Population file (*.pop)"));
  EXPECT_EQ(filters.last(), QStringLiteral("Alle bestanden (*)"));
  ASSERT_TRUE(filters[1].startsWith(QStringLiteral("Alle ondersteunde bestanden (")));
  const QStringList supported = FilterPatterns(filters[1]);
  // Leaves out the first two filters and the last. With five filters this takes two, at positions
  // 2 and 3.
  for (const QString& filter : filters.mid(2, filters.size() - 3))
    for (const QString& pattern : FilterPatterns(filter))
      EXPECT_TRUE(supported.contains(pattern)) << pattern.toStdString() << " of " << filter.toStdString();
  for (const char* pattern : {"*.pop", "*.csv", "*.xlsx", "*.ods", "*.sav", "*.dta", "*.sas7bdat"})
    EXPECT_TRUE(supported.contains(QString::fromLatin1(pattern))) << pattern;

  // Qt's own dialog shows them in this order, the first chosen.
  QStringList shown;
  QString chosenFilter;
  // A TPlatform of its own, not the recording one of the fixture, so that a real QFileDialog is
  // fed the recorded request.
  TPlatform desktop;
  const bool seen = WhileFileDialog([&] { desktop.ChooseOpenFile(form, platform.openRequests[0]); },
                                    [&](QFileDialog* dialog) {
                                      // Copied out while the dialog is open, because the checks
                                      // come after it has closed.
                                      shown = dialog->nameFilters();
                                      chosenFilter = dialog->selectedNameFilter();
                                      dialog->reject();
                                    });
  EXPECT_TRUE(seen);
  EXPECT_EQ(shown, filters);
  EXPECT_EQ(chosenFilter, QStringLiteral("Population file (*.pop)"));
}

TEST_F(MainFormLoadingTest, ALoadFillsListsLabelsAndDefaults) {
  LoadText("peiling.pop", PopulationText1000());
  ASSERT_TRUE(platform.errors.isEmpty()) << platform.errors.join(QLatin1Char('\n')).toStdString();
  const TCoreState& s = CoreState;
  EXPECT_TRUE(s.DATAAVAILABLE);
  EXPECT_EQ(s.POPNAME, "Peiling 1000");
  EXPECT_EQ(form->PopLab1->text(), QStringLiteral("Peiling 1000"));
  EXPECT_EQ(form->PopLab2->text(), QStringLiteral("3"));
  EXPECT_EQ(form->PopLab3->text(), QStringLiteral("1000"));
  EXPECT_EQ(form->PopLab3->accessibleName(), QStringLiteral("Aantal personen: 1000"));
  EXPECT_EQ(form->PopLab3->pos(), QPoint(132, 90));
  // The label had the width for "0"; it must have grown to fit the new number, at its old place.
  EXPECT_EQ(form->PopLab3->width(), form->PopLab3->fontMetrics().horizontalAdvance(QStringLiteral("1000")));
  for (QComboBox* list : {form->VarList, form->NrpList, form->AuxList}) {
    EXPECT_FALSE(list->isEditable());
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(0), QStringLiteral("Leeftijd"));
    EXPECT_EQ(list->itemText(1), QStringLiteral("Stemgedrag"));
    EXPECT_EQ(list->itemText(2), QStringLiteral("Inkomen"));
    EXPECT_EQ(list->currentIndex(), 0);
  }
  // The record counts variables from 1 and the lists count from 0, so item 0 is variable 1.
  EXPECT_EQ(s.TRGVAR, 1);
  EXPECT_EQ(s.NRPVAR, 1);
  EXPECT_EQ(s.AUXVAR, 1);
  EXPECT_EQ(s.MM, 100);
  EXPECT_EQ(form->EditSampleSize->text(), QStringLiteral("100"));
  // The fields show response in per cent, the record holds the share that does not respond: 95
  // becomes 1 - 0.95 = 0.05, and 5 becomes 0.95.
  EXPECT_EQ(s.NR1, 0.05);
  EXPECT_EQ(s.NR2, 0.95);
  EXPECT_EQ(form->EditNrpLow->text(), QStringLiteral("95"));
  EXPECT_EQ(form->EditNrpUpp->text(), QStringLiteral("5"));
  EXPECT_EQ(form->EditLowBound->text(), QStringLiteral("18.0"));
  EXPECT_EQ(form->EditUppBound->text(), QStringLiteral("95.0"));
  EXPECT_EQ(s.LBOUND, 18.0);
  EXPECT_EQ(s.UBOUND, 95.0);
  EXPECT_EQ(s.SIM, 1000);
  EXPECT_EQ(s.COMPRESSION, 1);
  EXPECT_FALSE(s.NONRESP);
  EXPECT_FALSE(s.WEIGHTING);
  EXPECT_FALSE(s.INTERVAL);
}

TEST_F(MainFormLoadingTest, SmallPercentagePopulationShowsItsSizeAndBoundsInPerCent) {
  LoadText("klein.pop", PopulationText40());
  ASSERT_TRUE(CoreState.DATAAVAILABLE);
  // The starting sample size was 100 for the population of 1000; a small population gets a smaller
  // one.
  EXPECT_EQ(CoreState.MM, 40);
  EXPECT_EQ(form->EditSampleSize->text(), QStringLiteral("40"));
  EXPECT_EQ(form->EditLowBound->text(), QStringLiteral("0.0"));
  EXPECT_EQ(form->EditUppBound->text(), QStringLiteral("100.0"));
  // For a percentage variable the screen shows a hundred times the record: 1.0 appears as 100.0.
  // The age bounds of the other population, 18 and 95, are shown unscaled.
  EXPECT_EQ(CoreState.LBOUND, 0.0);
  EXPECT_EQ(CoreState.UBOUND, 1.0);
}

TEST_F(MainFormLoadingTest, TitleInWindows1252IsShownAsSuch) {
  // In Windows-1252 byte E9 is an e with acute accent and byte 80 the euro sign. In Latin-1 byte
  // 80 is a control character, so the euro sign tells the two encodings apart. The rest of the
  // file is two persons with one variable, A.
  LoadText("cafe.pop", "Caf\xe9 \x80 peiling\n2 1\nA\n1\n2\n");
  ASSERT_TRUE(CoreState.DATAAVAILABLE);
  EXPECT_EQ(form->PopLab1->text(), QString::fromUtf8("Caf\u00e9 \u20ac peiling"));
}

TEST_F(MainFormLoadingTest, ALoadResetsChangedSettingsAndTheWindowShowsWhatIsInForce) {
  LoadText("peiling.pop", PopulationText1000());
  // Moves the settings away from their starting values first, since a reset of unchanged settings
  // could not be seen.
  QTest::mouseClick(form->YesButton, Qt::LeftButton);
  QTest::mouseClick(form->YesButton2, Qt::LeftButton);
  QTest::mouseClick(form->C8Button, Qt::LeftButton);
  QTest::mouseClick(form->IntButton, Qt::LeftButton);
  Enter(form->EditNrpLow, QStringLiteral("70"));
  Enter(form->EditNrpUpp, QStringLiteral("30"));
  Enter(form->EditSim, QStringLiteral("50"));
  Enter(form->EditSampleSize, QStringLiteral("300"));
  for (QComboBox* list : {form->VarList, form->NrpList, form->AuxList}) {
    list->setFocus();
    // One press moves a list from item 0 to item 1, which is variable 2 in the record.
    QTest::keyClick(list, Qt::Key_Down);
  }
  Settle();
  // Makes sure that the changes arrived; otherwise the checks after the second load would pass
  // without any reset.
  ASSERT_EQ(CoreState.TRGVAR, 2);
  ASSERT_EQ(CoreState.COMPRESSION, 8);
  ASSERT_EQ(CoreState.SIM, 50);

  // The same contents under another name, so the reset cannot depend on the population being a
  // different one.
  LoadText("nogmaals.pop", PopulationText1000());
  const TCoreState& s = CoreState;
  EXPECT_TRUE(form->NoButton->isChecked());
  EXPECT_TRUE(form->NoButton2->isChecked());
  EXPECT_TRUE(form->C1Button->isChecked());
  EXPECT_TRUE(form->EstButton->isChecked());
  EXPECT_EQ(form->EditNrpLow->text(), QStringLiteral("95"));
  EXPECT_EQ(form->EditNrpUpp->text(), QStringLiteral("5"));
  EXPECT_EQ(form->EditSim->text(), QStringLiteral("1000"));
  EXPECT_EQ(form->EditSampleSize->text(), QStringLiteral("100"));
  for (QComboBox* list : {form->VarList, form->NrpList, form->AuxList}) {
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_EQ(list->count(), 3);
  }
  EXPECT_FALSE(s.NONRESP);
  EXPECT_FALSE(s.WEIGHTING);
  EXPECT_FALSE(s.INTERVAL);
  EXPECT_EQ(s.COMPRESSION, 1);
  EXPECT_EQ(s.SIM, 1000);
  EXPECT_EQ(s.MM, 100);
  EXPECT_EQ(s.NR1, 0.05);
  EXPECT_EQ(s.NR2, 0.95);
  EXPECT_EQ(s.TRGVAR, 1);
  EXPECT_EQ(s.NRPVAR, 1);
  EXPECT_EQ(s.AUXVAR, 1);
  EXPECT_EQ(s.LBOUND, 18.0);
  EXPECT_EQ(s.UBOUND, 95.0);
}

TEST_F(MainFormLoadingTest, CancelledOrFailedLoadChangesNothingBeforeAndAfterAPopulation) {
  for (const bool loaded : {false, true}) {
    SCOPED_TRACE(loaded ? "after a load" : "before any load");
    if (loaded) {
      LoadText("peiling.pop", PopulationText1000());
      ASSERT_TRUE(CoreState.DATAAVAILABLE);
      // A factor of 4 and 60 simulations differ from what a load sets, 1 and 1000, so a failed
      // load that still resets something is noticed.
      QTest::mouseClick(form->C4Button, Qt::LeftButton);
      Enter(form->EditSim, QStringLiteral("60"));
    }
    platform.errors.clear();
    // Taken after the changes above and compared after each of the three attempts, so that a
    // partial change by one of them is caught at once.
    const QString screen = Screen(form);
    const std::string settings = Settings();

    Load(std::nullopt);
    EXPECT_EQ(Screen(form), screen);
    EXPECT_EQ(Settings(), settings);
    EXPECT_TRUE(platform.errors.isEmpty());

    // Announces three persons and two variables. The heading and the first row are well formed;
    // the decimal comma in the second row is what breaks the file.
    const std::string broken = "Kapot\n3 2\nA\nB\n1 2\n3 4,5\n5 6\n";
    LoadText("kapot.pop", broken);
    EXPECT_EQ(Screen(form), screen);
    EXPECT_EQ(Settings(), settings);
    EXPECT_EQ(platform.errors.size(), 1);

    const std::string missing = folder.Path().string() + "/ontbreekt.pop";
    Load(QString::fromStdString(missing));
    EXPECT_EQ(Screen(form), screen);
    EXPECT_EQ(Settings(), settings);
    // The message about the broken file is still the first in the list, so the one about the
    // missing file is the second.
    ASSERT_EQ(platform.errors.size(), 2);
    EXPECT_EQ(platform.errors[1].toStdString(),
              "Het bestand \"" + missing + "\" kan niet worden geopend: het bestaat niet.");
  }
}

// Drags `data` from outside the program over the middle of `target` and lets
// go there, as a file manager does; true when the window took the drag.
bool DragAndDrop(QWidget* target, const QMimeData& data) {
  const QPoint at = target->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &move);
  // Read before the drop, so the answer is about the drag alone. Qt offers a drag to the parents
  // of a widget that does not take it, which lets a drop on a panel reach the window.
  const bool taken = enter.isAccepted() && move.isAccepted();
  QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data, Qt::LeftButton,
                  Qt::NoModifier);
  // Sent even when the drag was refused; callers compare the window's state to see that nothing
  // came of it.
  QApplication::sendEvent(target, &drop);
  Settle();
  return taken;
}

// Files as a file manager offers them: a list of addresses, and the same
// addresses as plain text for programs that take only text.
std::unique_ptr<QMimeData> Files(const QStringList& paths) {
  // The caller owns the data and the events merely point to it. A temporary passed to DragAndDrop
  // lives until that call has returned, which is long enough.
  auto data = std::make_unique<QMimeData>();
  QList<QUrl> urls;
  QStringList texts;
  for (const QString& path : paths) {
    urls << QUrl::fromLocalFile(path);
    texts << urls.back().toString();
  }
  data->setUrls(urls);
  data->setText(texts.join(QLatin1Char('\n')));
  return data;
}

QString Path(const TTempDir& folder, const std::string& name, const std::string& text) {
  return QString::fromStdString(folder.Write(name, text));
}

// Dropped anywhere on the window, on a panel or on an edit field, a file
// leaves the window and the record exactly as "Lees populatie" leaves them.
TEST_F(MainFormLoadingTest, ADroppedFileLoadsAsLeesPopulatieWould) {
  const QString small = Path(folder, "klein.pop", PopulationText40());
  const QString large = Path(folder, "peiling.pop", PopulationText1000());
  // The reference is made through the button, so the drops below are measured against the real
  // result of "Lees populatie".
  Load(large);
  ASSERT_TRUE(platform.errors.isEmpty());
  const QString loadedScreen = Screen(form);
  const std::string loadedSettings = Settings();

  for (QWidget* target : {static_cast<QWidget*>(form), static_cast<QWidget*>(form->Panel2),
                          static_cast<QWidget*>(form->EditSampleSize), static_cast<QWidget*>(form->VarList)}) {
    SCOPED_TRACE(target->metaObject()->className());
    // Puts another population in place before each drop; without it the window would already show
    // the expected state, which the next check rules out.
    Load(small);
    ASSERT_NE(Screen(form), loadedScreen);
    // A drop must also reset the settings, so this 60 has to become 1000 again.
    Enter(form->EditSim, QStringLiteral("60"));
    // Loading through the button made a request of its own, which must not be counted against the
    // drop.
    platform.openRequests.clear();
    EXPECT_TRUE(DragAndDrop(target, *Files({large})));
    EXPECT_EQ(Screen(form), loadedScreen);
    EXPECT_EQ(Settings(), loadedSettings);
    EXPECT_TRUE(platform.errors.isEmpty());
    EXPECT_TRUE(platform.openRequests.empty()) << "a drop opens no dialog";
  }
}

TEST_F(MainFormLoadingTest, AMalformedDropShowsTheReadersMessageAndChangesNothing) {
  const QString broken = Path(folder, "kapot.pop", "Kapot\n3 2\nA\nB\n1 2\n3 4,5\n5 6\n");
  // Fetches the message through the button first; the drop has to give exactly the same one.
  Load(broken);
  ASSERT_EQ(platform.errors.size(), 1);
  const QString readersMessage = platform.errors[0];
  ASSERT_FALSE(readersMessage.isEmpty());
  platform.errors.clear();

  for (const bool loaded : {false, true}) {
    SCOPED_TRACE(loaded ? "after a load" : "before any load");
    if (loaded) LoadText("peiling.pop", PopulationText1000());
    // Emptied in both rounds, so the single message expected below comes from the drop.
    platform.errors.clear();
    const QString screen = Screen(form);
    const std::string settings = Settings();
    EXPECT_TRUE(DragAndDrop(form, *Files({broken})));
    ASSERT_EQ(platform.errors.size(), 1);
    EXPECT_EQ(platform.errors[0], readersMessage);
    EXPECT_EQ(Screen(form), screen);
    EXPECT_EQ(Settings(), settings);
  }
}

TEST_F(MainFormLoadingTest, ADropOfAnythingButOneFileDoesNothing) {
  LoadText("peiling.pop", PopulationText1000());
  const QString good = Path(folder, "klein.pop", PopulationText40());
  const QString other = Path(folder, "ander.pop", PopulationText40());
  struct Case {
    const char* name;
    // A function and not the data itself, because each case is dropped on two targets and gets
    // fresh data for each.
    std::function<std::unique_ptr<QMimeData>()> data;
  };
  const std::vector<Case> cases = {
      {"plain text", [] {
         auto data = std::make_unique<QMimeData>();
         // This text is a well-formed population of three persons and one variable, so it is
         // refused for being text and not for its contents.
         data->setText(QStringLiteral("Kapot\n3 1\nA\n1\n2\n3\n"));
         return data;
       }},
      {"a web address", [] {
         auto data = std::make_unique<QMimeData>();
         data->setUrls({QUrl(QStringLiteral("https://example.org/klein.pop"))});
         return data;
       }},
      {"two files", [&] { return Files({good, other}); }},
      {"a folder", [&] { return Files({QString::fromStdString(folder.Path().string())}); }},
      {"a file that is not there", [&] { return Files({QString::fromStdString((folder.Path() / "weg.pop").string())}); }},
      {"a picture", [] {
         auto data = std::make_unique<QMimeData>();
         data->setImageData(QColor(Qt::red));
         return data;
       }},
  };
  const QString screen = Screen(form);
  const std::string settings = Settings();
  for (const Case& c : cases) {
    for (QWidget* target : {static_cast<QWidget*>(form), static_cast<QWidget*>(form->Panel1)}) {
      SCOPED_TRACE(std::string(c.name) + " on " + target->metaObject()->className());
      // The refusal must already come during the drag, also for a folder and for a path where no
      // file exists.
      EXPECT_FALSE(DragAndDrop(target, *c.data()));
      EXPECT_EQ(Screen(form), screen);
      EXPECT_EQ(Settings(), settings);
      EXPECT_TRUE(platform.errors.isEmpty());
    }
  }
  // Over an edit field a file's address is not typed into the field either.
  const QString typed = form->EditSampleSize->text();
  // Files also offers the addresses as plain text, which a QLineEdit takes by default, so this
  // fails if the field handles the drop itself.
  EXPECT_FALSE(DragAndDrop(form->EditSampleSize, *Files({good, other})));
  EXPECT_EQ(form->EditSampleSize->text(), typed);
  EXPECT_EQ(Settings(), settings);
}

}  // namespace
