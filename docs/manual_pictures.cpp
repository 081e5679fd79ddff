#include "docs/manual_pictures.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QMenu>
#include <algorithm>
#include <functional>
#include <optional>

#include "app/startup.h"
#include "core/core_state.h"
#include "core/estimators.h"
#include "core/number_text.h"
#include "core/run_checks.h"
#include "inspection/distribution_form.h"
#include "intervals/intervals_form.h"
#include "intervals/statistics_form.h"
#include "main_window/main_form.h"
#include "main_window/program_picture.h"
#include "simulation/aid_windows.h"
#include "simulation/simulation_form.h"
#include "simulation/teaching_aids.h"
#include "widgets/platform.h"

namespace {

// Variables of stad.pop, as its generator writes them.
constexpr int kVote = 1;       // Stemt Vooruit|D
constexpr int kAge = 2;        // Leeftijd
constexpr int kAgeClass = 3;   // Leeftijdsklasse
constexpr int kIncome = 4;     // Inkomen

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The open dialog of "Lees populatie", answered with the example's path.
class TAnswerOpen : public TPlatform {
 public:
  explicit TAnswerOpen(QString path) : path_(std::move(path)) { SetPlatform(this); }
  ~TAnswerOpen() override { SetPlatform(nullptr); }
  std::optional<QString> ChooseOpenFile(QWidget*, const TOpenFileRequest&) override { return path_; }
  void ShowError(QWidget*, const QString& message) override { errors << message; }
  QStringList errors;

 private:
  QString path_;
};

// The settings of one run, as a student would make them in the main window.
struct TRunSettings {
  int sampleSize = 100;
  int simulations = 1000;
  bool nonResponse = false;
  bool weighting = false;
  int weightingVariable = kAgeClass;
  bool intervals = false;
  double lower = 0.20;  // the X axis, 20 to 60 per cent
  double upper = 0.60;
  int compression = 4;
};

// What the statistics window showed at the end of a run.
struct TRunFigures {
  QString simulatedMean;
  QString simulatedError;
  QString coverage;  // interval window only
  QImage statistics;
  QImage window;
};

class TMaker {
 public:
  TMaker(const QString& examplesDir, TManualPictures& made) : dir_(examplesDir), made_(made) {}

  // Loads a population through the main window's "Lees populatie", and keeps
  // a picture of the main window as it then looks.
  bool Load(const QString& name) {
    const QString path = dir_.filePath(name);
    if (!QFileInfo::exists(path)) {
      made_.notes << QStringLiteral("%1 is missing; its pictures and numbers are left out").arg(path);
      return false;
    }
    TAnswerOpen answer(path);
    MainForm->show();
    QCoreApplication::processEvents();
    MainForm->PopulationButton->click();
    QCoreApplication::processEvents();
    if (!answer.errors.isEmpty() || !CoreState.DATAAVAILABLE) {
      made_.notes << QStringLiteral("%1: %2").arg(path, answer.errors.join(QStringLiteral("; ")));
      return false;
    }
    return true;
  }

  void MainWindow() { made_.pictures[QStringLiteral("hoofdvenster")] = MainForm->grab().toImage(); }

  // Figures of the population that the text quotes: the percentage that votes
  // for Vooruit, the theoretical standard errors of exercise 1, and the mean
  // response under the default response percentages on age.
  void TownFigures() {
    TCoreState& s = CoreState;
    s.TRGVAR = kVote;
    s.WEIGHTING = false;
    for (const int n : {25, 100, 400}) {
      s.MM = n;
      ComputeParameters();
      made_.values[QStringLiteral("oef1.se%1").arg(n)] = Text(FixedText(100 * s.TERROR, 1, 1));
    }
    made_.values[QStringLiteral("stad.pct")] = Text(FixedText(100 * s.TMEAN, 1, 1));

    s.NRPVAR = kAge;
    s.NR1 = 0.05;
    s.NR2 = 0.95;
    ComputeResponseModel();
    double response = 0;
    for (int i = 1; i <= s.N; ++i) response += 1 - std::clamp(s.NRA + s.NRB * s.DATA[i][kAge], 0.0, 1.0);
    made_.values[QStringLiteral("stad.respons")] = Text(IntegerText(RoundHalfEven(100 * response / s.N)));
  }

  void Distribution() {
    CoreState.POPVAR = kIncome;
    DistributionForm->FormActivate();
    made_.pictures[QStringLiteral("verdeling")] = DistributionForm->grab().toImage();
  }

  // One whole run in the window of its mode, stepped with "Snel"/"Auto" from
  // the first paint, then the statistics window opened over it.
  std::optional<TRunFigures> Run(const TRunSettings& settings,
                                 const std::function<void(TChartWindow*)>& whileOpen = {}) {
    TCoreState& s = CoreState;
    s.TRGVAR = kVote;
    s.MM = settings.sampleSize;
    s.SIM = settings.simulations;
    s.NONRESP = settings.nonResponse;
    s.NRPVAR = kAge;
    s.NR1 = 0.05;
    s.NR2 = 0.95;
    s.WEIGHTING = settings.weighting;
    s.AUXVAR = settings.weightingVariable;
    s.INTERVAL = settings.intervals;
    s.LBOUND = settings.lower;
    s.UBOUND = settings.upper;
    s.COMPRESSION = settings.compression;
    if (const std::optional<std::string> refusal = CheckRunSettings()) {
      made_.notes << QStringLiteral("a run was refused: %1").arg(Text(*refusal));
      return std::nullopt;
    }

    TChartWindow* window = settings.intervals ? static_cast<TChartWindow*>(IntervalsForm)
                                              : static_cast<TChartWindow*>(SimulationForm);
    s.FIRSTTIME = true;
    window->show();
    QCoreApplication::processEvents();
    if (s.FIRSTTIME) window->FormPaint();  // not yet painted: prepare the run here
    window->AutoButtonClick();
    QCoreApplication::processEvents();

    TRunFigures figures;
    figures.window = window->grab().toImage();
    if (settings.intervals) figures.coverage = IntervalsForm->Label4->text();
    if (window->RunStopped()) made_.notes << QStringLiteral("a run stopped early");
    if (whileOpen) whileOpen(window);

    // The statistics window is modal: read it once it is up, then close it.
    QTimer::singleShot(0, StatisticsForm, [&figures] {
      StatisticsForm->FormActivate();
      figures.simulatedMean = StatisticsForm->Lab16->text();
      figures.simulatedError = StatisticsForm->Lab18->text();
      figures.statistics = StatisticsForm->grab().toImage();
      StatisticsForm->CloseButtonClick();
    });
    window->StatisticsButtonClick();
    window->CloseButtonClick();
    QCoreApplication::processEvents();
    return figures;
  }

  // The chapter "Leerhulp": runs with the aids on, from the generator as
  // "Opnieuw beginnen" with seed 0 leaves it, so a class can repeat them.
  void TeachingAids() {
    TAidChoices& aids = AidChoices();
    aids = TAidChoices();
    SimulationForm->RestartWith(0);

    // The aids' menu as the chart shows it.
    QMenu* menu = SimulationForm->AidMenu();
    emit menu->aboutToShow();
    menu->adjustSize();
    made_.pictures[QStringLiteral("leerhulp_menu")] = menu->grab().toImage();

    TRunSettings biased;
    biased.nonResponse = true;
    aids.meanLine = true;
    aids.normalCurve = true;
    if (const auto run = Run(biased)) made_.pictures[QStringLiteral("leerhulp_gemiddelde")] = run->window;

    TRunSettings weighted = biased;
    weighted.weighting = true;
    aids.previousRun = true;
    aids.details = true;
    aids.lastSample = true;
    const auto grabWindows = [this](TChartWindow* window) {
      QCoreApplication::processEvents();
      window->RefreshAidWindows();
      made_.pictures[QStringLiteral("leerhulp_details")] = window->DetailsWindow()->grab().toImage();
      made_.pictures[QStringLiteral("leerhulp_steekproef")] = window->LastSampleWindow()->grab().toImage();
    };
    if (const auto run = Run(weighted, grabWindows))
      made_.pictures[QStringLiteral("leerhulp_vorige")] = run->window;
    aids.details = false;
    aids.lastSample = false;

    TRunSettings intervals = biased;
    intervals.intervals = true;
    intervals.simulations = 100;
    aids.markMissed = true;
    if (const auto run = Run(intervals)) {
      made_.pictures[QStringLiteral("leerhulp_intervallen")] = run->window;
      made_.values[QStringLiteral("leerhulp.hoog")] = QString::number(IntervalsForm->Tally().tooHigh);
      made_.values[QStringLiteral("leerhulp.laag")] = QString::number(IntervalsForm->Tally().tooLow);
    }
    aids = TAidChoices();
  }

  void Runs() {
    // The estimates chart of chapter 6: full response, n = 100.
    if (const auto run = Run({})) {
      made_.pictures[QStringLiteral("schattingen")] = run->window;
      made_.values[QStringLiteral("schattingen.sim")] = QStringLiteral("1000");
      made_.values[QStringLiteral("schattingen.n")] = QStringLiteral("100");
    }
    // Exercise 2: non-response on age biases the estimate.
    TRunSettings biased;
    biased.nonResponse = true;
    if (const auto run = Run(biased)) {
      made_.pictures[QStringLiteral("statistiek")] = run->statistics;
      made_.values[QStringLiteral("oef2.sim")] = run->simulatedMean;
      made_.values[QStringLiteral("oef2.se")] = run->simulatedError;
    }
    // Exercise 3: weighting by age class takes the bias away.
    TRunSettings weighted = biased;
    weighted.weighting = true;
    if (const auto run = Run(weighted)) made_.values[QStringLiteral("oef3.sim")] = run->simulatedMean;

    // The interval chart of chapter 7: 100 intervals at full response.
    TRunSettings intervals;
    intervals.intervals = true;
    intervals.simulations = 100;
    if (const auto run = Run(intervals)) {
      made_.pictures[QStringLiteral("intervallen")] = run->window;
      made_.values[QStringLiteral("intervallen.sim")] = QStringLiteral("100");
      made_.values[QStringLiteral("intervallen.n")] = QStringLiteral("100");
      made_.values[QStringLiteral("intervallen.dekking")] = run->coverage;
    }
    // Exercise 4: coverage with and without bias, n = 100 and 1000.
    TRunSettings coverage;
    coverage.intervals = true;
    if (const auto run = Run(coverage)) made_.values[QStringLiteral("oef4.zonder")] = run->coverage;
    coverage.nonResponse = true;
    if (const auto run = Run(coverage)) made_.values[QStringLiteral("oef4.nr100")] = run->coverage;
    coverage.sampleSize = 1000;
    if (const auto run = Run(coverage)) made_.values[QStringLiteral("oef4.nr1000")] = run->coverage;
    coverage.weighting = true;
    if (const auto run = Run(coverage)) made_.values[QStringLiteral("oef4.gewogen")] = run->coverage;
  }

 private:
  QDir dir_;
  TManualPictures& made_;
};

}  // namespace

QImage ManualIcon() { return ProgramIconImage(); }

TManualPictures MakeManualPictures(const QString& examplesDir) {
  TManualPictures made;
  made.pictures[QStringLiteral("icoon")] = ProgramIconImage();
  CreateForms();
  TMaker maker(examplesDir, made);
  if (maker.Load(QStringLiteral("stad.pop"))) {
    maker.MainWindow();
    maker.TownFigures();
    maker.Distribution();
    maker.Runs();
    maker.TeachingAids();
  }
  MainForm->hide();
  DestroyForms();
  return made;
}
