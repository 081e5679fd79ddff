#include "docs/manual_pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cmath>

#include "app/startup.h"
#include "core/core_state.h"
#include "core/estimators.h"
#include "core/number_text.h"
#include "core/population_file.h"
#include "core/run_checks.h"
#include "docs/bell_picture.h"
#include "inspection/distribution_form.h"

namespace {

// Variables of stad.pop, as its generator writes them.
constexpr int kVote = 1;      // Stemt Vooruit|D
constexpr int kAge = 2;       // Leeftijd
constexpr int kIncome = 4;    // Inkomen

QString Text(const std::string& text) { return QString::fromStdString(text); }

// A percentage (a fraction times 100) as the statistics window writes it.
QString Percent(double fraction) { return Text(FixedText(100 * fraction, 1, 1)); }

class TMaker {
 public:
  TMaker(const QString& examplesDir, TManualPictures& made) : dir_(examplesDir), made_(made) {}

  bool Load(const QString& name) {
    const QString path = dir_.filePath(name);
    if (!QFileInfo::exists(path)) {
      made_.notes << QStringLiteral("%1 is missing; its pictures and numbers are left out").arg(path);
      return false;
    }
    CoreState.POPNAME = QFile::encodeName(path).toStdString();
    try {
      ReadPopulationFile();
    } catch (const TPopulationFileError& error) {
      made_.notes << QStringLiteral("%1: %2").arg(path, QString::fromUtf8(error.what()));
      return false;
    }
    CoreState.DATAAVAILABLE = true;
    return true;
  }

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
    made_.values[QStringLiteral("stad.pct")] = Percent(s.TMEAN);

    s.NRPVAR = kAge;
    s.NR1 = 0.05;
    s.NR2 = 0.95;
    ComputeResponseModel();
    double response = 0;
    for (int i = 1; i <= s.N; ++i) {
      const double r = s.NRA + s.NRB * s.DATA[i][kAge];
      response += 1 - std::clamp(r, 0.0, 1.0);
    }
    made_.values[QStringLiteral("stad.respons")] = Text(IntegerText(RoundHalfEven(100 * response / s.N)));
  }

  void Distribution() {
    if (!DistributionForm) return;
    CoreState.POPVAR = kIncome;
    DistributionForm->FormActivate();
    made_.pictures[QStringLiteral("verdeling")] = DistributionForm->grab().toImage();
  }

 private:
  QDir dir_;
  TManualPictures& made_;
};

}  // namespace

TManualPictures MakeManualPictures(const QString& examplesDir) {
  TManualPictures made;
  made.pictures[QStringLiteral("icoon")] = BellPicture(128);
  CreateForms();
  TMaker maker(examplesDir, made);
  if (maker.Load(QStringLiteral("stad.pop"))) {
    maker.TownFigures();
    maker.Distribution();
  }
  DestroyForms();
  return made;
}
