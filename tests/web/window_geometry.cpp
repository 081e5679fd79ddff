// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop's windows as laid out on the screen, for the browser tests'
// comparison of the page's windows with them: every window of the program
// made as at start-up (Qt, offscreen, in Dutch, klas.pop loaded, the
// distribution of its first variable, a run of each mode to its end), and
// for each its caption, its client size and every named control with its
// accessible role, its rectangle within the client area and its text. One
// JSON object a line. With a folder, each window's picture as well
// (NAME.png), to look at beside the page's.
// Usage: kavrund_window_geometry EXAMPLES [PICTURES]
//        kavrund_window_geometry --exercise FILE [--response-theory]
// The second opens an exercise file as "Lees populatie" does, dumps the main
// window, runs a simulation to its end in the window its mode opens and
// dumps its statistics window; what the desktop says meanwhile (an error, a
// notice) is a line {"said": ...}. With --response-theory the teaching aid
// "Theorie onder het responsmodel" is on for the run.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <string>

#include "app/startup.h"
#include "chart/teaching_aids.h"
#include "core/core_state.h"
#include "inspection/distribution_form.h"
#include "inspection/variable_form.h"
#include "intervals/intervals_form.h"
#include "main_window/about_form.h"
#include "main_window/main_form.h"
#include "simulation/aid_windows.h"
#include "simulation/simulation_form.h"
#include "simulation/statistics_form.h"
#include "widgets/language.h"
#include "widgets/platform.h"
#include "widgets/variable_choice_dialog.h"

namespace {

QString pictures;

QString ShownText(const QWidget* control) {
  if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  if (const auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
  if (const auto* list = qobject_cast<const QComboBox*>(control)) return list->currentText();
  if (const auto* text = qobject_cast<const QPlainTextEdit*>(control)) return text->toPlainText();
  return QString();
}

QJsonArray Rect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

// One window: its named controls (and the controls the program makes without
// a name, such as a standard dialog's, under their class), where they stand
// within the client area.
void Dump(const char* name, QWidget* window) {
  QApplication::processEvents();
  QJsonArray controls;
  QMap<QString, int> unnamed;
  for (QWidget* control : window->findChildren<QWidget*>()) {
    if (control->window() != window || !control->isVisibleTo(window)) continue;
    if (control->objectName().startsWith(QStringLiteral("qt_"))) continue;
    // A list's own parts (its field, its popup) belong to the list.
    if (control->parentWidget() != window && qobject_cast<QComboBox*>(control->parentWidget())) continue;
    QString objectName = control->objectName();
    if (objectName.isEmpty()) {
      if (!qobject_cast<QAbstractButton*>(control) && !qobject_cast<QLineEdit*>(control) &&
          !qobject_cast<QLabel*>(control) && !qobject_cast<QPlainTextEdit*>(control))
        continue;
      // The n-th of its class, in the order the dialog made them.
      objectName = QString::fromLatin1(control->metaObject()->className());
      const int seen = ++unnamed[objectName];
      if (seen > 1) objectName += QStringLiteral(".%1").arg(seen);
    }
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    QJsonObject item{{"name", objectName},
                     {"role", accessible ? static_cast<int>(accessible->role()) : -1},
                     {"rect", Rect(QRect(control->mapTo(window, QPoint(0, 0)), control->size()))},
                     {"text", ShownText(control)}};
    controls.append(item);
  }
  const QJsonObject line{{"window", name},
                         {"caption", window->windowTitle()},
                         {"client", QJsonArray{window->width(), window->height()}},
                         {"controls", controls}};
  std::printf("%s\n", QJsonDocument(line).toJson(QJsonDocument::Compact).constData());
  std::fflush(stdout);
  if (!pictures.isEmpty()) window->grab().save(QDir(pictures).filePath(QString::fromLatin1(name) + ".png"));
}

void Shown(const char* name, QWidget* window) {
  window->show();
  Dump(name, window);
  window->hide();
}

// A window the program shows modally (exec): dumped from inside its showing,
// then closed.
void WhileModal(const char* name, const std::function<void()>& show) {
  QTimer::singleShot(50, [name] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      Dump(name, dialog);
      dialog->reject();
    }
  });
  show();
}

// The desktop's boxes, said as a line instead of shown.
class TSayPlatform : public TPlatform {
 public:
  TSayPlatform() { SetPlatform(this); }
  ~TSayPlatform() override { SetPlatform(nullptr); }
  void ShowError(QWidget*, const QString& message) override { Say(message); }
  void ShowNotice(QWidget*, const QString& message) override { Say(message); }

 private:
  static void Say(const QString& message) {
    std::printf("%s\n", QJsonDocument(QJsonObject{{"said", message}}).toJson(QJsonDocument::Compact).constData());
  }
};

int OpenExercise(const QString& file, bool responseTheory) {
  TSayPlatform platform;
  CreateForms();
  MainForm->show();
  if (!MainForm->LoadPopulation(file)) return 1;
  if (responseTheory) AidChoices().responseTheory = true;
  Dump("MainForm", MainForm);
  TChartWindow* window = CoreState.INTERVAL ? static_cast<TChartWindow*>(IntervalsForm)
                                            : static_cast<TChartWindow*>(SimulationForm);
  CoreState.FIRSTTIME = true;
  window->show();
  window->FormPaint();
  window->AutoButtonClick();
  WhileModal("StatisticsForm", [window] { window->StatisticsButtonClick(); });
  window->hide();
  DestroyForms();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if ((argc == 3 || (argc == 4 && std::string(argv[3]) == "--response-theory")) &&
      std::string(argv[1]) == "--exercise") {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    StartLanguage(TLanguage::Dutch);
    return OpenExercise(QString::fromLocal8Bit(argv[2]), argc == 4);
  }
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: kavrund_window_geometry EXAMPLES [PICTURES]\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const QString examples = QString::fromLocal8Bit(argv[1]);
  if (argc == 3) pictures = QString::fromLocal8Bit(argv[2]);
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  StartLanguage(TLanguage::Dutch);
  CreateForms();
  MainForm->show();
  if (!MainForm->LoadPopulation(QDir(examples).filePath(QStringLiteral("klas.pop")))) return 1;
  Dump("MainForm", MainForm);

  Shown("AboutForm", AboutForm);
  VariableForm->show();
  Dump("VariableForm", VariableForm);
  CoreState.POPVAR = 1;
  Shown("DistributionForm", DistributionForm);
  VariableForm->hide();

  for (TChartWindow* window : {static_cast<TChartWindow*>(SimulationForm), static_cast<TChartWindow*>(IntervalsForm)}) {
    const bool intervals = window == IntervalsForm;
    CoreState.INTERVAL = intervals;
    CoreState.FIRSTTIME = true;
    window->show();
    window->FormPaint();
    window->AutoButtonClick();
    Dump(intervals ? "IntervalsForm" : "SimulationForm", window);
    if (!intervals) {
      WhileModal("StatisticsForm", [window] { window->StatisticsButtonClick(); });
      WhileModal("SeedDialog", [window] { window->RestartClick(); });
      window->DetailsWindow()->show();
      window->RefreshAidWindows();
      Dump("DetailsWindow", window->DetailsWindow());
      window->DetailsWindow()->hide();
      window->LastSampleWindow()->show();
      window->RefreshAidWindows();
      Dump("LastSampleWindow", window->LastSampleWindow());
      window->LastSampleWindow()->hide();
    }
    window->hide();
  }
  // A table of twelve variables: the choice of at most ten.
  QStringList names;
  for (int k = 1; k <= 12; ++k) names << QStringLiteral("v%1").arg(k);
  auto* choice = new TVariableChoiceDialog(MainForm, names, MAXVAR);
  Shown("VariableChoiceDialog", choice);
  DestroyForms();
  return 0;
}
