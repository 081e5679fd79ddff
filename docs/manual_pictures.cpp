// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "docs/manual_pictures.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "app/startup.h"
#include "core/core_state.h"
#include "core/estimators.h"
#include "core/number_text.h"
#include "core/population_figures.h"
#include "core/response_theory.h"
#include "core/run_checks.h"
#include "core/sampler.h"
#include "core/target_text.h"
#include "core/teaching_figures.h"
#include "core/texts.h"
#include "inspection/distribution_form.h"
#include "intervals/intervals_form.h"
#include "simulation/statistics_form.h"
#include "main_window/main_form.h"
#include "session/exercise.h"
#include "widgets/program_picture.h"
#include "simulation/aid_windows.h"
#include "simulation/simulation_form.h"
#include "chart/teaching_aids.h"
#include "widgets/platform.h"
#include "widgets/language.h"

namespace {

// Variables of stad.pop, as its generator writes them.
constexpr int kVote = 1;       // Stemt Zeelicht|D
constexpr int kAge = 2;        // Leeftijd
constexpr int kAgeClass = 3;   // Leeftijdsklasse
constexpr int kIncome = 4;     // Inkomen
constexpr int kDistrict = 6;   // Wijk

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

// Every error box and notice while an exercise's link is opened.
class TCollectMessages : public TPlatform {
 public:
  TCollectMessages() { SetPlatform(this); }
  ~TCollectMessages() override { SetPlatform(nullptr); }
  void ShowError(QWidget*, const QString& message) override { all << message; }
  void ShowNotice(QWidget*, const QString& message) override { all << message; }
  QStringList all;
};

// Refusals and error boxes while an exercise is replayed.
class TCollectErrors : public TPlatform {
 public:
  TCollectErrors() { SetPlatform(this); }
  ~TCollectErrors() override { SetPlatform(nullptr); }
  void ShowError(QWidget*, const QString& message) override { errors << message; }
  QStringList errors;
};

// What the windows showed at the end of one run.
struct TRunFigures {
  QString theoreticalMean, simulatedMean, theoreticalError, simulatedError, response;
  QString coverage;  // interval window only
  QImage statistics;
  QImage window;
  bool opened = false;
};

// Replays the manual's exercises step by step in the program's own windows,
// each from a fresh start (the record as at start-up, the generator at its
// first draw, every window new), as a student who restarts the program and
// follows the steps does; the figures are read from the windows' labels, as
// the student reads them.
class TMaker {
 public:
  TMaker(const QString& examplesDir, TManualPictures& made) : dir_(examplesDir), made_(made) {}

  void FreshStart() {
    if (MainForm) MainForm->hide();
    DestroyForms();
    ResetCoreState();
    RestartGeneratorForTesting();
    CreateForms();
    MainForm->show();
    QCoreApplication::processEvents();
  }

  // "Lees populatie", the example chosen in the open dialog.
  bool Load(const QString& name) {
    const QString path = dir_.filePath(name);
    if (!QFileInfo::exists(path)) {
      made_.notes << QStringLiteral("%1 is missing; its pictures and numbers are left out").arg(path);
      return false;
    }
    TAnswerOpen answer(path);
    MainForm->PopulationButton->click();
    QCoreApplication::processEvents();
    if (!answer.errors.isEmpty() || !CoreState.DATAAVAILABLE) {
      made_.notes << QStringLiteral("%1: %2").arg(path, answer.errors.join(QStringLiteral("; ")));
      return false;
    }
    return true;
  }

  // Typing into a field and leaving it.
  void Type(TExitEdit* edit, const QString& text) {
    edit->setText(text);
    if (edit->onExit) edit->onExit();
    if (edit->HoldsUnreadText()) made_.notes << QStringLiteral("the field refused \"%1\"").arg(text);
  }

  // Picking a variable from a list, as the user does.
  void Pick(QComboBox* list, const QString& name) {
    // The list shows the name in the chosen language.
    const int index = list->findText(CoreText(name.toStdString()));
    if (index < 0) {
      made_.notes << QStringLiteral("no variable \"%1\" to pick").arg(name);
      return;
    }
    list->setCurrentIndex(index);
    emit list->activated(index);
  }

  void Choose(QRadioButton* button) { button->click(); }

  // "Start simulatie"; in the window that opens `steps` times "Volgende",
  // then "Snel" (or "Auto"), `whileOpen` if given, then "Statistics", read,
  // "OK" twice.
  TRunFigures Run(int steps = 0, const std::function<void(TChartWindow*)>& whileOpen = {}) {
    TRunFigures figures;
    TCollectErrors errors;
    QTimer::singleShot(0, MainForm, [&figures, steps, &whileOpen] {
      auto* window = qobject_cast<TChartWindow*>(QApplication::activeModalWidget());
      if (window == nullptr) return;
      figures.opened = true;
      QCoreApplication::processEvents();
      if (CoreState.FIRSTTIME) window->FormPaint();  // not yet painted: the run is prepared here
      for (int k = 0; k < steps; ++k) window->NextButtonClick();
      window->AutoButtonClick();
      QCoreApplication::processEvents();
      figures.window = window->grab().toImage();
      // The figures come from the core, from the run's counts, formatted as
      // the windows format them.
      if (window == IntervalsForm && window->chart.NUM > 0)
        figures.coverage = Text(CoveragePercentageText(window->chart.CORRECT, window->chart.NUM));
      if (whileOpen) whileOpen(window);
      QTimer::singleShot(0, StatisticsForm, [&figures] {
        StatisticsForm->FormActivate();
        figures.statistics = StatisticsForm->grab().toImage();
        const TStatisticsTexts texts = StatisticsTexts(StatisticsForm->SamplesDrawn());
        figures.theoreticalMean = Text(texts.theoreticalMean);
        figures.simulatedMean = Text(texts.simulatedMean);
        figures.theoreticalError = Text(texts.theoreticalError);
        figures.simulatedError = Text(texts.simulatedError);
        figures.response = Text(texts.response);
        StatisticsForm->CloseButtonClick();
      });
      window->StatisticsButtonClick();
      if (window->RunStopped()) figures.opened = false;
      window->CloseButtonClick();
    });
    MainForm->SimulationButton->click();
    QCoreApplication::processEvents();
    if (!figures.opened)
      made_.notes << QStringLiteral("a run did not go through: %1").arg(errors.errors.join(QStringLiteral("; ")));
    return figures;
  }

  // The figures of a run under `name`: name.gem, name.se (simulated), name.theo
  // (theoretical standard error), name.respons, name.dekking.
  void Keep(const QString& name, const TRunFigures& run) {
    if (!run.opened) return;
    made_.values[name + QStringLiteral(".gem")] = run.simulatedMean;
    made_.values[name + QStringLiteral(".se")] = run.simulatedError;
    made_.values[name + QStringLiteral(".theo")] = run.theoreticalError;
    const qsizetype open = run.response.indexOf(QLatin1Char('('));
    if (open >= 0) made_.values[name + QStringLiteral(".respons")] = run.response.mid(open + 1).chopped(1).trimmed();
    if (!run.coverage.isEmpty()) made_.values[name + QStringLiteral(".dekking")] = run.coverage;
  }

  // What the response model lets one expect for the run just made, under
  // `name`: name.verwacht (two decimals) and .verwacht1 (as the statistics
  // window shows it), .vertekening, .setheorie (the standard error under
  // non-response, one and two decimals), .kans (a sample drawn again, in
  // per cent), and the run against it: .gem2 (the mean of the estimates with
  // two decimals), .simfout (its simulation error, SE / sqrt(SIM), with two
  // decimals, as "Details" shows it) and .afstand (the mean's distance to the
  // expectation in simulation errors) with .kansafstand, the chance in normal
  // theory of a run at least that far off (two-sided, per cent).
  void KeepTheory(const QString& name, const TRunFigures& run) {
    if (!run.opened) return;
    const TCoreState& s = CoreState;
    const TResponseTheory t = ComputeResponseTheory();
    if (!t.defined) {
      made_.notes << QStringLiteral("%1: the response model gives no expected value").arg(name);
      return;
    }
    const double unit = TargetIsPercentage() ? 100 : 1;
    const auto put = [this, &name](const char* key, const std::string& text) {
      made_.values[name + QLatin1Char('.') + QLatin1String(key)] = Text(text);
    };
    put("verwacht", FixedText(unit * t.expectedValue, 1, 2));
    put("verwacht1", TargetValueText(t.expectedValue));
    put("vertekening", FixedText(unit * t.bias, 1, 2));
    put("vertekening1", TargetValueText(t.bias));
    put("setheorie", TargetValueText(t.standardError));
    put("setheorie2", FixedText(unit * t.standardError, 1, 2));
    put("kans", FixedText(100 * t.redrawChance, 1, 1));
    put("ratio", FixedText(unit * t.ratioApproximation, 1, 2));
    put("eersteorde", FixedText(unit * t.firstOrderError, 1, 2));
    put("deffw", FixedText(t.weightDesignEffect, 1, 2));
    put("gem2", FixedText(unit * s.SMEAN, 1, 2));
    const double error = s.SERROR / std::sqrt(static_cast<double>(s.SIM));
    put("simfout", FixedText(unit * error, 1, 2));
    const double distance = error > 0 ? (s.SMEAN - t.expectedValue) / error : 0.0;
    put("afstand", FixedText(distance, 1, 1));
    put("kansafstand", FixedText(100 * std::erfc(std::fabs(distance) / std::sqrt(2.0)), 1, 1));
    theoryDistance_[name] = distance;
  }
  // A sentence of the manual that calls a run's distance unusual, or
  // ordinary, holds for the run replayed: else the build says so.
  void ExpectDistance(const QString& name, bool unusual) {
    const auto found = theoryDistance_.find(name);
    if (found == theoryDistance_.end()) return;
    if ((std::fabs(found->second) >= 2.5) != unusual)
      made_.notes << QStringLiteral("%1 lies %2 simulation errors from its expectation: the manual calls it %3")
                         .arg(name)
                         .arg(found->second, 0, 'f', 1)
                         .arg(unusual ? QStringLiteral("unusual") : QStringLiteral("ordinary"));
  }
  std::map<QString, double> theoryDistance_;

  TMainForm* M() { return MainForm; }

  // Figures of the town that the text quotes: the share voting Zeelicht, the
  // mean response under the default response percentages on age, and how
  // often a sample of 100 then has no respondent in the oldest age class.
  void TownFigures() {
    made_.values[QStringLiteral("stad.pct")] = Text(FixedText(PercentageInGroup(kVote, 0, 0), 1, 1));
    const TExpectedResponse response = ExpectedResponse(kAge, 0.95, 0.05, kAgeClass, 5);
    made_.values[QStringLiteral("stad.respons")] = Text(IntegerText(RoundHalfEven(response.percentage)));
    // The vote by district: district relates to the target, not to the response.
    for (const int district : {1, 4})
      made_.values[QStringLiteral("stad.wijk%1").arg(district)] =
          Text(FixedText(PercentageInGroup(kVote, kDistrict, district), 1, 1));
    // Each of the 100 drawn persons is an old respondent with chance q; the
    // draws without replacement from 30000 hardly differ from independent ones.
    const double q = response.groupShare;
    const double empty = std::pow(1 - q, 100);
    made_.values[QStringLiteral("stad.leeg5")] = Text(IntegerText(RoundHalfEven(100 * empty)));
    // Such a sample is drawn again until one has old respondents: a share p
    // of failures costs p / (1 - p) draws again per sample kept.
    made_.values[QStringLiteral("stad.opnieuw5")] = Text(IntegerText(RoundHalfEven(1000 * empty / (1 - empty))));
    // Weighting on age class under that response: where the weighted
    // estimate tends to (the response within the classes still depends on
    // age, and so on the vote), and what the unequal weights cost.
    const TWeightingFigures weighting = WeightingUnderResponse(kVote, kAge, 0.95, 0.05, kAgeClass);
    const double population = PercentageInGroup(kVote, 0, 0);
    made_.values[QStringLiteral("oef3.verwacht")] = Text(FixedText(weighting.expectedPercentage, 1, 1));
    made_.values[QStringLiteral("oef3.restbias")] =
        Text(FixedText(weighting.expectedPercentage - population, 1, 1));
    made_.values[QStringLiteral("oef3.deffw")] = Text(FixedText(weighting.weightEffect, 1, 2));
    made_.values[QStringLiteral("oef3.deffw.se")] =
        Text(IntegerText(RoundHalfEven(100 * (std::sqrt(weighting.weightEffect) - 1))));
  }

  // The samples the last run drew again, for every reason.
  void KeepRedraws(const QString& name) {
    const TCoreState& s = CoreState;
    made_.values[name + QStringLiteral(".opnieuw")] = Text(IntegerText(s.REDRAWFEW + s.REDRAWEMPTY + s.REDRAWSINGLE + s.REDRAWAUX));
  }

  void Distribution(int variable, const QString& picture) {
    CoreState.POPVAR = variable;
    DistributionForm->FormActivate();
    if (!picture.isEmpty()) made_.pictures[picture] = DistributionForm->grab().toImage();
  }

  // Chapter 2's first simulation: n = 50 on the default axis, compression 8,
  // a few samples with "Volgende", the rest with "Snel".
  void FirstRun() {
    FreshStart();
    if (!Load(QStringLiteral("stad.pop"))) return;
    made_.pictures[QStringLiteral("hoofdvenster")] = MainForm->grab().toImage();
    TownFigures();
    Distribution(kIncome, QStringLiteral("verdeling"));
    Type(M()->EditSampleSize, QStringLiteral("50"));
    Choose(M()->C8Button);
    const TRunFigures run = Run(5);
    if (!run.opened) return;
    made_.pictures[QStringLiteral("schattingen")] = run.window;
    Keep(QStringLiteral("eerste"), run);
  }

  void Exercise1() {
    FreshStart();
    if (!Load(QStringLiteral("stad.pop"))) return;
    Type(M()->EditSampleSize, QStringLiteral("50"));
    Type(M()->EditLowBound, QStringLiteral("0"));
    Type(M()->EditUppBound, QStringLiteral("100"));
    Choose(M()->C8Button);
    const TRunFigures small = Run();
    Keep(QStringLiteral("oef1.n50"), small);
    KeepTheory(QStringLiteral("oef1.n50"), small);
    ExpectDistance(QStringLiteral("oef1.n50"), false);
    Type(M()->EditSampleSize, QStringLiteral("200"));
    Type(M()->EditLowBound, QStringLiteral("23"));
    Type(M()->EditUppBound, QStringLiteral("48"));
    Choose(M()->C4Button);
    const TRunFigures large = Run();
    Keep(QStringLiteral("oef1.n200"), large);
    KeepTheory(QStringLiteral("oef1.n200"), large);
    ExpectDistance(QStringLiteral("oef1.n200"), false);

    if (!Load(QStringLiteral("klas.pop"))) return;
    // "Toon variabele": the standard deviation of Fietst, as the window shows it.
    Distribution(1, QString());
    const QString deviation = Text(DistributionTexts(VariableDistribution(1)).deviation).trimmed();
    made_.values[QStringLiteral("klas.s")] = deviation;
    const double S = deviation.toDouble();
    made_.values[QStringLiteral("klas.s100")] = Text(FixedText(100 * S, 1, 1));
    made_.values[QStringLiteral("klas.zonderepc")] = Text(FixedText(100 * S / std::sqrt(20.0), 1, 1));
    Type(M()->EditSampleSize, QStringLiteral("20"));
    Keep(QStringLiteral("oef1.klas20"), Run());
    Type(M()->EditSampleSize, QStringLiteral("40"));
    Keep(QStringLiteral("oef1.klas40"), Run());
  }

  // The settings of exercises 2 and 3: n = 100, the axis 10 to 60,
  // compression 4, non-response on age with 95 and 5.
  bool BiasedTown() {
    FreshStart();
    if (!Load(QStringLiteral("stad.pop"))) return false;
    Type(M()->EditLowBound, QStringLiteral("10"));
    Type(M()->EditUppBound, QStringLiteral("60"));
    Choose(M()->C4Button);
    Choose(M()->YesButton);
    Pick(M()->NrpList, QStringLiteral("Leeftijd"));
    return true;
  }

  void Exercise2() {
    if (!BiasedTown()) return;
    Distribution(kAge, QString());
    const TRunFigures run = Run();
    made_.pictures[QStringLiteral("statistiek")] = run.statistics;
    Keep(QStringLiteral("oef2.n100"), run);
    KeepTheory(QStringLiteral("oef2.n100"), run);
    ExpectDistance(QStringLiteral("oef2.n100"), false);
    Type(M()->EditSampleSize, QStringLiteral("1000"));
    Choose(M()->C8Button);
    const TRunFigures large = Run();
    Keep(QStringLiteral("oef2.n1000"), large);
    KeepTheory(QStringLiteral("oef2.n1000"), large);
    ExpectDistance(QStringLiteral("oef2.n1000"), true);
  }

  void Exercise3() {
    if (!BiasedTown()) return;
    Choose(M()->YesButton2);
    Pick(M()->AuxList, QStringLiteral("Leeftijdsklasse"));
    const TRunFigures weighted = Run();
    Keep(QStringLiteral("oef3.klasse"), weighted);
    if (weighted.opened) KeepRedraws(QStringLiteral("oef3.klasse"));
    // The simulation error of the mean of the estimates (SE / sqrt(samples)),
    // the expectation and the run's distance to it.
    KeepTheory(QStringLiteral("oef3.klasse"), weighted);
    ExpectDistance(QStringLiteral("oef3.klasse"), false);
    Pick(M()->AuxList, QStringLiteral("Wijk"));
    const TRunFigures district = Run();
    Keep(QStringLiteral("oef3.wijk"), district);
    KeepTheory(QStringLiteral("oef3.wijk"), district);
    ExpectDistance(QStringLiteral("oef3.wijk"), false);
    Choose(M()->NoButton);
    Pick(M()->AuxList, QStringLiteral("Leeftijdsklasse"));
    Keep(QStringLiteral("oef3.volgewogen"), Run());
    Choose(M()->NoButton2);
    Keep(QStringLiteral("oef3.vol"), Run());
    Choose(M()->YesButton);
    Choose(M()->YesButton2);
    Type(M()->EditSampleSize, QStringLiteral("1000"));
    Choose(M()->C8Button);
    const TRunFigures large = Run();
    Keep(QStringLiteral("oef3.klasse1000"), large);
    if (large.opened) {
      // What is left of the bias, from the unrounded figures of the
      // statistics window, and the simulation error of that difference.
      const TCoreState& s = CoreState;
      made_.values[QStringLiteral("oef3.klasse1000.verschil")] = Text(FixedText(100 * (s.SMEAN - s.TMEAN), 1, 1));
      KeepRedraws(QStringLiteral("oef3.klasse1000"));
    }
    KeepTheory(QStringLiteral("oef3.klasse1000"), large);
    ExpectDistance(QStringLiteral("oef3.klasse1000"), false);
  }

  void Exercise4() {
    FreshStart();
    if (!Load(QStringLiteral("stad.pop"))) return;
    Type(M()->EditLowBound, QStringLiteral("10"));
    Type(M()->EditUppBound, QStringLiteral("60"));
    Choose(M()->IntButton);
    const TRunFigures full = Run();
    if (full.opened) made_.pictures[QStringLiteral("intervallen")] = full.window;
    Keep(QStringLiteral("oef4.zonder"), full);
    Choose(M()->YesButton);
    Pick(M()->NrpList, QStringLiteral("Leeftijd"));
    Keep(QStringLiteral("oef4.nr100"), Run());
    Type(M()->EditSampleSize, QStringLiteral("1000"));
    const TRunFigures large = Run();
    Keep(QStringLiteral("oef4.nr1000"), large);
    KeepTheory(QStringLiteral("oef4.nr1000"), large);
    const TResponseTheory t = ComputeResponseTheory();
    if (large.opened && t.defined && t.standardError > 0) {
      // The true bias in standard errors under non-response, and the
      // coverage a normal interval with that bias has: P(|Z + ratio| < Z95);
      // then how far the run's coverage lies from it, in simulation errors of
      // a share of SIM intervals.
      const double ratio = t.bias / t.standardError;
      const auto Phi = [](double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); };
      const double coverage = Phi(Z95 - ratio) - Phi(-Z95 - ratio);
      const double error = std::sqrt(coverage * (1 - coverage) / CoreState.SIM);
      const double shown = large.coverage.toDouble();
      made_.values[QStringLiteral("oef4.nr1000.verhouding")] = Text(FixedText(ratio, 1, 2));
      made_.values[QStringLiteral("oef4.nr1000.voorspeld")] = Text(FixedText(100 * coverage, 1, 1));
      made_.values[QStringLiteral("oef4.nr1000.dekkingsfout")] = Text(FixedText(100 * error, 1, 1));
      const double apart = (shown / 100 - coverage) / error;
      made_.values[QStringLiteral("oef4.nr1000.dekkingsafstand")] = Text(FixedText(apart, 1, 1));
      // The manual calls the difference chance.
      if (std::fabs(apart) >= 2.5)
        made_.notes << QStringLiteral("the coverage at n = 1000 lies %1 simulation errors from normal theory").arg(apart);
    }
    Choose(M()->YesButton2);
    Pick(M()->AuxList, QStringLiteral("Leeftijdsklasse"));
    Keep(QStringLiteral("oef4.gewogen"), Run());
  }

  // The chapter "Ontwerpen en schatters": groot.pop's income by the direct,
  // the ratio and the regression estimator with Inkomensklasse, each run
  // from the same start of the generator ("Opnieuw beginnen" with 7), so on
  // the same samples; then the same with non-response on income.
  void Exercise5() {
    FreshStart();
    if (!Load(QStringLiteral("groot.pop"))) return;
    Pick(M()->VarList, QStringLiteral("Inkomen"));
    // Items of "Schatter" (in either language): direct, then ratio and
    // regression with variable 3, Inkomensklasse, of groot.pop's 10.
    const std::pair<const char*, int> estimators[] = {{"direct", 0}, {"ratio", 1 + 3}, {"regressie", 1 + 10 + 3}};
    for (const bool nonResponse : {false, true}) {
      if (nonResponse) {
        Choose(M()->YesButton);
        Pick(M()->NrpList, QStringLiteral("Inkomen"));
      }
      for (const auto& [name, index] : estimators) {
        M()->EstimatorList->setCurrentIndex(index);
        emit M()->EstimatorList->activated(index);
        if (CoreState.HLPVAR != 3 && index > 0) made_.notes << QStringLiteral("the estimator list did not take %1").arg(index);
        AidChoices().restartPending = true;
        AidChoices().restartSeed = 7;
        Keep(QStringLiteral("oef5.%1%2").arg(QLatin1String(nonResponse ? "nr." : ""), QLatin1String(name)), Run());
      }
    }
    made_.values[QStringLiteral("groot.inkomen")] = Text(FixedText(PopulationMean(2), 1, 3));
    // How well Inkomensklasse predicts income: their correlation.
    const TCoreState& s = CoreState;
    const double my = PopulationMean(2), mx = PopulationMean(3);
    double sxy = 0, sxx = 0, syy = 0;
    for (int32_t k = 1; k <= s.N; ++k) {
      sxy += (s.DATA[k][3] - mx) * (s.DATA[k][2] - my);
      sxx += (s.DATA[k][3] - mx) * (s.DATA[k][3] - mx);
      syy += (s.DATA[k][2] - my) * (s.DATA[k][2] - my);
    }
    made_.values[QStringLiteral("groot.rho")] = Text(FixedText(sxy / std::sqrt(sxx * syy), 1, 2));
  }

  // Each exercise's link (<a class="oefening" href="kavrund.html#...">),
  // opened from a fresh start as the page opens it, run once: its figures
  // must be those of the exercise's first run replayed step by step.
  QStringList ExerciseLinks(const QString& html, const std::map<QString, QString>& values) {
    // The first run of each exercise, and the figures it is read by.
    static const std::vector<std::pair<QString, QStringList>> kFirstRuns = {
        {QStringLiteral("oef1.n50"), {QStringLiteral("gem"), QStringLiteral("se"), QStringLiteral("theo")}},
        {QStringLiteral("oef2.n100"), {QStringLiteral("gem"), QStringLiteral("se"), QStringLiteral("respons")}},
        {QStringLiteral("oef3.klasse"), {QStringLiteral("gem"), QStringLiteral("se"), QStringLiteral("theo")}},
        {QStringLiteral("oef4.zonder"), {QStringLiteral("dekking")}},
        {QStringLiteral("oef5.direct"), {QStringLiteral("gem"), QStringLiteral("se"), QStringLiteral("theo")}}};
    QStringList mismatches;
    static const QRegularExpression kLink(QStringLiteral("<a class=\"oefening\" href=\"kavrund\\.html#([^\"]+)\""));
    QStringList links;
    for (auto match = kLink.globalMatch(html); match.hasNext();)
      links << match.next().captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    if (links.size() != static_cast<qsizetype>(kFirstRuns.size()))
      mismatches << QStringLiteral("%1 exercise links where the manual has %2 exercises").arg(links.size()).arg(kFirstRuns.size());
    for (qsizetype k = 0; k < links.size() && k < static_cast<qsizetype>(kFirstRuns.size()); ++k) {
      FreshStart();
      // Another run first: the link starts the generator where it says.
      if (Load(QStringLiteral("klas.pop"))) (void)Run();
      TCollectMessages messages;
      try {
        if (!MainForm->OpenExercise(ReadExerciseLink(links[k].toStdString()), dir_.path())) {
          mismatches << QStringLiteral("exercise link %1 does not open: %2").arg(k + 1).arg(messages.all.join(QStringLiteral("; ")));
          continue;
        }
      } catch (const std::exception& e) {
        mismatches << QStringLiteral("exercise link %1: %2").arg(k + 1).arg(QString::fromUtf8(e.what()));
        continue;
      }
      if (!messages.all.isEmpty())
        mismatches << QStringLiteral("exercise link %1: %2").arg(k + 1).arg(messages.all.join(QStringLiteral("; ")));
      TManualPictures linked;
      std::swap(linked, made_);
      Keep(QStringLiteral("link"), Run());
      std::swap(linked, made_);
      const auto& [name, kinds] = kFirstRuns[static_cast<size_t>(k)];
      for (const QString& kind : kinds) {
        const auto expected = values.find(name + QLatin1Char('.') + kind);
        const auto got = linked.values.find(QStringLiteral("link.") + kind);
        const QString shown = got == linked.values.end() ? QStringLiteral("nothing") : got->second;
        if (expected == values.end() || shown != expected->second)
          mismatches << QStringLiteral("exercise link %1 gives %2 = %3 where the exercise's replay gives %4")
                            .arg(k + 1)
                            .arg(name + QLatin1Char('.') + kind, shown,
                                 expected == values.end() ? QStringLiteral("nothing") : expected->second);
      }
    }
    return mismatches;
  }

  // The chapter "Leerhulp": each picture is a step of an exercise replayed
  // from a fresh start, with the aids on (they draw, they take no samples),
  // so that its figures are the exercise's own.
  void TeachingAids() {
    TAidChoices& aids = AidChoices();
    aids = TAidChoices();
    if (!BiasedTown()) return;

    // The aids' menu as the chart shows it.
    QMenu* menu = SimulationForm->AidMenu();
    emit menu->aboutToShow();
    menu->adjustSize();
    made_.pictures[QStringLiteral("leerhulp_menu")] = menu->grab().toImage();

    // Exercise 2, step 3.
    aids.meanLine = true;
    aids.normalCurve = true;
    const TRunFigures biased = Run();
    if (biased.opened) made_.pictures[QStringLiteral("leerhulp_gemiddelde")] = biased.window;
    aids = TAidChoices();

    // Exercise 3, step 2 with its windows, then step 3 over its outline.
    if (!BiasedTown()) return;
    Choose(M()->YesButton2);
    Pick(M()->AuxList, QStringLiteral("Leeftijdsklasse"));
    aids.details = true;
    aids.lastSample = true;
    const auto grabWindows = [this](TChartWindow* window) {
      QCoreApplication::processEvents();
      window->RefreshAidWindows();
      // As made, whatever room the screen the pictures are made on gives them.
      for (TAidWindow* aid : {window->DetailsWindow(), window->LastSampleWindow()}) aid->SetShownSize(aid->NaturalSize());
      made_.pictures[QStringLiteral("leerhulp_details")] = window->DetailsWindow()->grab().toImage();
      made_.pictures[QStringLiteral("leerhulp_steekproef")] = window->LastSampleWindow()->grab().toImage();
      // The estimated bias as "Details" shows it, from the unrounded means.
      const TRunDetails d = ComputeRunDetails(window->chart.NUM, window->chart.MEAN);
      made_.values[QStringLiteral("leerhulp.klasse.vertekening")] = Text(FixedText(100 * d.bias, 1, 1));
      // Details and the manual give the simulation error to the same decimals.
      const QString details = window->DetailsWindow()->Text->toPlainText();
      const QString simulationError = Text(FixedText(100 * d.biasError, 1, 2));
      made_.values[QStringLiteral("leerhulp.klasse.simfout")] = simulationError;
      if (!details.contains(Text(TxArgs(" (simulatiefout %1)", {simulationError.toStdString()}))))
        made_.notes << QStringLiteral("Details does not give the simulation error %1: %2").arg(simulationError, details);
    };
    const TRunFigures weighted = Run(0, grabWindows);
    if (weighted.opened) made_.values[QStringLiteral("leerhulp.klasse.gem")] = weighted.simulatedMean;
    aids.details = false;
    aids.lastSample = false;
    aids.previousRun = true;
    Pick(M()->AuxList, QStringLiteral("Wijk"));
    const TRunFigures district = Run();
    if (district.opened) {
      made_.pictures[QStringLiteral("leerhulp_vorige")] = district.window;
      made_.values[QStringLiteral("leerhulp.wijk.gem")] = district.simulatedMean;
    }
    aids = TAidChoices();

    // Exercise 4, steps 1 and 2, the misses of step 2 marked.
    FreshStart();
    if (!Load(QStringLiteral("stad.pop"))) return;
    Type(M()->EditLowBound, QStringLiteral("10"));
    Type(M()->EditUppBound, QStringLiteral("60"));
    Choose(M()->IntButton);
    Run();
    Choose(M()->YesButton);
    Pick(M()->NrpList, QStringLiteral("Leeftijd"));
    aids.markMissed = true;
    const TRunFigures intervals = Run();
    if (intervals.opened) {
      made_.pictures[QStringLiteral("leerhulp_intervallen")] = intervals.window;
      made_.values[QStringLiteral("leerhulp.hoog")] = QString::number(IntervalsForm->Tally().tooHigh);
      made_.values[QStringLiteral("leerhulp.laag")] = QString::number(IntervalsForm->Tally().tooLow);
      made_.values[QStringLiteral("leerhulp.dekking")] = intervals.coverage;
    }
    aids = TAidChoices();
  }

 private:
  QDir dir_;
  TManualPictures& made_;
};

}  // namespace

QImage ManualIcon() { return ProgramIconImage(); }

QStringList ManualLinkMismatches(const QString& html, const QString& examplesDir, const TManualPictures& made) {
  TManualPictures replayed = made;
  TMaker maker(examplesDir, replayed);
  const QStringList mismatches = maker.ExerciseLinks(html, made.values);
  if (MainForm) MainForm->hide();
  DestroyForms();
  return mismatches;
}

TManualPictures MakeManualPictures(const QString& examplesDir) {
  TManualPictures made;
  made.pictures[QStringLiteral("icoon")] = ProgramIconImage();
  TMaker maker(examplesDir, made);
  maker.FirstRun();
  maker.Exercise1();
  maker.Exercise2();
  maker.Exercise3();
  maker.Exercise4();
  maker.Exercise5();
  maker.TeachingAids();
  if (MainForm) MainForm->hide();
  DestroyForms();
  return made;
}
