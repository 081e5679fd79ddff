// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "main_window/main_form.h"

#include <QAccessible>
#include <QApplication>
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <exception>
#include <functional>
#include <map>
#include <utility>
#include <vector>
#include <string_view>

#include "core/core_state.h"
#include "core/number_text.h"
#include "core/population_file.h"
#include "core/open_filters.h"
#include "core/run_checks.h"
#include "forms/form_layout.h"
#include "session/main_menu.h"
#include "session/spoken_texts.h"
#include "core/population_parse.h"
#include "inspection/variable_form.h"
#include "intervals/intervals_form.h"
#include "main_window/about_form.h"
#include "main_window/exercise_panel.h"
#include "widgets/program_picture.h"
#include "simulation/simulation_form.h"
#include "widgets/accessibility.h"
#include "widgets/controls.h"
#include "widgets/form_builder.h"
#include "widgets/look.h"
#include "widgets/platform.h"
#include "widgets/language.h"
#include "widgets/zoom.h"

TMainForm* MainForm = nullptr;

namespace {

// True while a refused field takes the focus back: the field that loses the
// focus then did not lose it to the user, so its text is not read.
bool puttingFocusBack = false;

std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

QString Text(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// The one local file a drag carries, or nothing: several files, a folder, a
// web address or plain text are no population to load. While another window
// of the program is open the main window takes no input, a drop included.
std::optional<QString> DroppedFile(const QMimeData* data) {
  if (QApplication::activeModalWidget() != nullptr) return std::nullopt;
  if (data == nullptr || !data->hasUrls()) return std::nullopt;
  const QList<QUrl> urls = data->urls();
  if (urls.size() != 1 || !urls[0].isLocalFile()) return std::nullopt;
  const QString path = urls[0].toLocalFile();
  if (!QFileInfo(path).isFile()) return std::nullopt;
  return path;
}

}  // namespace

TExitEdit::TExitEdit(QWidget* parent) : QLineEdit(parent) {}

void TExitEdit::Attach(TSettingsForm* form, TSettingsField field) {
  form_ = form;
  field_ = field;
}

void TExitEdit::ShowAcceptedText() {
  const QString accepted = Text(form_->AcceptedText(field_));
  if (text() != accepted) setText(accepted);
  ClearRefusal();
}

void TExitEdit::ShowCommit(const TFieldCommit& commit) {
  if (commit.accepted) {
    const QString shown = Text(commit.text);
    if (text() != shown) setText(shown);
    ClearRefusal();
    return;
  }
  ShowRefusalText(Text(commit.refusal));
  QTimer::singleShot(0, this, [this] {
    puttingFocusBack = true;
    setFocus(Qt::OtherFocusReason);
    puttingFocusBack = false;
  });
}

void TExitEdit::ShowChecked(const std::string& shown) {
  const QString now = Text(shown);
  if (text() != now) setText(now);
  if (form_->IsRefused(field_))
    ShowRefusalText(Text(RefusalText(field_, shown)));
  else if (!HoldsUnreadText())
    ClearRefusal();
}

bool TExitEdit::HoldsUnreadText() const { return form_->HoldsUnacceptedText(field_, Utf8(text())); }

void TExitEdit::ShowRefusal() {
  if (showingRefusal_) return;
  showingRefusal_ = true;
  normalPalette_ = palette();
  QPalette palette = normalPalette_;
  palette.setColor(QPalette::Text, BgrColour(kMaroon));
  setPalette(palette);
}

namespace {

// A refusal's balloon over the window, under `control` (above it where the
// window ends), that the mouse reaches through; it lives only while the
// refusal stands. The control is described by it, so that a screen reader
// reads the control out with its refusal.
void ShowBalloon(QWidget* control, QPointer<QLabel>& balloon, const QString& refusal) {
  control->setAccessibleDescription(refusal);
  QWidget* host = control->window();
  if (balloon == nullptr) {
    balloon = new QLabel(host);
    balloon->setTextFormat(Qt::PlainText);
    balloon->setWordWrap(true);
    balloon->setFont(ArialFont(12));
    balloon->setFrameShape(QFrame::Box);
    balloon->setMargin(3);
    balloon->setAutoFillBackground(true);
    balloon->setForegroundRole(QPalette::ToolTipText);
    balloon->setBackgroundRole(QPalette::ToolTipBase);
    balloon->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  balloon->setText(refusal);
  balloon->setAccessibleName(refusal);
  const int width = std::min(240, host->width() - 8);
  const int height = balloon->heightForWidth(width);
  const QRect field(control->mapTo(host, QPoint(0, 0)), control->size());
  int left = std::clamp(field.left(), 4, host->width() - 4 - width);
  int top = field.bottom() + 3;
  if (top + height > host->height() - 4) top = field.top() - 3 - height;
  balloon->setGeometry(left, top, width, height);
  balloon->show();
  balloon->raise();
}

}  // namespace

void TExitEdit::ShowRefusalText(const QString& refusal) {
  // Described before the focus comes back.
  ShowBalloon(this, balloon_, refusal);
}

QLabel* TExitEdit::RefusalBalloon() const { return balloon_.data(); }

void TExitEdit::ClearRefusal() {
  setAccessibleDescription(QString());
  delete balloon_.data();
  if (showingRefusal_) {
    setPalette(normalPalette_);
    showingRefusal_ = false;
  }
}

void TExitEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && form_ != nullptr &&
      form_->Restore(field_)) {
    ShowAcceptedText();
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void TExitEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // The user leaving the field for another control of the window; not another
  // window becoming active, nor a popup, nor a refused field taking the focus back.
  const Qt::FocusReason reason = event->reason();
  if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
  if (puttingFocusBack) return;
  if (onExit) onExit();
}

// Ignored here, the drag goes on to the main window.
void TExitEdit::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls())
    event->ignore();
  else
    QLineEdit::dragEnterEvent(event);
}

void TExitEdit::dragMoveEvent(QDragMoveEvent* event) {
  if (event->mimeData()->hasUrls())
    event->ignore();
  else
    QLineEdit::dragMoveEvent(event);
}

void TExitEdit::dropEvent(QDropEvent* event) {
  if (event->mimeData()->hasUrls())
    event->ignore();
  else
    QLineEdit::dropEvent(event);
}

namespace {

// Labels that size themselves to their text (one line, 16 pixels high).
void SetAutoSizeText(QLabel* label, const QString& text) {
  label->setText(text);
  label->resize(label->fontMetrics().horizontalAdvance(text), 16);
}

// Value labels: a screen reader reads what the value is together with it.
void SetValueName(QLabel* label, const char* caption) {
  label->setAccessibleName(Text(SpokenValue(caption, Utf8(label->text()))));
}

// A list's choice from code: no change handler runs (QComboBox::activated
// comes only from the user).
void FillList(QComboBox* list) {
  list->clear();
  list->clearEditText();
  for (int j = 1; j <= CoreState.P; ++j) list->addItem(NameFromBytes(CoreState.VARNAME[j]));
}

}  // namespace

TMainForm::TMainForm(QWidget* parent) : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setFont(ArialFont(12));
  // The fields read their text when the user leaves them. Until the first
  // load the variable lists are editable, so that an empty list still shows
  // a field to type in; typed text never becomes an item and never counts as
  // a choice. Made so at once, so that a list's field follows it in the
  // keyboard's order.
  const TBuiltForm form(this, MainFormLayout(), [](const TControlLayout& control, QWidget* parent) -> QWidget* {
    if (control.kind == TControlKind::kEdit) return new TExitEdit(parent);
    const std::string_view name = control.name;
    if (name != "VarList" && name != "NrpList" && name != "AuxList") return nullptr;
    auto* list = new QComboBox(parent);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    return list;
  });
  setWindowIcon(ProgramIcon());
  // A plain top-level widget is otherwise announced as a client area.
  SetAccessibleRole(this, QAccessible::Window);
  TakeControls(form);
  SetColour(VarList, QPalette::Base, kWhite);
  for (QComboBox* list : {DesignList, EstimatorList}) {
    // The items name variables: the open list is as wide as they need.
    list->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
  }
  for (QComboBox* list : {VarList, NrpList, AuxList, DesignList, EstimatorList}) KeepListNames(list);
  SetColour(SimulationButton, QPalette::Button, kStartButtonColour);
  NameHeadings();

  const QList<TExitEdit*> edits = Edits();
  for (TSettingsField field : kSettingsFields) edits[static_cast<qsizetype>(field)]->Attach(&settings_, field);
  // A group's setting follows its checked button, whoever checked it: the
  // mouse, the keyboard or assistive technology, whose "Toggle" checks a
  // button without a click. Selections made from code run no handler.
  const auto radio = [this](void (TMainForm::*handler)()) {
    return [this, handler] {
      if (!selectingFromCode_) (this->*handler)();
    };
  };
  const auto on = [this](void (TMainForm::*handler)()) { return [this, handler] { (this->*handler)(); }; };
  const std::map<std::string, std::function<void()>> handlers = {
                {"PopulationButtonClick", on(&TMainForm::PopulationButtonClick)},
                {"VariableButtonClick", on(&TMainForm::VariableButtonClick)},
                {"SimulationButtonClick", on(&TMainForm::SimulationButtonClick)},
                {"ExitButtonClick", on(&TMainForm::ExitButtonClick)},
                {"AboutButtonClick", on(&TMainForm::AboutButtonClick)},
                {"ManualButtonClick", on(&TMainForm::ManualButtonClick)},
                {"VarListChange", on(&TMainForm::VarListChange)},
                {"NrpListChange", on(&TMainForm::NrpListChange)},
                {"AuxListChange", on(&TMainForm::AuxListChange)},
                {"DesignListChange", on(&TMainForm::DesignListChange)},
                {"EstimatorListChange", on(&TMainForm::EstimatorListChange)},
                {"YesButtonClick", radio(&TMainForm::YesButtonClick)},
                {"NoButtonClick", radio(&TMainForm::NoButtonClick)},
                {"YesButton2Click", radio(&TMainForm::YesButton2Click)},
                {"NoButton2Click", radio(&TMainForm::NoButton2Click)},
                {"EstButtonClick", radio(&TMainForm::EstButtonClick)},
                {"IntButtonClick", radio(&TMainForm::IntButtonClick)},
                {"C1ButtonClick", radio(&TMainForm::C1ButtonClick)},
                {"C2ButtonClick", radio(&TMainForm::C2ButtonClick)},
                {"C4ButtonChange", radio(&TMainForm::C4ButtonChange)},
                {"C8ButtonChange", radio(&TMainForm::C8ButtonChange)},
                {"EditSampleSizeExit", on(&TMainForm::EditSampleSizeExit)},
                {"EditNrpLowExit", on(&TMainForm::EditNrpLowExit)},
                {"EditNrpUppExit", on(&TMainForm::EditNrpUppExit)},
                {"EditSimExit", on(&TMainForm::EditSimExit)},
                {"EditLowBoundExit", on(&TMainForm::EditLowBoundExit)},
                {"EditUppBoundExit", on(&TMainForm::EditUppBoundExit)}};
  form.Connect(handlers);
  // A field's handler runs when the user leaves it (TExitEdit).
  for (const TControlLayout& control : form.Layout().controls)
    if (control.kind == TControlKind::kEdit) form.Get<TExitEdit>(control.name)->onExit = handlers.at(control.handler);
  form.SetTabOrder();
  FormCreate();
  ExitButton->setFocus();
  setAcceptDrops(true);
  BuildWindowMenu();
}

void TMainForm::TakeControls(const TBuiltForm& form) {
  Panel1 = form.Get<QFrame>("Panel1");
  Label1 = form.Get<QLabel>("Label1");
  Shape1 = form.Control("Shape1");
  PopLab1 = form.Get<QLabel>("PopLab1");
  Label2 = form.Get<QLabel>("Label2");
  PopLab2 = form.Get<QLabel>("PopLab2");
  Label3 = form.Get<QLabel>("Label3");
  PopLab3 = form.Get<QLabel>("PopLab3");

  Panel2 = form.Get<QFrame>("Panel2");
  Label4 = form.Get<QLabel>("Label4");
  Shape2 = form.Control("Shape2");
  PopLab6 = form.Get<QLabel>("PopLab6");
  EditSampleSize = form.Get<TExitEdit>("EditSampleSize");
  Label5 = form.Get<QLabel>("Label5");
  VarList = form.Get<QComboBox>("VarList");

  Panel3 = form.Get<QFrame>("Panel3");
  Label6 = form.Get<QLabel>("Label6");
  Shape3 = form.Control("Shape3");
  Label7 = form.Get<QLabel>("Label7");
  YesButton = form.Get<QRadioButton>("YesButton");
  NoButton = form.Get<QRadioButton>("NoButton");
  Label8 = form.Get<QLabel>("Label8");
  NrpList = form.Get<QComboBox>("NrpList");
  PopLab7 = form.Get<QLabel>("PopLab7");
  PopLab8 = form.Get<QLabel>("PopLab8");
  EditNrpLow = form.Get<TExitEdit>("EditNrpLow");
  PopLab9 = form.Get<QLabel>("PopLab9");
  PopLab10 = form.Get<QLabel>("PopLab10");
  EditNrpUpp = form.Get<TExitEdit>("EditNrpUpp");

  Panel4 = form.Get<QFrame>("Panel4");
  Label9 = form.Get<QLabel>("Label9");
  Shape5 = form.Control("Shape5");
  Label10 = form.Get<QLabel>("Label10");
  YesButton2 = form.Get<QRadioButton>("YesButton2");
  NoButton2 = form.Get<QRadioButton>("NoButton2");
  Label11 = form.Get<QLabel>("Label11");
  AuxList = form.Get<QComboBox>("AuxList");

  Panel5 = form.Get<QFrame>("Panel5");
  Label12 = form.Get<QLabel>("Label12");
  Shape4 = form.Control("Shape4");
  Label13 = form.Get<QLabel>("Label13");
  EditSim = form.Get<TExitEdit>("EditSim");
  Panel6 = form.Control("Panel6");
  EstButton = form.Get<QRadioButton>("EstButton");
  IntButton = form.Get<QRadioButton>("IntButton");
  PopLab11 = form.Get<QLabel>("PopLab11");
  EditLowBound = form.Get<TExitEdit>("EditLowBound");
  PopLab13 = form.Get<QLabel>("PopLab13");
  EditUppBound = form.Get<TExitEdit>("EditUppBound");
  PopLab14 = form.Get<QLabel>("PopLab14");
  C1Button = form.Get<QRadioButton>("C1Button");
  C2Button = form.Get<QRadioButton>("C2Button");
  C4Button = form.Get<QRadioButton>("C4Button");
  C8Button = form.Get<QRadioButton>("C8Button");

  DesignPanel = form.Get<QFrame>("DesignPanel");
  DesignHeading = form.Get<QLabel>("DesignHeading");
  DesignLine = form.Control("DesignLine");
  DesignLabel = form.Get<QLabel>("DesignLabel");
  DesignList = form.Get<QComboBox>("DesignList");
  EstimatorLabel = form.Get<QLabel>("EstimatorLabel");
  EstimatorList = form.Get<QComboBox>("EstimatorList");

  PopulationButton = form.Get<QPushButton>("PopulationButton");
  VariableButton = form.Get<QPushButton>("VariableButton");
  SimulationButton = form.Get<QPushButton>("SimulationButton");
  ExitButton = form.Get<QPushButton>("ExitButton");
  AboutButton = form.Get<QPushButton>("AboutButton");
  ManualButton = form.Get<QPushButton>("ManualButton");
}

void TMainForm::BuildWindowMenu() {
  WindowMenu = new QMenu(this);
  WindowMenu->setAccessibleName(Texts::tr(MainMenuName()));
  const std::map<std::string, std::function<void()>> handlers = {
      {"SaveExerciseClick", [this] { SaveExerciseClick(); }},
      {"ShowExerciseClick", [this] { ShowExerciseClick(); }},
  };
  // The desktop's items, each action with the item it stands for.
  std::vector<std::pair<QAction*, TMainMenuItem>> commands;
  for (const TMainMenuItem& item : MainMenuItemsOf(TFrontEnd::kDesktop)) {
    if (item.kind == TMainMenuKind::kZoom) {
      WindowMenu->addMenu(TZoom::Instance().NewMenu(WindowMenu));
      continue;
    }
    const auto handler = handlers.find(item.handler);
    if (handler == handlers.end()) qFatal("the main window has no handler %s for its menu", item.handler);
    QAction* action = WindowMenu->addAction(Texts::tr(item.caption));
    connect(action, &QAction::triggered, this, handler->second);
    commands.emplace_back(action, item);
  }
  connect(WindowMenu, &QMenu::aboutToShow, this, [this, commands] {
    const TMainMenuState state{.populationLoaded = CoreState.DATAAVAILABLE, .exerciseOpen = ExercisePanel != nullptr};
    for (const auto& [action, item] : commands) action->setEnabled(MainMenuEnabled(item, state));
  });
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& place) { WindowMenu->popup(mapToGlobal(place)); });
}

void TMainForm::ShowDesignLists() {
  for (QComboBox* list : {DesignList, EstimatorList}) {
    const std::vector<std::string> items =
        list == DesignList ? TSettingsForm::DesignItems() : TSettingsForm::EstimatorItems();
    list->clear();
    for (const std::string& item : items) list->addItem(Text(item));
    list->setCurrentIndex(list == DesignList ? TSettingsForm::DesignIndex() : TSettingsForm::EstimatorIndex());
    // The open list as wide as its longest item.
    if (QAbstractItemView* view = list->view())
      view->setMinimumWidth(std::max(list->width(), view->sizeHintForColumn(0) + 24));
  }
}

QLabel* TMainForm::ListRefusal(QComboBox* list) const {
  return (list == DesignList ? designRefusal_ : estimatorRefusal_).data();
}

void TMainForm::ShowListRefusal(QComboBox* list, const std::string& refusal) {
  list->setCurrentIndex(list == DesignList ? TSettingsForm::DesignIndex() : TSettingsForm::EstimatorIndex());
  ShowBalloon(list, list == DesignList ? designRefusal_ : estimatorRefusal_, Text(refusal));
}

void TMainForm::ClearListRefusal(QComboBox* list) {
  list->setAccessibleDescription(QString());
  delete (list == DesignList ? designRefusal_ : estimatorRefusal_).data();
  (list == DesignList ? designRefused_ : estimatorRefused_) = -1;
}

void TMainForm::DesignListChange() {
  const int index = DesignList->currentIndex();
  const TListChoice choice = settings_.ChooseDesign(index);
  if (!choice.accepted) {
    designRefused_ = index;
    ShowListRefusal(DesignList, choice.refusal);
    return;
  }
  ClearListRefusal(DesignList);
}

void TMainForm::EstimatorListChange() {
  const int index = EstimatorList->currentIndex();
  const TListChoice choice = settings_.ChooseEstimator(index);
  if (!choice.accepted) {
    estimatorRefused_ = index;
    ShowListRefusal(EstimatorList, choice.refusal);
    return;
  }
  ClearListRefusal(EstimatorList);
  // Post-stratification is "Voer weging uit": the two show one setting.
  if (choice.weightingChanged) Select(CoreState.WEIGHTING ? YesButton2 : NoButton2);
}

void TMainForm::KeepListNames(QComboBox* list) {
  // Until the first load a list holds a text field of its own, which a
  // screen reader otherwise finds without a name.
  KeepListName(list);
  if (QLineEdit* field = list->lineEdit()) field->setAccessibleName(list->accessibleName());
}

void TMainForm::Select(QRadioButton* button) {
  selectingFromCode_ = true;
  button->setChecked(true);
  selectingFromCode_ = false;
}

void TMainForm::NameHeadings() {
  for (QLabel* heading : {Label1, Label4, Label6, Label9, Label12, DesignHeading})
    heading->setAccessibleName(Texts::tr("Kop: ") + heading->text());
}

void TMainForm::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::LanguageChange) return;
  // What is put together from texts and values; the plain captions the
  // language switch retranslates itself.
  NameHeadings();
  ShowPopulationCounts();
  for (TExitEdit* edit : Edits())
    if (edit->RefusalBalloon() != nullptr) edit->ShowChecked(Utf8(edit->text()));
  // The lists' items and refusals in the language chosen, the settings unchanged.
  const int designRefused = designRefused_, estimatorRefused = estimatorRefused_;
  ShowDesignLists();
  designRefused_ = designRefused;
  estimatorRefused_ = estimatorRefused;
  if (designRefused >= 0) ShowListRefusal(DesignList, TSettingsForm::DesignRefusal(designRefused));
  if (estimatorRefused >= 0) ShowListRefusal(EstimatorList, TSettingsForm::EstimatorRefusal(estimatorRefused));
}

void TMainForm::ShowPopulationCounts() {
  SetValueName(PopLab1, "Populatie");
  SetValueName(PopLab2, "Aantal variabelen");
  SetValueName(PopLab3, "Aantal personen");
}

void TMainForm::FormCreate() {
  PopLab1->setText(QStringLiteral("-"));
  SetAutoSizeText(PopLab2, QStringLiteral("0"));
  SetAutoSizeText(PopLab3, QStringLiteral("0"));
  ShowPopulationCounts();

  settings_.Start();
  for (TExitEdit* edit : Edits()) edit->ShowAcceptedText();
  for (QComboBox* list : {VarList, NrpList, AuxList}) {
    list->clear();
    list->clearEditText();
  }
  Select(NoButton);
  Select(C1Button);
  Select(NoButton2);
  Select(EstButton);
  ShowDesignLists();
}

QList<TExitEdit*> TMainForm::Edits() const {
  // In the settings form's order of its fields.
  return {EditSampleSize, EditNrpLow, EditNrpUpp, EditSim, EditLowBound, EditUppBound};
}

void TMainForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (placed_) return;
  placed_ = true;
  // Centred on the desktop the first time only; afterwards the user's place counts.
  CentreOnScreen(this);
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // "Stop" is the only way out; a close from the window manager is refused.
  if (closingThroughStop_)
    event->accept();
  else
    event->ignore();
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
  if (DroppedFile(event->mimeData())) event->acceptProposedAction();
}

void TMainForm::dragMoveEvent(QDragMoveEvent* event) {
  if (DroppedFile(event->mimeData()))
    event->acceptProposedAction();
  else
    event->ignore();
}

void TMainForm::dropEvent(QDropEvent* event) {
  const std::optional<QString> path = DroppedFile(event->mimeData());
  if (!path) return;
  event->acceptProposedAction();
  // Loaded once the drop has ended, so that the file manager is not kept
  // waiting while an error box is open.
  QMetaObject::invokeMethod(this, [this, file = *path] { LoadPopulation(file); }, Qt::QueuedConnection);
}

void TMainForm::PopulationButtonClick() {
  const std::optional<QString> path =
      Platform().ChooseOpenFile(this, {Text(OpenDialogCaption()), Text(OpenDialogFilter())});
  if (!path) return;
  LoadPopulation(*path);
}

bool TMainForm::LoadPopulation(const QString& path) {
  QFile file(path);
  if (file.open(QIODevice::ReadOnly) && IsExerciseFile(file.read(64).toStdString())) {
    file.close();
    return OpenExerciseFile(path);
  }
  if (!LoadSource(path, nullptr)) return false;
  // A population loaded on its own ends the exercise open before it: its
  // title and instruction belonged to that one.
  CloseExercisePanel();
  return true;
}

void TMainForm::CloseExercisePanel() {
  if (ExercisePanel == nullptr) return;
  ExercisePanel->close();
  delete ExercisePanel;
  ExercisePanel = nullptr;
}

bool TMainForm::LoadSource(const QString& path, const std::string* bytes) {
  TLoadReport report;
  TLoadOutcome outcome = TLoadOutcome::kCancelled;
  const TVariableChoice choose = [this](const std::vector<std::string>& names) {
    QStringList shown;
    for (const std::string& name : names) shown << QString::fromStdString(name);
    return Platform().ChooseVariables(this, shown, MAXVAR);
  };
  try {
    const std::string name = QFile::encodeName(path).toStdString();
    outcome = bytes ? LoadPopulationBytes(*bytes, name, TAfterLoad::kLoadAction, choose, report)
                    : LoadPopulationFile(name, TAfterLoad::kLoadAction, choose, report);
  } catch (const std::exception& e) {
    Platform().ShowError(this, QString::fromUtf8(e.what()));
    return false;
  }
  if (outcome == TLoadOutcome::kCancelled) return false;
  PreviousRunNoLongerComparable();

  const TCoreState& s = CoreState;
  FillList(VarList);
  FillList(NrpList);
  FillList(AuxList);

  VarList->setCurrentIndex(s.TRGVAR - 1);
  NrpList->setCurrentIndex(s.NRPVAR - 1);
  for (QComboBox* list : {VarList, NrpList, AuxList}) list->setEditable(false);
  AuxList->setCurrentIndex(s.AUXVAR - 1);

  UpdateInfo();

  // What a table's reading left out, said once, after the window shows the
  // population.
  const std::string notice = LoadReportText(report);
  if (!notice.empty()) Platform().ShowNotice(this, QString::fromStdString(notice));
  return true;
}

bool TMainForm::OpenExerciseFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    Platform().ShowError(this, Texts::tr("Het bestand %1 kan niet worden geopend.").arg(path));
    return false;
  }
  // No more than a population file may hold, and the settings before it.
  const QByteArray bytes = file.read(MAXFILEBYTES + 65 * 1024);
  try {
    return OpenExercise(ReadExerciseFile(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))),
                        QFileInfo(path).absolutePath());
  } catch (const std::exception& e) {
    Platform().ShowError(this, QString::fromUtf8(e.what()));
    return false;
  }
}

bool TMainForm::OpenExercise(const TExercise& exercise, const QString& folder) {
  if (exercise.population.empty()) {
    // The example it names, beside the exercise or in the working directory.
    QString found;
    for (const QString& dir : {folder, QDir::currentPath()}) {
      const QString candidate = QDir(dir).filePath(QString::fromStdString(exercise.example));
      if (!dir.isEmpty() && QFileInfo(candidate).isFile()) {
        found = candidate;
        break;
      }
    }
    if (found.isEmpty()) {
      Platform().ShowError(this, Texts::tr("De oefening gebruikt het voorbeeld %1; zet het naast de oefening.")
                                     .arg(QString::fromStdString(exercise.example)));
      return false;
    }
    if (!LoadSource(found, nullptr)) return false;
  } else {
    // The records are a population file's, whatever the title.
    const QString name = QDir(folder).filePath(Text(ExerciseFileName(exercise.title)) + QStringLiteral(".pop"));
    if (!LoadSource(name, &exercise.population)) return false;
  }
  const std::string refused = ApplyExercise(settings_, exercise);
  ShowSettings();
  if (!exercise.title.empty() || !exercise.text.empty()) {
    // Made at the first exercise, so that the program starts with its windows alone.
    if (ExercisePanel == nullptr) ExercisePanel = new TExercisePanel(this);
    ExercisePanel->ShowExercise(Text(exercise.title), Text(exercise.text));
  } else {
    // An exercise without words: the words of the one before do not belong to it.
    CloseExercisePanel();
  }
  if (!refused.empty()) Platform().ShowNotice(this, Text(refused));
  return true;
}

void TMainForm::ShowSettings() {
  const TCoreState& s = CoreState;
  for (TExitEdit* edit : Edits()) edit->ShowAcceptedText();
  VarList->setCurrentIndex(s.TRGVAR - 1);
  NrpList->setCurrentIndex(s.NRPVAR - 1);
  AuxList->setCurrentIndex(s.AUXVAR - 1);
  Select(s.NONRESP ? YesButton : NoButton);
  Select(s.WEIGHTING ? YesButton2 : NoButton2);
  Select(s.INTERVAL ? IntButton : EstButton);
  Select(s.COMPRESSION == 8 ? C8Button : s.COMPRESSION == 4 ? C4Button : s.COMPRESSION == 2 ? C2Button : C1Button);
  ShowDesignLists();
}

void TMainForm::SaveExerciseClick() {
  if (!CoreState.DATAAVAILABLE) return;
  // What the fields show and was never read is read first, as before a run;
  // a refusal stops the save at its field.
  const QList<TExitEdit*> edits = Edits();
  TFieldTexts shown;
  for (TExitEdit* edit : edits) shown[static_cast<size_t>(edit->Field())] = Utf8(edit->text());
  const std::optional<TSettingsField> refused = settings_.CheckBeforeStart(shown);
  for (TExitEdit* edit : edits) edit->ShowChecked(shown[static_cast<size_t>(edit->Field())]);
  if (refused) {
    TExitEdit* field = edits[static_cast<qsizetype>(*refused)];
    field->ShowRefusal();
    field->setFocus(Qt::OtherFocusReason);
    return;
  }
  const std::optional<TExerciseEntry> entry =
      Platform().AskExercise(this, {ExercisePanel ? ExercisePanel->Title->text() : QString(),
                                    ExercisePanel ? ExercisePanel->Text->text() : QString()});
  if (!entry) return;
  const std::string title = Utf8(entry->title);
  const std::optional<QString> path = Platform().ChooseSaveFile(
      this, {QStringLiteral("kavrund"), Texts::tr("Oefening (*.kavrund)"),
             Text(ExerciseFileName(title)) + QStringLiteral(".kavrund")});
  if (!path) return;
  const std::string text = ExerciseFileText(CurrentExercise(settings_, title, Utf8(entry->text), std::string()));
  QFile file(*path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
      !file.flush()) {
    Platform().ShowError(this, Texts::tr("De oefening kan niet worden bewaard in %1.").arg(*path));
    return;
  }
}

void TMainForm::ShowExerciseClick() {
  if (ExercisePanel == nullptr) return;
  ExercisePanel->show();
  ExercisePanel->raise();
}

void TMainForm::UpdateInfo() {
  TCoreState& s = CoreState;
  PopLab1->setText(TextFromBytes(s.POPNAME));
  SetAutoSizeText(PopLab2, Text(IntegerText(s.P)));
  SetAutoSizeText(PopLab3, Text(IntegerText(s.N)));
  ShowPopulationCounts();

  // The settings as the load left them (ResetSettingsAfterLoad).
  settings_.ShowLoadedPopulation();
  for (TExitEdit* edit : Edits()) edit->ShowAcceptedText();
  VarList->setCurrentIndex(s.TRGVAR - 1);
  Select(s.NONRESP ? YesButton : NoButton);

  // A refresh always shows compression 1 and weighting off, and keeps the
  // factor with its button even where the record held another.
  Select(C1Button);
  Select(NoButton2);

  Select(s.INTERVAL ? IntButton : EstButton);
  ClearListRefusal(DesignList);
  ClearListRefusal(EstimatorList);
  ShowDesignLists();
}

void TMainForm::SimulationButtonClick() {
  // A run uses what the fields show, or nothing: text that was refused or
  // never read is read now, as leaving the field would, and a refusal stops
  // the start and points at the field; settings that together allow no run
  // are named in a message.
  const QList<TExitEdit*> edits = Edits();
  TFieldTexts shown;
  for (TExitEdit* edit : edits) shown[static_cast<size_t>(edit->Field())] = Utf8(edit->text());
  const TStartCheck check = settings_.CheckStart(shown);
  if (check.outcome == TStartOutcome::kNoPopulation) return;
  for (TExitEdit* edit : edits) edit->ShowChecked(shown[static_cast<size_t>(edit->Field())]);
  if (check.outcome == TStartOutcome::kFieldRefused) {
    TExitEdit* refused = edits[static_cast<qsizetype>(check.field)];
    refused->ShowRefusal();
    refused->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (check.outcome == TStartOutcome::kSettingsRefused) {
    Platform().ShowError(this, Text(check.message));
    return;
  }
  CoreState.FIRSTTIME = true;
  QDialog* window = CoreState.INTERVAL ? static_cast<QDialog*>(IntervalsForm) : static_cast<QDialog*>(SimulationForm);
  if (window) window->exec();
}

void TMainForm::CommitEdit(TExitEdit* edit) { edit->ShowCommit(settings_.Commit(edit->Field(), Utf8(edit->text()))); }

void TMainForm::VariableButtonClick() {
  if (CoreState.DATAAVAILABLE && VariableForm) VariableForm->exec();
}

void TMainForm::ExitButtonClick() {
  closingThroughStop_ = true;
  close();
  QCoreApplication::quit();
}

void TMainForm::AboutButtonClick() {
  if (AboutForm) AboutForm->exec();
}

void TMainForm::ManualButtonClick() {
  // Resolved against the working directory; a missing manual or viewer is the
  // desktop's business, the program carries on.
  (void)Platform().OpenDocument(Texts::tr("Kavrund-Manual.pdf"));
}

void TMainForm::EditSampleSizeExit() { CommitEdit(EditSampleSize); }
void TMainForm::EditSimExit() { CommitEdit(EditSim); }
void TMainForm::EditNrpLowExit() { CommitEdit(EditNrpLow); }
void TMainForm::EditNrpUppExit() { CommitEdit(EditNrpUpp); }
void TMainForm::EditLowBoundExit() { CommitEdit(EditLowBound); }
void TMainForm::EditUppBoundExit() { CommitEdit(EditUppBound); }

void TMainForm::VarListChange() {
  // A run for another target variable is no outline to compare with.
  const int index = VarList->currentIndex();
  if (index >= 0 && index < CoreState.P && CoreState.TRGVAR != index + 1)
    PreviousRunNoLongerComparable();
  if (!settings_.ChooseTarget(index)) return;
  EditLowBound->ShowAcceptedText();
  EditUppBound->ShowAcceptedText();
}

void TMainForm::NrpListChange() { settings_.ChooseNonResponseVariable(NrpList->currentIndex()); }
void TMainForm::AuxListChange() { settings_.ChooseAuxiliaryVariable(AuxList->currentIndex()); }

void TMainForm::YesButtonClick() { settings_.SetNonResponse(true); }
void TMainForm::NoButtonClick() { settings_.SetNonResponse(false); }
void TMainForm::YesButton2Click() {
  if (settings_.SetWeighting(true)) EstimatorList->setCurrentIndex(TSettingsForm::EstimatorIndex());
}
void TMainForm::NoButton2Click() {
  if (settings_.SetWeighting(false)) EstimatorList->setCurrentIndex(TSettingsForm::EstimatorIndex());
}
void TMainForm::EstButtonClick() { settings_.SetIntervals(false); }
void TMainForm::IntButtonClick() { settings_.SetIntervals(true); }
void TMainForm::C1ButtonClick() { settings_.SetCompression(1); }
void TMainForm::C2ButtonClick() { settings_.SetCompression(2); }

// These two follow the selection state rather than the click. The state also
// changes when the button is deselected, and the order in which a toolkit
// reports the old button's deselection and the new one's selection is its
// own: only the selected button may store its factor.
void TMainForm::C4ButtonChange() {
  if (C4Button->isChecked()) settings_.SetCompression(4);
}
void TMainForm::C8ButtonChange() {
  if (C8Button->isChecked()) settings_.SetCompression(8);
}
