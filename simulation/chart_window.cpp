#include "simulation/chart_window.h"

#include <QAccessible>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QThread>
#include <QTransform>

#include "core/estimates_table.h"
#include "core/estimators.h"
#include "core/number_text.h"
#include "core/run_checks.h"
#include "simulation/chart_frame.h"
#include "simulation/statistics_hook.h"
#include "widgets/accessibility.h"
#include "widgets/look.h"
#include "widgets/platform.h"

namespace {

constexpr uint32_t kBevelShadow = 0x00808080;  // RGB 128, 128, 128

QString SampleCountText(int32_t NUM, int32_t SIM) {
  return QStringLiteral("%1 van %2 steekproeven getrokken").arg(NUM).arg(SIM);
}

}  // namespace

TChartWindow::TChartWindow(QWidget* parent, const QString& caption)
    : QDialog(parent), image_(550, 393, QImage::Format_RGB32), canvas_(&image_) {
  setWindowTitle(caption);
  SetWindowLook(this, 550, 393);
  // The image covers the whole window: no background fill under each paint.
  setAttribute(Qt::WA_OpaquePaintEvent);
  image_.fill(BgrColour(kWindowColour));

  // Transparent stand-ins over the two bevels, so that a screen reader can
  // find the chart and the progress bar; the window itself paints them.
  chartArea_ = new QWidget(this);
  chartArea_->setGeometry(kChartLeft, kChartTop, kChartWidth, kChartHeight);
  chartArea_->setAttribute(Qt::WA_TransparentForMouseEvents);
  SetAccessibleRole(chartArea_, QAccessible::Chart);
  chartArea_->setAccessibleName(QStringLiteral("Grafiek"));
  progressArea_ = new QWidget(this);
  progressArea_->setGeometry(kProgressLeft, kProgressTop, kProgressWidth, kProgressHeight);
  progressArea_->setAttribute(Qt::WA_TransparentForMouseEvents);
  SetAccessibleRole(progressArea_, QAccessible::ProgressBar);
  progressArea_->setAccessibleName(QStringLiteral("Voortgang"));

  stopLabel_ = MakeLabel(QString(), 18, 338, 512, 15);
  stopLabel_->setAccessibleName(QStringLiteral("Melding"));
  stopLabel_->hide();
}

QLabel* TChartWindow::MakeLabel(const QString& text, int left, int top, int width, int height) {
  auto* label = new QLabel(text, this);
  label->setFont(ArialFont(13));
  SetTextColour(label, kWhite);
  label->setGeometry(left, top, width, height);
  return label;
}

QPushButton* TChartWindow::MakeButton(const QString& text, const QString& accessibleName,
                                      int left, int top) {
  auto* button = new QPushButton(text, this);
  button->setFont(ArialFont(13));
  button->setGeometry(left, top, 75, 25);
  button->setAccessibleName(accessibleName);
  return button;
}

void TChartWindow::FormPaint() {
  TCoreState& s = CoreState;
  MatchRatio();
  // Every full paint starts from the window colour, as a window whose
  // background is erased first: a population line an earlier run drew beside
  // the chart must not stay behind.
  image_.fill(BgrColour(kWindowColour));
  if (s.FIRSTTIME) {
    PrepareData();
    InitGraph(canvas_, chart);
    InitProgress(canvas_);
    if (s.WEIGHTING) ComputeAuxPop();
    for (int32_t& count : s.FRQ) count = 0;
    s.NRP = 0;
    chart.NUM = 0;
    s.FIRSTTIME = false;
    stopped_ = false;
    stopLabel_->clear();
    stopLabel_->setAccessibleName(QStringLiteral("Melding"));
    stopLabel_->hide();
    UpdateDescription();
  } else {
    InitGraph(canvas_, chart);
    RedrawChart(canvas_);
    // The bar is drawn step by step; a repaint puts it back where the run is.
    InitProgress(canvas_);
    UpdateProgress(canvas_, ProgressFraction(chart.NUM, s.SIM));
  }
  canvas_.TakeDirty();
}

bool TChartWindow::DrawStep(TCanvas& CV, int32_t& NUM) {
  TCoreState& s = CoreState;
  s.ESTIMATOROK = false;
  const int32_t next = NUM + 1;
  // The bar already shows the sample about to be drawn.
  GrowProgress(CV, ProgressFraction(NUM, s.SIM), ProgressFraction(next, s.SIM));
  // Kept apart from what the step draws in the chart, so that the screen
  // update skips the unchanged chart between the two.
  progressDirty_ |= CV.TakeDirty();
  if (!DrawAcceptableSample()) return false;
  NUM = next;
  s.RES[NUM] = s.EST;
  s.NRP = s.NRP + ResponsePercentage();
  return true;
}

void TChartWindow::Step() {
  if (stopped_ || chart.NUM >= CoreState.SIM) return;
  if (NextSample(canvas_, chart.NUM))
    UpdateDescription();
  else
    StopRun();
  ShowDirty();
}

void TChartWindow::StopRun() {
  stopped_ = true;
  // The bar was advanced for a sample that never came.
  InitProgress(canvas_);
  UpdateProgress(canvas_, ProgressFraction(chart.NUM, CoreState.SIM));
  stopLabel_->setText(
      CoreState.M < 2
          ? QStringLiteral("Gestopt: geen steekproef met minstens 2 respondenten gevonden.")
          : QStringLiteral("Gestopt: geen steekproef gevonden waarvan de standaardfout te schatten is."));
  // The label's fixed name would hide its text from a screen reader.
  stopLabel_->setAccessibleName(QStringLiteral("Melding: ") + stopLabel_->text());
  stopLabel_->show();
  UpdateDescription();
  // A screen reader speaks an alert at once, wherever the focus is.
  QAccessibleEvent alert(stopLabel_, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
}

void TChartWindow::ShowDirty() {
  const QRect progress = progressDirty_;
  const QRect dirty = canvas_.TakeDirty();
  progressDirty_ = QRect();
  if (!isVisible()) return;
  // Only the image changed: show it without redrawing the chart. The progress
  // bar and the chart are shown apart, each as one rectangle, which the paint
  // engine copies fastest.
  showingStep_ = true;
  if (!progress.isEmpty()) repaint(progress);
  if (!dirty.isEmpty()) repaint(dirty);
  showingStep_ = false;
}

void TChartWindow::UpdateDescription() {
  QString text = ChartDescription();
  if (stopped_) text = stopLabel_->text() + QLatin1Char(' ') + text;
  chartArea_->setAccessibleDescription(text);
  progressArea_->setAccessibleDescription(SampleCountText(chart.NUM, CoreState.SIM));
  SetAccessibleProgress(progressArea_, chart.NUM, CoreState.SIM);
}

void TChartWindow::NextButtonClick() { Step(); }

void TChartWindow::AutoButtonClick() {
  // No event handling in between: the window is busy until the run is done,
  // but every step is shown as it is drawn.
  while (!stopped_ && chart.NUM < CoreState.SIM) Step();
}

void TChartWindow::SlowAutoButtonClick() {
  ++slowRuns_;
  while (!stopped_ && chart.NUM < CoreState.SIM) {
    Step();
    QCoreApplication::processEvents();
    QThread::msleep(20);
  }
  --slowRuns_;
  if (slowRuns_ == 0 && closeRequested_) {
    closeRequested_ = false;
    accept();
  }
}

void TChartWindow::StatisticsButtonClick() {
  if (ShowStatisticsWindow) ShowStatisticsWindow(this, chart.NUM);
}

void TChartWindow::CloseButtonClick() {
  // A slow run goes on to its end; the window closes when it is complete.
  if (slowRuns_ > 0) {
    closeRequested_ = true;
    return;
  }
  accept();
}

void TChartWindow::reject() { CloseButtonClick(); }

double TChartWindow::ChartRatio() const {
  return ratioOverride_ > 0 ? ratioOverride_ : devicePixelRatioF();
}

void TChartWindow::MatchRatio() {
  const double ratio = ChartRatio();
  if (image_.devicePixelRatio() == ratio) return;
  image_ = CanvasImage(550, 393, ratio);
  image_.fill(BgrColour(kWindowColour));
  canvas_ = TCanvas(&image_);
}

void TChartWindow::DrawBevelFrame(QPainter& painter, const QRect& bevel, double ratio) {
  // Drawn in device pixels, each edge one line's width thick.
  const int w = DeviceLineWidth(1, ratio);
  const int left = bevel.left(), top = bevel.top();
  const int right = bevel.right(), bottom = bevel.bottom();
  painter.save();
  if (ratio != 1) painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
  painter.fillRect(QRect(QPoint(left, top), QPoint(left + w - 1, bottom - w)), BgrColour(kBevelShadow));
  painter.fillRect(QRect(QPoint(left, top), QPoint(right - w, top + w - 1)), BgrColour(kBevelShadow));
  painter.fillRect(QRect(QPoint(right - w + 1, top), QPoint(right, bottom)), BgrColour(kWhite));
  painter.fillRect(QRect(QPoint(left, bottom - w + 1), QPoint(right, bottom)), BgrColour(kWhite));
  painter.restore();
}

QImage TChartWindow::RenderChart(double ratio) {
  // The whole window's image, as the screen gets it, then the chart's part.
  QImage window = CanvasImage(550, 393, ratio);
  window.fill(BgrColour(kWindowColour));
  TCanvas canvas(&window);
  InitGraph(canvas, chart);
  RedrawChart(canvas);
  QImage area = window.copy(DeviceRect(QRect(kChartLeft, kChartTop, kChartWidth, kChartHeight), ratio));
  area.setDevicePixelRatio(ratio);
  QPainter painter(&area);
  DrawBevelFrame(painter, QRect(0, 0, area.width(), area.height()), ratio);
  return area;
}

QImage TChartWindow::ChartAreaImage() { return RenderChart(1); }

QImage TChartWindow::ChartImageFor(const char*) { return RenderChart(1); }

std::string TChartWindow::EstimatesText() const { return EstimatesTableText(chart.NUM, nullptr, chart.MEAN); }

TSaveFormat SaveFormatOf(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QStringLiteral("png")) return TSaveFormat::kPng;
  if (suffix == QStringLiteral("csv")) return TSaveFormat::kCsv;
  return TSaveFormat::kBmp;
}

void TChartWindow::SaveButtonClick() {
  // What is saved is taken before the dialog opens, so it shows the chart
  // and the run as they were at the click, and each file is complete in
  // memory before any file is touched.
  const QImage bitmap = ChartImageFor("BMP");
  const QImage png = ChartImageFor("PNG");
  const std::string estimates = EstimatesText();
  const std::optional<QString> path = Platform().ChooseSaveFile(
      this, {QStringLiteral("bmp"),
             QStringLiteral("Bitmap file (*.bmp);;PNG image (*.png);;Estimates as CSV (*.csv)"), lastSaveName_});
  if (!path) return;
  lastSaveName_ = *path;
  const TSaveFormat format = SaveFormatOf(*path);
  QByteArray bytes;
  if (format == TSaveFormat::kCsv) {
    bytes = QByteArray::fromStdString(estimates);
  } else {
    QBuffer stream(&bytes);
    stream.open(QIODevice::WriteOnly);
    if (format == TSaveFormat::kPng)
      png.save(&stream, "PNG");
    else
      bitmap.save(&stream, "BMP");
  }
  QSaveFile file(*path);
  // Where no new file can be made beside the target (a folder without write
  // access), an existing file is written directly; elsewhere the write stays
  // atomic.
  file.setDirectWriteFallback(true);
  const bool written =
      file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
  if (!written) {
    const QString what = format == TSaveFormat::kCsv ? QStringLiteral("De schattingen konden")
                                                     : QStringLiteral("De grafiek kon");
    Platform().ShowError(this, QStringLiteral("%1 niet worden bewaard in \"%2\": %3.")
                                   .arg(what, QDir::toNativeSeparators(*path), file.errorString()));
  }
}

void TChartWindow::paintEvent(QPaintEvent* event) {
  // A step shows what it drew; anything else, or a screen of another
  // density, redraws the image.
  if (!showingStep_ || image_.devicePixelRatio() != ChartRatio()) FormPaint();
  QPainter painter(this);
  const QRect area = event->rect();
  const double ratio = painter.device()->devicePixelRatioF();
  if (image_.devicePixelRatio() == 1 && ratio == 1) {
    painter.drawImage(area, image_, area);
  } else {
    // Device pixel for device pixel: the painter is put in device pixels and
    // copies the part of the image under the area, rounded outwards.
    const QRect device = QTransform::fromScale(ratio, ratio).mapRect(QRectF(area)).toAlignedRect();
    const double scale = image_.devicePixelRatio() / ratio;  // 1 but while the screen changes
    painter.save();
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter.drawImage(device, image_, QTransform::fromScale(scale, scale).mapRect(QRectF(device)));
    painter.restore();
  }
  // A step's update inside a bevel leaves its frame alone.
  for (const QRect& bevel : {QRect(kChartLeft, kChartTop, kChartWidth, kChartHeight),
                             QRect(kProgressLeft, kProgressTop, kProgressWidth, kProgressHeight)})
    if (area.intersects(bevel) && !bevel.adjusted(1, 1, -1, -1).contains(area))
      DrawBevelFrame(painter, DeviceRect(bevel, ratio), ratio);
}

void TChartWindow::showEvent(QShowEvent* event) {
  if (CoreState.FIRSTTIME) {
    closeRequested_ = false;
    NewRunShown();
  }
  FormActivate();
  // Centred and focused when the program shows the window, not when the
  // desktop shows it again (a switch of workspace).
  if (!event->spontaneous()) {
    if (const QScreen* screen = this->screen())
      move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    CloseButton->setFocus();
  }
  QDialog::showEvent(event);
}

void TChartWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
  QDialog::changeEvent(event);
}

void TChartWindow::FormActivate() {
  const QString name = NameFromBytes(CoreState.VARNAME[CoreState.TRGVAR]);
  // A name from the file is shown as it stands, never read as markup.
  Label2->setTextFormat(Qt::PlainText);
  Label2->setText(name);
  Label2->adjustSize();
  Label2->setAccessibleName(QStringLiteral("Variabele: ") + name);
}
