// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window: five panels with every setting of a run, and the buttons
// that load a population, open the other windows and end the program.
// Every handler writes its CoreState field at the user's action.
#pragma once

#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <string>

#include "session/exercise.h"
#include "session/settings_form.h"

class QComboBox;
class QMenu;
class TExercisePanel;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class TBuiltForm;

// A one-line edit field that reports the moment the user moves the focus
// elsewhere in the window (Tab, Shift+Tab, a click on another control), the
// only moment its text is read. Whether a text is accepted, and why not, the
// settings form decides; the field shows it: a refusal stands beside it (and
// is its description for a screen reader) until the text is accepted or
// Escape puts the last accepted text back.
class TExitEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit TExitEdit(QWidget* parent = nullptr);

  std::function<void()> onExit;

  // The setting this field edits, and the form that keeps it.
  void Attach(TSettingsForm* form, TSettingsField field);
  TSettingsField Field() const { return field_; }

  // Shows the text the form holds as accepted; any refusal goes.
  void ShowAcceptedText();
  // Shows what committing the text came to: accepted (the text as the form
  // left it), or refused: the refusal beside the field and as its
  // description, and the keyboard focus back in the field once the current
  // focus change has finished.
  void ShowCommit(const TFieldCommit& commit);
  // After the form read the fields before a run: `shown` is the text the
  // field shows now; a refusal is shown, an accepted text clears one.
  void ShowChecked(const std::string& shown);
  // True while the field shows text that is not its stored value: refused,
  // or put there (by typing or by assistive technology) and never read.
  bool HoldsUnreadText() const;
  // "Start simulatie" refused because of this field: its text takes the
  // heading colour until it is accepted.
  void ShowRefusal();
  // The refusal shown beside the field, or nullptr while there is none.
  QLabel* RefusalBalloon() const;

 protected:
  void focusOutEvent(QFocusEvent* event) override;
  // Escape in a refused field puts back its last accepted text.
  void keyPressEvent(QKeyEvent* event) override;
  // A file dragged over a field is meant for the window, not typed text.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void ShowRefusalText(const QString& refusal);
  void ClearRefusal();

  TSettingsForm* form_ = nullptr;
  TSettingsField field_ = TSettingsField::kSampleSize;
  // Owned by the window, over whose controls it stands.
  QPointer<QLabel> balloon_;
  bool showingRefusal_ = false;
  QPalette normalPalette_;
};

class TMainForm : public QWidget {
  Q_OBJECT

 public:
  explicit TMainForm(QWidget* parent = nullptr);

  // Refreshes the window after a successful load.
  void UpdateInfo();

  // Loads the population file or table at `path` as "Lees populatie" does
  // after its dialog: asks which variables when a table has too many, shows
  // an error or what was left out. False when nothing was loaded.
  // An exercise file is opened as an exercise (OpenExercise).
  bool LoadPopulation(const QString& path);

  // Opens a prepared exercise: its population (the records it holds, or the
  // example it names, looked for in `folder` and then in the working
  // directory) loaded as "Lees populatie" loads one, then its settings
  // applied as if typed, one message naming whatever was refused, and its
  // title and instruction in the exercise panel. False when nothing was
  // loaded.
  bool OpenExercise(const TExercise& exercise, const QString& folder);

  // The main window's menu (a right click; its items in session/main_menu.h):
  // "Bewaar als oefening...", "Toon oefening".
  void SaveExerciseClick();
  void ShowExerciseClick();

  // Handlers, named after their control and event.
  void PopulationButtonClick();
  void VariableButtonClick();
  void SimulationButtonClick();
  void ExitButtonClick();
  void AboutButtonClick();
  void ManualButtonClick();

  void EditSampleSizeExit();
  void EditSimExit();
  void EditNrpLowExit();
  void EditNrpUppExit();
  void EditLowBoundExit();
  void EditUppBoundExit();

  void VarListChange();
  void NrpListChange();
  void AuxListChange();
  void DesignListChange();
  void EstimatorListChange();

  void YesButtonClick();
  void NoButtonClick();
  void YesButton2Click();
  void NoButton2Click();
  void EstButtonClick();
  void IntButtonClick();
  void C1ButtonClick();
  void C2ButtonClick();
  void C4ButtonChange();
  void C8ButtonChange();

  // Controls, public so that tests can drive them as a user would.
  QFrame* Panel1;
  QFrame* Panel2;
  QFrame* Panel3;
  QFrame* Panel4;
  QFrame* Panel5;
  QWidget* Panel6;

  QLabel* Label1;
  QWidget* Shape1;
  QLabel* PopLab1;
  QLabel* Label2;
  QLabel* PopLab2;
  QLabel* Label3;
  QLabel* PopLab3;

  QLabel* Label4;
  QWidget* Shape2;
  QLabel* PopLab6;
  TExitEdit* EditSampleSize;
  QLabel* Label5;
  QComboBox* VarList;

  QLabel* Label6;
  QWidget* Shape3;
  QLabel* Label7;
  QRadioButton* YesButton;
  QRadioButton* NoButton;
  QLabel* Label8;
  QComboBox* NrpList;
  QLabel* PopLab7;
  QLabel* PopLab8;
  TExitEdit* EditNrpLow;
  QLabel* PopLab9;
  QLabel* PopLab10;
  TExitEdit* EditNrpUpp;

  QLabel* Label9;
  QWidget* Shape5;
  QLabel* Label10;
  QRadioButton* YesButton2;
  QRadioButton* NoButton2;
  QLabel* Label11;
  QComboBox* AuxList;

  QLabel* Label12;
  QWidget* Shape4;
  QLabel* Label13;
  TExitEdit* EditSim;
  QRadioButton* EstButton;
  QRadioButton* IntButton;
  QLabel* PopLab11;
  TExitEdit* EditLowBound;
  QLabel* PopLab13;
  TExitEdit* EditUppBound;
  QLabel* PopLab14;
  QRadioButton* C1Button;
  QRadioButton* C2Button;
  QRadioButton* C4Button;
  QRadioButton* C8Button;

  // "Ontwerp en schatter", in the free area under "Steekproef".
  QFrame* DesignPanel;
  QLabel* DesignHeading;
  QWidget* DesignLine;
  QLabel* DesignLabel;
  QComboBox* DesignList;
  QLabel* EstimatorLabel;
  QComboBox* EstimatorList;
  // The refusal shown beside a list, or nullptr while there is none.
  QLabel* ListRefusal(QComboBox* list) const;

  QPushButton* PopulationButton;
  QPushButton* VariableButton;
  QPushButton* SimulationButton;
  QPushButton* ExitButton;
  QPushButton* AboutButton;
  QPushButton* ManualButton;

  QMenu* WindowMenu;
  // The panel of the exercise opened last; nullptr until one with a title
  // or an instruction is opened.
  TExercisePanel* ExercisePanel = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  // A population file dropped on the window loads as "Lees populatie" would.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // The controls the description made, each in its member.
  void TakeControls(const TBuiltForm& form);
  // A list and, until the first load, its field keep the list's name.
  void KeepListNames(QComboBox* list);
  // The two lists of "Ontwerp en schatter" filled and showing the settings.
  void ShowDesignLists();
  // A list's choice refused: the list back at the setting in force, the
  // refusal beside it until a choice in it is accepted.
  void ShowListRefusal(QComboBox* list, const std::string& refusal);
  void ClearListRefusal(QComboBox* list);
  void FormCreate();
  void ShowPopulationCounts();
  // The headings' accessible names, put together from their captions.
  void NameHeadings();
  void Select(QRadioButton* button);
  // The load shared by a population file and an exercise's records (`bytes`
  // given: read from memory, `path` naming them).
  bool LoadSource(const QString& path, const std::string* bytes);
  bool OpenExerciseFile(const QString& path);
  // The exercise panel closed and gone: no exercise is open.
  void CloseExercisePanel();
  // Every control shows the setting in force (after an exercise).
  void ShowSettings();
  void BuildWindowMenu();
  void CommitEdit(TExitEdit* edit);
  QList<TExitEdit*> Edits() const;

  // The rules of every setting; the controls above show what it decides.
  TSettingsForm settings_;

  QPointer<QLabel> designRefusal_;
  QPointer<QLabel> estimatorRefusal_;
  int designRefused_ = -1;     // the item whose refusal is shown, for a switch of language
  int estimatorRefused_ = -1;

  bool placed_ = false;
  bool closingThroughStop_ = false;
  // True while code selects a radio button: its handler must not run then.
  bool selectingFromCode_ = false;
};

extern TMainForm* MainForm;
