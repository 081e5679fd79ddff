// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "inspection/distribution_form.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>

#include "chart/distribution_chart.h"
#include "core/core_state.h"
#include "core/number_text.h"
#include "core/population_figures.h"
#include "session/spoken_texts.h"
#include "widgets/accessibility.h"
#include "widgets/canvas.h"
#include "widgets/full_screen.h"
#include "widgets/form_builder.h"
#include "widgets/look.h"
#include "widgets/language.h"

// Shows one population variable's histogram and four figures in a dialog. FormActivate does the
// computing: it fills distribution_, copies the bins to CoreState and sets the labels. Painting
// only reads that result: paintEvent has FormPaint draw the chart into image_ and then puts the
// image in the window. Both take the variable from CoreState.POPVAR, so FormActivate has to run
// after POPVAR changes and before the next paint; showing or activating the window does that.
TDistributionForm* DistributionForm = nullptr;

namespace {

constexpr int kBins = kDistributionBins;

QString Text(const std::string& text) { return QString::fromStdString(text); }

// Guards each use of POPVAR as an index. Variables count from 1: with P = 3, a POPVAR of 0 or 4 is
// refused, and so is an empty population.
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
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  fullScreen_ = new TFullScreen(this, QSize(512, 421));
  // The whole client area comes from the image.
  setAttribute(Qt::WA_OpaquePaintEvent);

  const TBuiltForm form(this, DistributionFormLayout());
  Bevel1 = form.Get<QFrame>("Bevel1");
  Bevel2 = form.Get<QFrame>("Bevel2");
  OKButton = form.Get<QPushButton>("OKButton");
  // The members' addresses in order, so the loop can set them by index: k = 0 looks up "Label1"
  // and stores it in Label1.
  QLabel** labels[] = {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7, &Label8, &Label9, &Label10};
  for (int k = 0; k < 10; ++k) {
    QLabel* label = form.Get<QLabel>(QStringLiteral("Label%1").arg(k + 1).toLatin1().constData());
    // No background of its own: the figures area painted beneath shows through.
    label->setAttribute(Qt::WA_TranslucentBackground);
    *labels[k] = label;
  }
  form.Connect({{"OKButtonClick", [this] { OKButtonClick(); }}});

  DistributionForm = this;
  FormCreate();
}

TDistributionForm::~TDistributionForm() {
  // A form constructed later has taken over the pointer, and destroying this one must not clear
  // it.
  if (DistributionForm == this) DistributionForm = nullptr;
}

void TDistributionForm::showEvent(QShowEvent* event) {
  // Spontaneous shows come from the window system, such as a restore after minimising; centring
  // then would undo the user's placement.
  if (!event->spontaneous()) {
    CentreOnScreen(this);
  }
  FormActivate();
  QDialog::showEvent(event);
}

bool TDistributionForm::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) FormActivate();
  // The figures' names and the chart's description in the new language.
  if (event->type() == QEvent::LanguageChange && isVisible()) {
    FormActivate();
    // The repaint renews the chart's description, which FormPaint sets, not FormActivate.
    update();
  }
  return QDialog::event(event);
}

void TDistributionForm::OKButtonClick() { accept(); }

void TDistributionForm::FormActivate() {
  // Without a valid variable the labels and distribution_ keep what they held.
  if (!ValidVariable()) return;
  distribution_ = VariableDistribution(CoreState.POPVAR);
  // Bins count from 1 and the end is exclusive: with 50 bins this copies FRQ[1] to FRQ[50] and
  // leaves FRQ[0] alone.
  std::copy(distribution_.FRQ + 1, distribution_.FRQ + kBins + 1, CoreState.FRQ + 1);
  const TFigures figures = FiguresText(distribution_);
  const QString name = NameFromBytes(CoreState.VARNAME[CoreState.POPVAR]);
  Label2->setText(name);
  Label4->setText(figures.minimum);
  Label6->setText(figures.maximum);
  Label8->setText(figures.mean);
  Label10->setText(figures.deviation);

  const auto spoken = [](const char* caption, const QString& shown) {
    return QString::fromStdString(SpokenValue(caption, shown.toStdString()));
  };
  Label2->setAccessibleName(spoken("Variabele: ", name));
  Label4->setAccessibleName(spoken("Minimum: ", figures.minimum));
  Label6->setAccessibleName(spoken("Maximum: ", figures.maximum));
  Label8->setAccessibleName(spoken("Gemiddelde: ", figures.mean));
  Label10->setAccessibleName(spoken("Standaardafwijking: ", figures.deviation));
}

void TDistributionForm::paintEvent(QPaintEvent*) {
  FormPaint();
  QPainter painter(this);
  const QPoint offset = ContentOffset();
  // In full screen the window colour round the window's own area.
  if (!offset.isNull()) painter.fillRect(rect(), BgrColour(kWindowColour));
  painter.drawImage(offset, image_);
}

void TDistributionForm::mouseDoubleClickEvent(QMouseEvent* event) {
  // The event's position and the bevel's geometry are both in window coordinates, so no offset is
  // applied here, in contrast to FormPaint.
  if (event->button() == Qt::LeftButton && Bevel1->geometry().contains(event->position().toPoint())) {
    SetFullScreen(!FullScreen());
    event->accept();
    return;
  }
  QDialog::mouseDoubleClickEvent(event);
}

void TDistributionForm::SetFullScreen(bool on) { fullScreen_->Set(on); }

bool TDistributionForm::FullScreen() const { return fullScreen_->On(); }

QPoint TDistributionForm::ContentOffset() const { return fullScreen_->Offset(); }

double TDistributionForm::ChartRatio() const {
  return ratioOverride_ > 0 ? ratioOverride_ : devicePixelRatioF();
}

void TDistributionForm::FormPaint() {
  const double ratio = ChartRatio();
  if (image_.devicePixelRatio() != ratio) image_ = CanvasImage(512, 421, ratio);
  image_.fill(BgrColour(kWindowColour));
  TCanvas canvas(&image_);
  // The ticks grow with the window (its own height, also in full screen).
  const int DY = RoundHalfEven(421 * 0.02);
  const bool valid = ValidVariable();
  // The image begins at the content's own corner, so the offset is taken off the bevels' window
  // positions: with an offset of (100, 40), a bevel at (110, 50) is drawn at (10, 10). A null
  // distribution tells the chart there is no valid variable.
  DrawDistributionChart(canvas, ToChartRect(Bevel1->geometry().translated(-ContentOffset())),
                        ToChartRect(Bevel2->geometry().translated(-ContentOffset())), DY,
                        valid ? &distribution_ : nullptr);
  // ChartDescription indexes VARNAME with POPVAR, so it must not run without a valid variable.
  if (!valid) return;

  const QString description = ChartDescription();
  // Setting a description notifies assistive technology, so an unchanged one is not set again at
  // every repaint.
  if (Bevel1->accessibleDescription() != description) Bevel1->setAccessibleDescription(description);
}

QString TDistributionForm::ChartDescription() const {
  const std::string name = NameFromBytes(CoreState.VARNAME[CoreState.POPVAR]).toStdString();
  return Text(DistributionDescription(distribution_, name));
}
