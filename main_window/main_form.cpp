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

#include "core/core_state.h"
#include "core/number_text.h"
#include "core/population_file.h"
#include "core/open_filters.h"
#include "core/run_checks.h"
#include "core/population_parse.h"
#include "inspection/variable_form.h"
#include "intervals/intervals_form.h"
#include "main_window/about_form.h"
#include "main_window/exercise_panel.h"
#include "main_window/label_fit.h"
#include "widgets/program_picture.h"
#include "simulation/simulation_form.h"
#include "widgets/accessibility.h"
#include "widgets/controls.h"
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

QFrame* MakePanel(QWidget* parent, int left, int top, int height) {
  return NewPanel(parent, QRect(left, top, 192, height));
}

QLabel* MakeLabel(QWidget* parent, const QString& caption, int left, int top, int width, int height,
                  const QFont& font = ArialFont(13)) {
  QLabel* label = NewLabel(parent, caption, font, QRect(left, top, width, height));
  label->resize(FittingWidth(label, width), height);
  return label;
}

QLabel* MakeHeading(QWidget* parent, const QString& caption, int width) {
  QLabel* label = MakeLabel(parent, caption, 10, 5, width, 16, ArialFont(13, true));
  SetTextColour(label, kMaroon);
  return label;
}

// The 192 x 1 black line under each heading.
QWidget* MakeLine(QWidget* parent) {
  auto* line = new QWidget(parent);
  line->setGeometry(0, 25, 192, 1);
  SetBackground(line, kBlack);
  return line;
}

TExitEdit* MakeEdit(QWidget* parent, int left, int top) {
  auto* edit = new TExitEdit(parent);
  edit->setFont(ArialFont(13));
  edit->setGeometry(left, top, 110, 24);
  return edit;
}

QComboBox* MakeList(QWidget* parent, int left, int top) {
  auto* list = new QComboBox(parent);
  list->setFont(ArialFont(13));
  list->setGeometry(left, top, 110, 24);
  // Editable until the first load, so that an empty list still shows a field
  // to type in; typed text never becomes an item and never counts as a choice.
  list->setEditable(true);
  list->setInsertPolicy(QComboBox::NoInsert);
  return list;
}

QRadioButton* MakeRadio(QWidget* parent, const QString& caption, int left, int top, int width, int height) {
  auto* button = new QRadioButton(caption, parent);
  button->setGeometry(left, top, width, height);
  return button;
}

QPushButton* MakeButton(QWidget* parent, const QString& caption, int left, int top, int width) {
  QPushButton* button = NewButton(parent, caption, QRect(left, top, width, 25));
  button->setAutoDefault(false);
  return button;
}

// Labels that size themselves to their text (one line, 16 pixels high).
void SetAutoSizeText(QLabel* label, const QString& text) {
  label->setText(text);
  label->resize(label->fontMetrics().horizontalAdvance(text), 16);
}

// Value labels: a screen reader reads what the value is together with it.
void SetValueName(QLabel* label, const QString& what) {
  label->setAccessibleName(what + QStringLiteral(": ") + label->text());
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
  setWindowTitle(Texts::tr(" Kavrund: Simulatie van peilingen (polls)"));
  SetWindowLook(this, 669, 504);
  setFont(ArialFont(12));
  setWindowIcon(ProgramIcon());
  // A plain top-level widget is otherwise announced as a client area.
  SetAccessibleRole(this, QAccessible::Window);
  setAccessibleName(Texts::tr("Kavrund: Simulatie van peilingen"));
  BuildPopulationPanel();
  const QList<QWidget*> sample = BuildSamplePanel();
  const QList<QWidget*> nonResponse = BuildNonResponsePanel();
  const QList<QWidget*> weighting = BuildWeightingPanel();
  const QList<QWidget*> simulation = BuildSimulationPanel();
  const QList<QWidget*> design = BuildDesignPanel();
  BuildButtons();
  for (QWidget* line : {Shape1, Shape2, Shape3, Shape4, Shape5, DesignLine}) {
    SetAccessibleRole(line, QAccessible::Separator);
    line->setAccessibleName(Texts::tr("Scheidingslijn"));
  }
  NameHeadings();
  NameControls({
      {Panel1, "Panel1"}, {Panel2, "Panel2"}, {Panel3, "Panel3"}, {Panel4, "Panel4"},
      {Panel5, "Panel5"}, {Panel6, "Panel6"}, {Label1, "Label1"}, {Shape1, "Shape1"},
      {PopLab1, "PopLab1"}, {Label2, "Label2"}, {PopLab2, "PopLab2"}, {Label3, "Label3"},
      {PopLab3, "PopLab3"}, {Label4, "Label4"}, {Shape2, "Shape2"}, {PopLab6, "PopLab6"},
      {EditSampleSize, "EditSampleSize"}, {Label5, "Label5"}, {VarList, "VarList"},
      {Label6, "Label6"}, {Shape3, "Shape3"}, {Label7, "Label7"}, {YesButton, "YesButton"},
      {NoButton, "NoButton"}, {Label8, "Label8"}, {NrpList, "NrpList"}, {PopLab7, "PopLab7"},
      {PopLab8, "PopLab8"}, {EditNrpLow, "EditNrpLow"}, {PopLab9, "PopLab9"},
      {PopLab10, "PopLab10"}, {EditNrpUpp, "EditNrpUpp"}, {Label9, "Label9"}, {Shape5, "Shape5"},
      {Label10, "Label10"}, {YesButton2, "YesButton2"}, {NoButton2, "NoButton2"},
      {Label11, "Label11"}, {AuxList, "AuxList"}, {Label12, "Label12"}, {Shape4, "Shape4"},
      {Label13, "Label13"}, {EditSim, "EditSim"}, {EstButton, "EstButton"},
      {IntButton, "IntButton"}, {PopLab11, "PopLab11"}, {EditLowBound, "EditLowBound"},
      {PopLab13, "PopLab13"}, {EditUppBound, "EditUppBound"}, {PopLab14, "PopLab14"},
      {C1Button, "C1Button"}, {C2Button, "C2Button"}, {C4Button, "C4Button"},
      {C8Button, "C8Button"}, {PopulationButton, "PopulationButton"},
      {VariableButton, "VariableButton"}, {SimulationButton, "SimulationButton"},
      {ExitButton, "ExitButton"}, {AboutButton, "AboutButton"}, {ManualButton, "ManualButton"},
      {DesignPanel, "DesignPanel"}, {DesignHeading, "DesignHeading"}, {DesignLine, "DesignLine"},
      {DesignLabel, "DesignLabel"}, {DesignList, "DesignList"}, {EstimatorLabel, "EstimatorLabel"},
      {EstimatorList, "EstimatorList"}});
  ConnectControls();
  // The panels in reading order, the buttons where their task comes.
  SetTabOrder(QList<QWidget*>{ExitButton, PopulationButton} + sample + QList<QWidget*>{VariableButton} + design +
              nonResponse + weighting + simulation +
              QList<QWidget*>{SimulationButton, AboutButton, ManualButton});
  FormCreate();
  ExitButton->setFocus();
  setAcceptDrops(true);
  BuildWindowMenu();
}

void TMainForm::BuildWindowMenu() {
  WindowMenu = new QMenu(this);
  WindowMenu->setAccessibleName(Texts::tr("Menu van het hoofdvenster"));
  QAction* save = WindowMenu->addAction(Texts::tr("Bewaar als oefening..."));
  connect(save, &QAction::triggered, this, &TMainForm::SaveExerciseClick);
  QAction* show = WindowMenu->addAction(Texts::tr("Toon oefening"));
  connect(show, &QAction::triggered, this, &TMainForm::ShowExerciseClick);
  WindowMenu->addMenu(TZoom::Instance().NewMenu(WindowMenu));
  connect(WindowMenu, &QMenu::aboutToShow, this, [this, save, show] {
    save->setEnabled(CoreState.DATAAVAILABLE);
    show->setEnabled(ExercisePanel != nullptr);
  });
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& place) { WindowMenu->popup(mapToGlobal(place)); });
}

// Each panel's builder makes its controls, names and describes them for a
// screen reader and returns those that take the focus, in tab order.

void TMainForm::BuildPopulationPanel() {
  Panel1 = MakePanel(this, 24, 24, 120);
  NamePanel(Panel1, Texts::tr("Paneel Populatie"));
  Label1 = MakeHeading(Panel1, Texts::tr("Populatie"), 61);
  Shape1 = MakeLine(Panel1);
  PopLab1 = MakeLabel(Panel1, QString(), 10, 31, 170, 35);
  PopLab1->setWordWrap(true);
  // The title comes from the file: shown as it stands, never read as markup.
  PopLab1->setTextFormat(Qt::PlainText);
  Label2 = MakeLabel(Panel1, Texts::tr("Aantal variabelen: "), 10, 72, 106, 16);
  PopLab2 = MakeLabel(Panel1, QString(), 132, 72, 7, 16);
  Label3 = MakeLabel(Panel1, Texts::tr("Aantal personen:"), 10, 90, 98, 16);
  PopLab3 = MakeLabel(Panel1, QString(), 132, 90, 7, 16);
  NameCaption(Label2, PopLab2);
  NameCaption(Label3, PopLab3);
}

QList<QWidget*> TMainForm::BuildSamplePanel() {
  Panel2 = MakePanel(this, 24, 168, 144);
  NamePanel(Panel2, Texts::tr("Paneel Steekproef"));
  Label4 = MakeHeading(Panel2, Texts::tr("Steekproef"), 69);
  Shape2 = MakeLine(Panel2);
  PopLab6 = MakeLabel(Panel2, Texts::tr("Omvang steekproef:"), 10, 31, 119, 16);
  EditSampleSize = MakeEdit(Panel2, 64, 52);
  Label5 = MakeLabel(Panel2, Texts::tr("Doelvariabele:"), 10, 84, 80, 16);
  VarList = MakeList(Panel2, 64, 105);
  SetColour(VarList, QPalette::Base, kWhite);

  NameCaption(PopLab6, EditSampleSize);
  NameCaption(Label5, VarList);
  EditSampleSize->setAccessibleName(Texts::tr("Omvang steekproef"));
  NameList(VarList, Texts::tr("Doelvariabele"));
  return {EditSampleSize, VarList};
}

QList<QWidget*> TMainForm::BuildNonResponsePanel() {
  Panel3 = MakePanel(this, 240, 24, 288);
  NamePanel(Panel3, Texts::tr("Paneel Non-respons"));
  Label6 = MakeHeading(Panel3, Texts::tr("Non-respons"), 78);
  Shape3 = MakeLine(Panel3);
  Label7 = MakeLabel(Panel3, Texts::tr("Genereer non-respons:"), 10, 30, 132, 16);
  YesButton = MakeRadio(Panel3, Texts::tr("Ja"), 66, 54, 33, 20);
  NoButton = MakeRadio(Panel3, Texts::tr("Nee"), 138, 54, 43, 20);
  Label8 = MakeLabel(Panel3, Texts::tr("Non-respons variabele:"), 10, 84, 131, 16);
  NrpList = MakeList(Panel3, 66, 108);
  PopLab7 = MakeLabel(Panel3, Texts::tr("Responspercentage voor"), 10, 144, 142, 16);
  PopLab8 = MakeLabel(Panel3, Texts::tr("laagste waarde:"), 10, 157, 91, 16);
  EditNrpLow = MakeEdit(Panel3, 66, 180);
  PopLab9 = MakeLabel(Panel3, Texts::tr("Responspercentage voor"), 10, 216, 142, 16);
  PopLab10 = MakeLabel(Panel3, Texts::tr("hoogste waarde:"), 10, 229, 95, 16);
  EditNrpUpp = MakeEdit(Panel3, 66, 252);
  MakeRadioGroup({YesButton, NoButton}, true);

  NameCaption(Label7);
  NameCaption(Label8, NrpList);
  NameCaption(PopLab7);
  NameCaption(PopLab8, EditNrpLow);
  NameCaption(PopLab9);
  NameCaption(PopLab10, EditNrpUpp);
  NameList(NrpList, Texts::tr("Non-respons variabele"));
  EditNrpLow->setAccessibleName(Texts::tr("Responspercentage voor laagste waarde"));
  EditNrpUpp->setAccessibleName(Texts::tr("Responspercentage voor hoogste waarde"));
  YesButton->setAccessibleName(Texts::tr("Genereer non-respons: Ja"));
  NoButton->setAccessibleName(Texts::tr("Genereer non-respons: Nee"));
  return {EditNrpLow, NrpList, EditNrpUpp, YesButton, NoButton};
}

QList<QWidget*> TMainForm::BuildWeightingPanel() {
  Panel4 = MakePanel(this, 240, 336, 144);
  NamePanel(Panel4, Texts::tr("Paneel Wegen"));
  Label9 = MakeHeading(Panel4, Texts::tr("Wegen"), 45);
  Shape5 = MakeLine(Panel4);
  Label10 = MakeLabel(Panel4, Texts::tr("Voer weging uit:"), 10, 36, 92, 16);
  YesButton2 = MakeRadio(Panel4, Texts::tr("Ja"), 66, 54, 33, 20);
  NoButton2 = MakeRadio(Panel4, Texts::tr("Nee"), 138, 54, 43, 20);
  Label11 = MakeLabel(Panel4, Texts::tr("Weegvariabele"), 10, 84, 84, 16);
  AuxList = MakeList(Panel4, 66, 108);
  MakeRadioGroup({YesButton2, NoButton2}, true);

  NameCaption(Label10);
  NameCaption(Label11, AuxList);
  NameList(AuxList, Texts::tr("Weegvariabele"));
  YesButton2->setAccessibleName(Texts::tr("Voer weging uit: Ja"));
  NoButton2->setAccessibleName(Texts::tr("Voer weging uit: Nee"));
  return {AuxList, YesButton2, NoButton2};
}

QList<QWidget*> TMainForm::BuildSimulationPanel() {
  Panel5 = MakePanel(this, 456, 24, 288);
  NamePanel(Panel5, Texts::tr("Paneel Simulatie"));
  Label12 = MakeHeading(Panel5, Texts::tr("Simulatie"), 61);
  Shape4 = MakeLine(Panel5);
  Label13 = MakeLabel(Panel5, Texts::tr("Aantal simulaties:"), 10, 31, 104, 16);
  EditSim = MakeEdit(Panel5, 66, 54);
  // Only groups the two mode buttons apart from the compression buttons.
  Panel6 = new QWidget(Panel5);
  Panel6->setGeometry(10, 85, 174, 25);
  NamePanel(Panel6, Texts::tr("Soort simulatie"));
  EstButton = MakeRadio(Panel6, Texts::tr("Schattingen"), 2, 5, 85, 19);
  IntButton = MakeRadio(Panel6, Texts::tr("Intervallen"), 92, 5, 76, 19);
  PopLab11 = MakeLabel(Panel5, Texts::tr("Ondergrens van de X-as:"), 12, 120, 141, 16);
  EditLowBound = MakeEdit(Panel5, 68, 144);
  PopLab13 = MakeLabel(Panel5, Texts::tr("Bovengrens van de X-as:"), 12, 180, 141, 16);
  EditUppBound = MakeEdit(Panel5, 68, 204);
  PopLab14 = MakeLabel(Panel5, Texts::tr("Verticale compressiefactor:"), 10, 240, 157, 16);
  C1Button = MakeRadio(Panel5, QStringLiteral("1"), 16, 258, 27, 19);
  C2Button = MakeRadio(Panel5, QStringLiteral("2"), 60, 258, 27, 19);
  C4Button = MakeRadio(Panel5, QStringLiteral("4"), 100, 258, 27, 19);
  C8Button = MakeRadio(Panel5, QStringLiteral("8"), 145, 258, 27, 19);
  MakeRadioGroup({EstButton, IntButton}, false);
  MakeRadioGroup({C1Button, C2Button, C4Button, C8Button}, false);

  NameCaption(Label13, EditSim);
  NameCaption(PopLab11, EditLowBound);
  NameCaption(PopLab13, EditUppBound);
  NameCaption(PopLab14);
  EditSim->setAccessibleName(Texts::tr("Aantal simulaties"));
  EditLowBound->setAccessibleName(Texts::tr("Ondergrens van de X-as"));
  EditUppBound->setAccessibleName(Texts::tr("Bovengrens van de X-as"));
  EstButton->setAccessibleName(Texts::tr("Soort simulatie: Schattingen"));
  IntButton->setAccessibleName(Texts::tr("Soort simulatie: Intervallen"));
  for (QRadioButton* button : {C1Button, C2Button, C4Button, C8Button})
    button->setAccessibleName(Texts::tr("Verticale compressiefactor: ") + button->text());
  return {EditSim, EditLowBound, EditUppBound, C1Button, C2Button, C4Button, C8Button, EstButton, IntButton};
}

QList<QWidget*> TMainForm::BuildDesignPanel() {
  // In the free area under "Steekproef", above "Over Kavrund".
  DesignPanel = MakePanel(this, 24, 336, 80);
  NamePanel(DesignPanel, Texts::tr("Paneel Ontwerp en schatter"));
  DesignHeading = MakeHeading(DesignPanel, Texts::tr("Ontwerp en schatter"), 130);
  DesignLine = MakeLine(DesignPanel);
  DesignLabel = MakeLabel(DesignPanel, Texts::tr("Ontwerp:"), 10, 33, 58, 16);
  DesignList = MakeList(DesignPanel, 76, 30);
  EstimatorLabel = MakeLabel(DesignPanel, Texts::tr("Schatter:"), 10, 57, 58, 16);
  EstimatorList = MakeList(DesignPanel, 76, 54);
  for (QComboBox* list : {DesignList, EstimatorList}) {
    // Its items exist before a load: never a field to type in.
    list->setEditable(false);
    // The items name variables: the open list is as wide as they need.
    list->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
  }
  NameCaption(DesignLabel, DesignList);
  NameCaption(EstimatorLabel, EstimatorList);
  NameList(DesignList, Texts::tr("Ontwerp"));
  NameList(EstimatorList, Texts::tr("Schatter"));
  return {DesignList, EstimatorList};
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

void TMainForm::BuildButtons() {
  PopulationButton = MakeButton(this, Texts::tr("Lees populatie"), 535, 366, 116);
  VariableButton = MakeButton(this, Texts::tr("Toon variabele"), 535, 396, 116);
  SimulationButton = MakeButton(this, Texts::tr("Start simulatie"), 535, 426, 115);
  ExitButton = MakeButton(this, Texts::tr("Stop"), 535, 455, 115);
  AboutButton = MakeButton(this, Texts::tr("Over Kavrund"), 24, 426, 116);
  ManualButton = MakeButton(this, Texts::tr("Handleiding"), 24, 455, 116);
  for (QPushButton* button : {ExitButton, PopulationButton, VariableButton}) button->setFont(ArialFont(13));
  SetColour(SimulationButton, QPalette::Button, kStartButtonColour);

  PopulationButton->setAccessibleName(Texts::tr("Lees populatie: een populatiebestand openen"));
  VariableButton->setAccessibleName(Texts::tr("Toon variabele: de verdeling van een variabele bekijken"));
  SimulationButton->setAccessibleName(Texts::tr("Start simulatie met de huidige instellingen"));
  ExitButton->setAccessibleName(Texts::tr("Stop: het programma beëindigen"));
  AboutButton->setAccessibleName(Texts::tr("Over Kavrund: versie van het programma tonen"));
  ManualButton->setAccessibleName(Texts::tr("Handleiding openen"));
}

void TMainForm::NamePanel(QWidget* panel, const QString& name) {
  // A panel groups its settings: a screen reader names the group when the
  // focus enters it. Its heading and line are read as such.
  SetAccessibleRole(panel, QAccessible::Grouping);
  panel->setAccessibleName(name);
}

void TMainForm::NameCaption(QLabel* caption, QWidget* buddy) {
  // A caption leads to its field or list; a screen reader names the field
  // after its setting.
  if (buddy != nullptr) caption->setBuddy(buddy);
  caption->setAccessibleName(caption->text().trimmed());
}

void TMainForm::NameList(QComboBox* list, const QString& name) {
  list->setAccessibleName(name);
  // Until the first load the list holds a text field of its own, which a
  // screen reader otherwise finds without a name.
  KeepListName(list);
  if (QLineEdit* field = list->lineEdit()) field->setAccessibleName(list->accessibleName());
}

void TMainForm::MakeRadioGroup(std::initializer_list<QRadioButton*> members, bool arialFont) {
  // Explicit groups: Qt's automatic exclusivity takes in the buttons of
  // nested panels too, which would tie the mode buttons in Panel6 to the
  // compression buttons around it.
  auto* group = new QButtonGroup(this);
  for (QRadioButton* button : members) {
    if (arialFont) button->setFont(ArialFont(13));
    group->addButton(button);
    // Tab stops at the selected button of a group only, so that a group is
    // one step in the tab order; the arrow keys move within the group.
    button->setFocusPolicy(Qt::ClickFocus);
    connect(button, &QRadioButton::toggled, button, [button](bool checked) {
      button->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
    });
  }
}

void TMainForm::ConnectControls() {
  connect(PopulationButton, &QPushButton::clicked, this, &TMainForm::PopulationButtonClick);
  connect(VariableButton, &QPushButton::clicked, this, &TMainForm::VariableButtonClick);
  connect(SimulationButton, &QPushButton::clicked, this, &TMainForm::SimulationButtonClick);
  connect(ExitButton, &QPushButton::clicked, this, &TMainForm::ExitButtonClick);
  connect(AboutButton, &QPushButton::clicked, this, &TMainForm::AboutButtonClick);
  connect(ManualButton, &QPushButton::clicked, this, &TMainForm::ManualButtonClick);

  const QList<TExitEdit*> edits = Edits();
  for (TSettingsField field : kSettingsFields) edits[static_cast<qsizetype>(field)]->Attach(&settings_, field);
  EditSampleSize->onExit = [this] { EditSampleSizeExit(); };
  EditSim->onExit = [this] { EditSimExit(); };
  EditNrpLow->onExit = [this] { EditNrpLowExit(); };
  EditNrpUpp->onExit = [this] { EditNrpUppExit(); };
  EditLowBound->onExit = [this] { EditLowBoundExit(); };
  EditUppBound->onExit = [this] { EditUppBoundExit(); };

  connect(VarList, &QComboBox::activated, this, &TMainForm::VarListChange);
  connect(NrpList, &QComboBox::activated, this, &TMainForm::NrpListChange);
  connect(AuxList, &QComboBox::activated, this, &TMainForm::AuxListChange);
  connect(DesignList, &QComboBox::activated, this, &TMainForm::DesignListChange);
  connect(EstimatorList, &QComboBox::activated, this, &TMainForm::EstimatorListChange);

  // A group's setting follows its checked button, whoever checked it: the
  // mouse, the keyboard or assistive technology, whose "Toggle" checks a
  // button without a click. Selections made from code run no handler.
  ConnectRadio(YesButton, &TMainForm::YesButtonClick);
  ConnectRadio(NoButton, &TMainForm::NoButtonClick);
  ConnectRadio(YesButton2, &TMainForm::YesButton2Click);
  ConnectRadio(NoButton2, &TMainForm::NoButton2Click);
  ConnectRadio(EstButton, &TMainForm::EstButtonClick);
  ConnectRadio(IntButton, &TMainForm::IntButtonClick);
  ConnectRadio(C1Button, &TMainForm::C1ButtonClick);
  ConnectRadio(C2Button, &TMainForm::C2ButtonClick);
  connect(C4Button, &QRadioButton::toggled, this, [this] {
    if (!selectingFromCode_) C4ButtonChange();
  });
  connect(C8Button, &QRadioButton::toggled, this, [this] {
    if (!selectingFromCode_) C8ButtonChange();
  });
}

void TMainForm::ConnectRadio(QRadioButton* button, void (TMainForm::*handler)()) {
  connect(button, &QRadioButton::toggled, this, [this, handler](bool checked) {
    if (checked && !selectingFromCode_) (this->*handler)();
  });
}

void TMainForm::Select(QRadioButton* button) {
  selectingFromCode_ = true;
  button->setChecked(true);
  selectingFromCode_ = false;
}

void TMainForm::SetTabOrder(const QList<QWidget*>& order) {
  for (qsizetype k = 0; k + 1 < order.size(); ++k) setTabOrder(order[k], order[k + 1]);
}

void TMainForm::NameHeadings() {
  for (QLabel* heading : {Label1, Label4, Label6, Label9, Label12, DesignHeading})
    heading->setAccessibleName(Texts::tr("Kop: ") + heading->text());
  for (QRadioButton* button : {C1Button, C2Button, C4Button, C8Button})
    button->setAccessibleName(Texts::tr("Verticale compressiefactor: ") + button->text());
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
  SetValueName(PopLab1, Texts::tr("Populatie"));
  SetValueName(PopLab2, Texts::tr("Aantal variabelen"));
  SetValueName(PopLab3, Texts::tr("Aantal personen"));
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
      Platform().ChooseOpenFile(this, {Texts::tr("Read population file"), Text(OpenDialogFilter())});
  if (!path) return;
  LoadPopulation(*path);
}

bool TMainForm::LoadPopulation(const QString& path) {
  QFile file(path);
  if (file.open(QIODevice::ReadOnly) && IsExerciseFile(file.read(64).toStdString())) {
    file.close();
    return OpenExerciseFile(path);
  }
  return LoadSource(path, nullptr);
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
  } else if (ExercisePanel != nullptr) {
    // An exercise without words: the words of the one before do not belong to it.
    ExercisePanel->close();
    delete ExercisePanel;
    ExercisePanel = nullptr;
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
