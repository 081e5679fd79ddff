// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The variable chooser, driven as a user would, with the distribution window
// it opens.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "inspection/distribution_form.h"
#include "inspection/variable_form.h"
#include "tests/inspection/inspection_test_support.h"
#include "tests/support/core_support.h"
#include "tests/support/gui_support.h"

namespace {

// Counts the showings of a window.
class TShowCounter : public QObject {
 public:
  // Qt takes a filter off the window when the filter object is destroyed, so the counter may go
  // before the window it watches.
  explicit TShowCounter(QWidget* window) { window->installEventFilter(this); }
  int shown = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) ++shown;
    // False lets the event go on to the window; true would swallow it and change what is being
    // observed.
    return false;
  }
};

class VariableFormTest : public testing::Test {
 protected:
  void SetUp() override {
    FreshProcess();
    // SetPopulation numbers the variables from 1 in this order, so "inkomen" is variable 2 and
    // DATA[4][2] is 4000. The chooser's list counts from 0.
    SetPopulation({{"leeftijd", {30, 40, 50, 60}},
                   {"inkomen", {1000, 2000, 2500, 4000}},
                   {"regio", {1, 2, 3, 4}}});
    main_ = std::make_unique<QWidget>();
    main_->resize(300, 200);
    ShowActive(main_.get());
    // The chooser is not handed this window, yet the tests expect its OK button to open it, so
    // both must exist before OpenChooser is called.
    distribution_ = std::make_unique<TDistributionForm>();
    chooser_ = std::make_unique<TVariableForm>();
    shows_ = std::make_unique<TShowCounter>(distribution_.get());
  }

  void TearDown() override {
    // Nothing may be left modal for the next test.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }

  // Opens the chooser modally as "Toon variabele" does; `whileShown` acts in
  // it. Returns the chooser's result.
  int OpenChooser(const std::function<void()>& whileShown) {
    // exec() below blocks, so the actions are queued first and run from its event loop. They can
    // be captured by reference because this function is still waiting in exec() when the timer
    // fires.
    QTimer::singleShot(0, [&] {
      EXPECT_EQ(QApplication::activeModalWidget(), chooser_.get());
      // A failed ASSERT in `whileShown` returns from that lambda alone, so control comes back here
      // and the check below can still end exec().
      whileShown();
      // However the actions ended, the test must not hang on a shown window.
      if (chooser_->isVisible()) {
        ADD_FAILURE() << "the chooser is still open";
        chooser_->reject();
      }
    });
    return chooser_->exec();
  }

  // Clicks "OK" of the distribution window once it is the modal window.
  void AnswerDistribution(const std::function<void()>& whileShown) {
    // Must be queued before the click that opens the window, since that click returns after the
    // window has closed. `whileShown` is copied because this function has returned when the timer
    // fires; what it refers to must live until then.
    QTimer::singleShot(0, [this, whileShown] {
      EXPECT_EQ(QApplication::activeModalWidget(), distribution_.get());
      whileShown();
      QTest::mouseClick(distribution_->OKButton, Qt::LeftButton);
    });
  }

  // Destroyed in reverse order: the counter goes first, then the chooser, the distribution window
  // and the main window.
  std::unique_ptr<QWidget> main_;
  std::unique_ptr<TDistributionForm> distribution_;
  std::unique_ptr<TVariableForm> chooser_;
  std::unique_ptr<TShowCounter> shows_;
};

TEST_F(VariableFormTest, ChoosingTheThirdShowsItsDistributionThenClosesBoth) {
  QString shownName;
  const int result = OpenChooser([&] {
    QComboBox* list = chooser_->VarList;
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(0), "leeftijd");
    EXPECT_EQ(list->itemText(1), "inkomen");
    EXPECT_EQ(list->itemText(2), "regio");
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_EQ(list->currentText(), "leeftijd");

    list->setFocus();
    // Two steps down lead from row 0 to row 2, which is variable 3: POPVAR is the row plus one.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentIndex(), 2);
    AnswerDistribution([&] { shownName = distribution_->Label2->text(); });
    QTest::mouseClick(chooser_->OKButton, Qt::LeftButton);
    // Back from the distribution window, the chooser has closed itself.
    EXPECT_FALSE(chooser_->isVisible());
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(CoreState.POPVAR, 3);
  EXPECT_EQ(shownName, "regio");
  EXPECT_EQ(shows_->shown, 1);
  EXPECT_FALSE(distribution_->isVisible());
  EXPECT_FALSE(chooser_->isVisible());
  EXPECT_TRUE(main_->isVisible());
}

TEST_F(VariableFormTest, SecondOpeningSelectsTheFirstAgain) {
  OpenChooser([&] {
    // Leaves the list on row 2, so row 0 at the next opening has to come from a new selection.
    chooser_->VarList->setCurrentIndex(2);
    AnswerDistribution([] {});
    QTest::mouseClick(chooser_->OKButton, Qt::LeftButton);
  });
  EXPECT_EQ(CoreState.POPVAR, 3);

  // A population loaded in between is listed too.
  SetPopulation({{"lengte", {1.6, 1.8}}, {"gewicht", {60, 80}}});
  int current = -1;
  QStringList items;
  OpenChooser([&] {
    current = chooser_->VarList->currentIndex();
    for (int i = 0; i < chooser_->VarList->count(); ++i) items << chooser_->VarList->itemText(i);
    QTest::mouseClick(chooser_->CancelButton, Qt::LeftButton);
  });
  EXPECT_EQ(current, 0);
  // The second SetPopulation writes names 1 and 2 and leaves "regio" in VARNAME[3]; the list has
  // to stop at P = 2.
  EXPECT_EQ(items, QStringList({"lengte", "gewicht"}));
}

TEST_F(VariableFormTest, CancelChangesNothingAndOpensNothing) {
  // 2 differs from the preselected variable 1 and from variable 3 chosen below, so storing either
  // would show.
  CoreState.POPVAR = 2;
  const int result = OpenChooser([&] {
    chooser_->VarList->setCurrentIndex(2);
    QTest::mouseClick(chooser_->CancelButton, Qt::LeftButton);
  });
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_EQ(CoreState.POPVAR, 2);
  EXPECT_EQ(shows_->shown, 0);
}

TEST_F(VariableFormTest, TypedTextNamingNoVariableKeepsTheChooserOpen) {
  CoreState.POPVAR = 1;
  bool openAfterOK = false;
  OpenChooser([&] {
    QLineEdit* field = chooser_->VarList->lineEdit();
    field->setFocus();
    // With the old text selected, typing replaces "leeftijd" instead of adding to it.
    field->selectAll();
    QTest::keyClicks(field, "onzin");
    EXPECT_EQ(chooser_->VarList->currentText(), "onzin");
    QTest::mouseClick(chooser_->OKButton, Qt::LeftButton);
    // Read before the Cancel click, which is still needed to end exec() without the helper's
    // failure.
    openAfterOK = chooser_->isVisible();
    EXPECT_EQ(chooser_->VarList->count(), 3);  // nothing was added
    QTest::mouseClick(chooser_->CancelButton, Qt::LeftButton);
  });
  EXPECT_TRUE(openAfterOK);
  EXPECT_EQ(CoreState.POPVAR, 1);
  EXPECT_EQ(shows_->shown, 0);
}

TEST_F(VariableFormTest, TypedNameOfAVariableChoosesIt) {
  QString shownName;
  OpenChooser([&] {
    QLineEdit* field = chooser_->VarList->lineEdit();
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, "inkomen");
    AnswerDistribution([&] { shownName = distribution_->Label2->text(); });
    QTest::mouseClick(chooser_->OKButton, Qt::LeftButton);
  });
  EXPECT_EQ(CoreState.POPVAR, 2);
  EXPECT_EQ(shownName, "inkomen");
}

TEST_F(VariableFormTest, Layout) {
  TVariableForm& f = *chooser_;
  EXPECT_EQ(f.windowTitle(), "Selecteer variabele");
  EXPECT_EQ(f.size(), QSize(216, 160));
  EXPECT_TRUE(f.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(f.windowFlags() & Qt::WindowCloseButtonHint);
  // 24 + 168 + 24 = 216: the panel has equal margins left and right.
  EXPECT_EQ(f.Panel2->geometry(), QRect(24, 24, 168, 78));
  EXPECT_EQ(PixelBgr(f.Panel2->grab().toImage(), 1, 1), 0x00EAD2BAu);
  EXPECT_EQ(f.Label4->pos(), QPoint(12, 12));
  EXPECT_EQ(f.Label4->text(), "Variabele");
  EXPECT_TRUE(f.Label4->font().bold());
  EXPECT_EQ(f.Label4->buddy(), f.VarList);
  EXPECT_EQ(f.VarList->geometry(), QRect(12, 36, 140, 24));
  EXPECT_TRUE(f.VarList->isEditable());
  // With this policy Qt does not add typed text to the list, which the test with "onzin" relies
  // on.
  EXPECT_EQ(f.VarList->insertPolicy(), QComboBox::NoInsert);
  EXPECT_EQ(f.OKButton->geometry(), QRect(120, 120, 75, 25));
  EXPECT_EQ(f.OKButton->text(), "OK");
  EXPECT_EQ(f.CancelButton->geometry(), QRect(24, 120, 75, 25));
  EXPECT_EQ(f.CancelButton->text(), "Annuleer");
  for (QWidget* control : {static_cast<QWidget*>(f.VarList), static_cast<QWidget*>(f.OKButton),
                           static_cast<QWidget*>(f.CancelButton)})
    EXPECT_FALSE(control->accessibleName().isEmpty());
}

}  // namespace
