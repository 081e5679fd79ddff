// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "inspection/distribution_form.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>
#include <cmath>

#include "chart/distribution_chart.h"
#include "core/core_state.h"
#include "core/number_text.h"
#include "core/population_figures.h"
#include "widgets/accessibility.h"
#include "widgets/canvas.h"
#include "widgets/canvas.h"
#include "widgets/controls.h"
#include "widgets/look.h"

TDistributionForm* DistributionForm = nullptr;

namespace {

constexpr int kBins = kDistributionBins;

QString Text(const std::string& text) { return QString::fromStdString(text); }

QLabel* MakeLabel(QWidget* parent, int left, int top, const QString& caption) {
  QLabel* label = NewFittedLabel(parent, caption, ArialFont(13), left, top);
  // No background of its own: the figures area painted beneath shows through.
  label->setAutoFillBackground(false);
  label->setAttribute(Qt::WA_TranslucentBackground);
  return label;
}

QLabel* MakeValueLabel(QWidget* parent, int left, int top, int width, Qt::Alignment align,
                       const QString& caption) {
  QLabel* label = MakeLabel(parent, left, top, caption);
  label->setFixedSize(width, 17);
  label->setAlignment(align | Qt::AlignTop);
  return label;
}

bool ValidVariable() {
  return CoreState.POPVAR >= 1 && CoreState.POPVAR <= CoreState.P && CoreState.N >= 1;
}

// The figures as shown, each fixed text (12, 3); a single record has no
// deviation and shows "-".
struct TFigures {
  QString minimum, maximum, mean, deviation;
};

TFigures FiguresText(const TVariableDistribution& d) {
  const TDistributionTexts texts = DistributionTexts(d);
  TFigures figures;
  figures.minimum = Text(texts.minimum);
  figures.maximum = Text(texts.maximum);
  figures.mean = Text(texts.mean);
  figures.deviation = Text(texts.deviation);
  return figures;
}

}  // namespace

TDistributionForm::TDistributionForm(QWidget* parent)
    : QDialog(parent), image_(512, 421, QImage::Format_RGB32) {
  setWindowTitle(QStringLiteral("Verdeling in de populatie"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  SetWindowLook(this, 512, 421);
  // The whole client area comes from the image.
  setAttribute(Qt::WA_OpaquePaintEvent);

  Bevel1 = NewBevel(this, kChartRect);
  SetAccessibleRole(Bevel1, QAccessible::Chart);
  Bevel1->setAccessibleName(QStringLiteral("Histogram"));
  Bevel2 = NewBevel(this, QRect(12, 330, 337, 73));
  Bevel2->setAccessibleName(QStringLiteral("Kengetallen van de variabele"));

  OKButton = NewButton(this, QStringLiteral("OK"), QRect(420, 378, 75, 25),
                       QStringLiteral("OK: sluit de verdeling"));
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &TDistributionForm::OKButtonClick);

  const QString four = QStringLiteral("0000");
  const QString five = QStringLiteral("00000");
  const Qt::Alignment right = Qt::AlignRight;
  Label1 = MakeLabel(this, 24, 341, QStringLiteral("Variabele: "));
  Label2 = MakeValueLabel(this, 84, 342, 238, Qt::AlignLeft, four);
  Label3 = MakeLabel(this, 24, 360, QStringLiteral("Minimum:"));
  Label4 = MakeValueLabel(this, 90, 361, 80, right, four);
  Label5 = MakeLabel(this, 24, 378, QStringLiteral("Maximum:"));
  Label6 = MakeValueLabel(this, 90, 378, 80, right, four);
  Label7 = MakeLabel(this, 198, 360, QStringLiteral("Gemiddelde:"));
  Label8 = MakeValueLabel(this, 264, 360, 75, right, five);
  Label9 = MakeLabel(this, 198, 378, QStringLiteral("Std.afwijking:"));
  Label10 = MakeValueLabel(this, 264, 378, 75, right, five);
  Label1->setAccessibleName(QStringLiteral("Variabele"));
  Label3->setAccessibleName(QStringLiteral("Minimum"));
  Label5->setAccessibleName(QStringLiteral("Maximum"));
  Label7->setAccessibleName(QStringLiteral("Gemiddelde"));
  Label9->setAccessibleName(QStringLiteral("Standaardafwijking"));
  Label2->setAccessibleName(QStringLiteral("Variabele"));
  Label4->setAccessibleName(QStringLiteral("Minimum"));
  Label6->setAccessibleName(QStringLiteral("Maximum"));
  Label8->setAccessibleName(QStringLiteral("Gemiddelde"));
  Label10->setAccessibleName(QStringLiteral("Standaardafwijking"));

  DistributionForm = this;
  FormCreate();
}

TDistributionForm::~TDistributionForm() {
  if (DistributionForm == this) DistributionForm = nullptr;
}

void TDistributionForm::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) {
    CentreOnScreen(this);
  }
  FormActivate();
  QDialog::showEvent(event);
}

bool TDistributionForm::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) FormActivate();
  return QDialog::event(event);
}

void TDistributionForm::OKButtonClick() { accept(); }

void TDistributionForm::FormActivate() {
  if (!ValidVariable()) return;
  distribution_ = VariableDistribution(CoreState.POPVAR);
  std::copy(distribution_.FRQ + 1, distribution_.FRQ + kBins + 1, CoreState.FRQ + 1);
  const TFigures figures = FiguresText(distribution_);
  const QString name = NameFromBytes(CoreState.VARNAME[CoreState.POPVAR]);
  // A name from the file is shown as it stands, never read as markup.
  Label2->setTextFormat(Qt::PlainText);
  Label2->setText(name);
  Label4->setText(figures.minimum);
  Label6->setText(figures.maximum);
  Label8->setText(figures.mean);
  Label10->setText(figures.deviation);

  Label2->setAccessibleName(QStringLiteral("Variabele: ") + name);
  Label4->setAccessibleName(QStringLiteral("Minimum: ") + figures.minimum.trimmed());
  Label6->setAccessibleName(QStringLiteral("Maximum: ") + figures.maximum.trimmed());
  Label8->setAccessibleName(QStringLiteral("Gemiddelde: ") + figures.mean.trimmed());
  Label10->setAccessibleName(QStringLiteral("Standaardafwijking: ") +
                             (figures.deviation == QStringLiteral("-")
                                  ? QStringLiteral("niet te berekenen")
                                  : figures.deviation.trimmed()));
}

void TDistributionForm::paintEvent(QPaintEvent*) {
  FormPaint();
  QPainter painter(this);
  painter.drawImage(0, 0, image_);
}

double TDistributionForm::ChartRatio() const {
  return ratioOverride_ > 0 ? ratioOverride_ : devicePixelRatioF();
}

void TDistributionForm::FormPaint() {
  const double ratio = ChartRatio();
  if (image_.devicePixelRatio() != ratio) image_ = CanvasImage(512, 421, ratio);
  image_.fill(BgrColour(kWindowColour));
  TCanvas canvas(&image_);
  // The ticks grow with the window.
  const int DY = RoundHalfEven(height() * 0.02);
  const bool valid = ValidVariable();
  DrawDistributionChart(canvas, ToChartRect(Bevel1->geometry()), ToChartRect(Bevel2->geometry()), DY,
                        valid ? &distribution_ : nullptr);
  if (!valid) return;

  const double X1 = distribution_.minimum;
  const double X2 = distribution_.maximum;
  const QString left = Text(FixedText(X1, 1, 3));
  const QString right = Text(FixedText(X2, 1, 3));
  const QString description = ChartDescription(X1, X2, left, right);
  if (Bevel1->accessibleDescription() != description) Bevel1->setAccessibleDescription(description);
}

QString TDistributionForm::ChartDescription(double X1, double X2, const QString& left,
                                            const QString& right) const {
  const TCoreState& s = CoreState;
  const QString name = NameFromBytes(s.VARNAME[s.POPVAR]);
  QString text = QStringLiteral("Histogram van %1 in %2 klassen, van %3 tot %4")
                     .arg(name)
                     .arg(kBins)
                     .arg(left, right);
  const TFigures figures = FiguresText(distribution_);
  text += QStringLiteral("; gemiddelde %1, standaardafwijking %2")
              .arg(figures.mean.trimmed(), figures.deviation == QStringLiteral("-")
                                               ? QStringLiteral("niet te berekenen")
                                               : figures.deviation.trimmed());

  // The fullest bins, the fullest first, ties in the order of the axis.
  int order[kBins];
  for (int i = 0; i < kBins; ++i) order[i] = i + 1;
  const int32_t* FRQ = distribution_.FRQ;
  std::stable_sort(order, order + kBins, [FRQ](int a, int b) { return FRQ[a] > FRQ[b]; });
  QStringList parts;
  const double width = (X2 - X1) / kBins;
  for (int i = 0; i < 3 && FRQ[order[i]] > 0; ++i) {
    const int bin = order[i];
    // Bin k holds the values within half a bin width of X1 + (k - 1) widths;
    // the last one also holds the maximum.
    const double low = bin == 1 ? X1 : X1 + (bin - 1.5) * width;
    const double high = bin == kBins ? X2 : X1 + (bin - 0.5) * width;
    parts << QStringLiteral("klasse %1 (%2 tot %3): %4 %5")
                 .arg(bin)
                 .arg(Text(FixedText(low, 1, 3)), Text(FixedText(high, 1, 3)))
                 .arg(FRQ[bin])
                 .arg(FRQ[bin] == 1 ? QStringLiteral("record") : QStringLiteral("records"));
  }
  if (!parts.isEmpty())
    text += QStringLiteral("; meest gevuld: ") + parts.join(QStringLiteral(", "));
  text += QStringLiteral(".");
  return text;
}
