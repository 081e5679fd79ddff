// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "simulation/chart_window.h"

#include <QAccessible>
#include <QAction>
#include <QBuffer>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHelpEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QRegion>
#include <QResizeEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QThread>
#include <QTransform>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "chart/teaching_aids.h"
#include "session/aid_menu.h"
#include "core/estimates_table.h"
#include "core/number_text.h"
#include "core/open_filters.h"
#include "core/save_names.h"
#include "core/target_text.h"
#include "core/teaching_figures.h"
#include "session/aid_place.h"
#include "session/spoken_texts.h"
#include "simulation/aid_windows.h"
#include "simulation/statistics_form.h"
#include "widgets/accessibility.h"
#include "widgets/chart_texts.h"
#include "widgets/form_builder.h"
#include "widgets/look.h"
#include "widgets/platform.h"
#include "widgets/language.h"
#include "widgets/zoom.h"

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

TChartWindow::TChartWindow(QWidget* parent, const TWindowLayout& layout, std::unique_ptr<TRunSession> session)
    : QDialog(parent),
      session_(std::move(session)),
      chart(session_->chart),
      area_(layout.width, layout.height),
      image_(area_, QImage::Format_RGB32),
      canvas_(&image_) {
  fullScreen_ = new TFullScreen(this, area_);
  // The image covers the whole window: no background fill under each paint.
  setAttribute(Qt::WA_OpaquePaintEvent);
  image_.fill(BgrColour(kWindowColour));

  form_ = std::make_unique<TBuiltForm>(this, layout);
  // Transparent stand-ins over the two bevels, so that a screen reader can
  // find the chart and the progress bar; the window itself paints them.
  chartArea_ = form_->Control("Bevel1");
  progressArea_ = form_->Control("Bevel2");
  stopLabel_ = form_->Get<QLabel>("StopLabel");
  stopLabel_->hide();
  Label1 = form_->Get<QLabel>("Label1");
  Label2 = form_->Get<QLabel>("Label2");
  SaveButton = form_->Get<QPushButton>("SaveButton");
  StatisticsButton = form_->Get<QPushButton>("StatisticsButton");
  NextButton = form_->Get<QPushButton>("NextButton");
  AutoButton = form_->Get<QPushButton>("AutoButton");
  CloseButton = form_->Get<QPushButton>("CloseButton");
  form_->SetTabOrder();
  form_->Connect({{"SaveButtonClick", [this] { SaveButtonClick(); }},
                  {"StatisticsButtonClick", [this] { StatisticsButtonClick(); }},
                  {"NextButtonClick", [this] { NextButtonClick(); }},
                  {"SlowAutoButtonClick", [this] { SlowAutoButtonClick(); }},
                  {"AutoButtonClick", [this] { AutoButtonClick(); }},
                  {"CloseButtonClick", [this] { CloseButtonClick(); }}});
}

TChartWindow::~TChartWindow() = default;

void TChartWindow::FormPaint() {
  MatchRatio();
  // Every full paint starts from the window colour, as a window whose
  // background is erased first: a population line an earlier run drew beside
  // the chart must not stay behind.
  image_.fill(BgrColour(kWindowColour));
  if (session_->Paint(canvas_)) {
    stopLabel_->clear();
    stopLabel_->setAccessibleName(Text(SpokenValue("Melding: ", "")));
    stopLabel_->hide();
    UpdateDescription();
    RefreshAidWindows();
  }
  ChartDrawn();
  canvas_.TakeDirty();
}

void TChartWindow::Step() {
  const TStepOutcome outcome = session_->Step(canvas_);
  if (outcome == TStepOutcome::kDone) return;
  ChartDrawn();
  if (outcome == TStepOutcome::kStepped)
    UpdateDescription();
  else
    StopRun();
  RefreshAidWindowsSoon();
  ShowDirty();
}

void TChartWindow::StopRun() {
  stopLabel_->setText(Text(session_->StopText()));
  // The label's fixed name would hide its text from a screen reader.
  stopLabel_->setAccessibleName(Text(SpokenValue("Melding: ", session_->StopText())));
  stopLabel_->show();
  UpdateDescription();
  // A screen reader speaks an alert at once, wherever the focus is.
  QAccessibleEvent alert(stopLabel_, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
}

void TChartWindow::ShowDirty() {
  const QRect progress = ToQRect(session_->TakeProgressDirty());
  const QRect dirty = canvas_.TakeDirty();
  if (!isVisible()) return;
  // Only the image changed: show it without redrawing the chart. The progress
  // bar and the chart are shown apart, each as one rectangle, which the paint
  // engine copies fastest.
  showingStep_ = true;
  if (!progress.isEmpty()) repaint(progress.translated(ContentOffset()));
  if (!dirty.isEmpty()) repaint(dirty.translated(ContentOffset()));
  showingStep_ = false;
}

void TChartWindow::UpdateDescription() {
  chartArea_->setAccessibleDescription(Text(session_->Description()));
  progressArea_->setAccessibleDescription(Text(session_->SampleCountText()));
  SetAccessibleProgress(progressArea_, chart.NUM, CoreState.SIM);
}

void TChartWindow::NextButtonClick() { Step(); }

void TChartWindow::AutoButtonClick() {
  // No event handling in between: the window is busy until the run is done,
  // but every step is shown as it is drawn.
  while (TRunPacer::GoesOn(*session_)) Step();
}

void TChartWindow::SlowAutoButtonClick() {
  pacer_.SlowRunBegins();
  while (TRunPacer::GoesOn(*session_)) {
    Step();
    // "OK" (or Escape) asked to close: the rest of the run is drawn at once,
    // as "Snel" draws it, so the window closes on the same end state without
    // making the user wait for the slow pace.
    if (!pacer_.Pauses()) continue;
    QCoreApplication::processEvents();
    QThread::msleep(TRunPacer::kSlowStepMs);
  }
  if (pacer_.SlowRunEnded()) accept();
}

void TChartWindow::StatisticsButtonClick() {
  ShowStatistics(this, chart.NUM, session_->DirectEstimates());
}

void TChartWindow::CloseButtonClick() {
  // A slow run is completed first (at full speed); the window closes when
  // the run is complete.
  if (pacer_.CloseAsked()) accept();
}

void TChartWindow::reject() { CloseButtonClick(); }

double TChartWindow::ChartRatio() const {
  return ratioOverride_ > 0 ? ratioOverride_ : devicePixelRatioF();
}

void TChartWindow::MatchRatio() {
  const double ratio = ChartRatio();
  if (image_.devicePixelRatio() == ratio) return;
  image_ = CanvasImage(area_.width(), area_.height(), ratio);
  image_.fill(BgrColour(kWindowColour));
  canvas_ = TCanvas(&image_);
}

void TChartWindow::DrawBevelFrame(QPainter& painter, const QRect& bevel, double ratio) {
  // Drawn in device pixels.
  painter.save();
  if (ratio != 1) painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio), true);
  const QRect device = painter.viewport();
  TQtPainterBackEnd backEnd(&painter, device.width(), device.height(), ratio);
  DrawSunkenFrame(backEnd, ToChartRect(bevel), ratio);
  painter.restore();
}

QImage TChartWindow::RenderChart(double ratio) {
  // The whole window's image, as the screen gets it, then the chart's part.
  QImage window = CanvasImage(area_.width(), area_.height(), ratio);
  window.fill(BgrColour(kWindowColour));
  TCanvas canvas(&window);
  session_->DrawChart(canvas);
  QImage area = window.copy(DeviceRect(kChartRect, ratio));
  area.setDevicePixelRatio(ratio);
  QPainter painter(&area);
  DrawBevelFrame(painter, QRect(0, 0, area.width(), area.height()), ratio);
  return area;
}

QImage TChartWindow::ChartAreaImage() { return RenderChart(1); }

QImage TChartWindow::ChartImageFor(const char* format) {
  if (qstrcmp(format, "PNG") != 0) return RenderChart(1);
  const double ratio = ChartRatio();
  return WithCaption(RenderChart(ratio), ratio);
}

QStringList TChartWindow::CaptionLines() const {
  QStringList lines;
  for (const std::string& line : session_->CaptionLines()) lines << Text(line);
  return lines;
}

QImage TChartWindow::WithCaption(const QImage& chart, double ratio) const {
  constexpr int kCaptionMargin = 6;
  const int logicalWidth = qRound(chart.width() / ratio);
  // The strip is no chart: its text is in the labels' font, measured and
  // drawn by Qt.
  const QFont captionFont = ArialFont(13);
  const QFontMetrics metrics(captionFont);
  // Each line wrapped at spaces to the chart's width.
  QStringList rows;
  for (const QString& line : CaptionLines()) {
    QString row;
    for (const QString& word : line.split(QLatin1Char(' '))) {
      const QString longer = row.isEmpty() ? word : row + QLatin1Char(' ') + word;
      if (!row.isEmpty() && metrics.horizontalAdvance(longer) > logicalWidth - 2 * kCaptionMargin) {
        rows << row;
        row = QStringLiteral("  ") + word;  // a continued line is indented
      } else {
        row = longer;
      }
    }
    rows << row;
  }
  const int lineHeight = metrics.height();
  // The strip begins on the first whole pixel under the chart.
  const int stripTop = static_cast<int>(std::ceil(chart.height() / ratio - 1e-9));
  const int logicalHeight = stripTop + 2 * kCaptionMargin + static_cast<int>(rows.size()) * lineHeight;

  // The chart's pixels copied as they are, then the strip drawn under them.
  QImage picture(chart.width(), DevicePixel(logicalHeight, ratio), QImage::Format_RGB32);
  picture.fill(BgrColour(kWhite));
  {
    QImage pixels = chart.convertToFormat(QImage::Format_RGB32);
    pixels.setDevicePixelRatio(1);
    QPainter painter(&picture);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, pixels);
  }
  picture.setDevicePixelRatio(ratio);
  const QRgb white = BgrColour(kWhite).rgb();
  int y = stripTop + kCaptionMargin;
  for (const QString& row : rows) {
    // Each row's box is cleared before its text, as a chart text's box is,
    // so that a glyph of the row above reaching below its box is cut there.
    const int width = metrics.horizontalAdvance(row);
    const int boxRight = std::min(DevicePixel(kCaptionMargin + width, ratio), picture.width());
    const int boxBottom = std::min(DevicePixel(y + lineHeight, ratio), picture.height());
    for (int line = DevicePixel(y, ratio); line < boxBottom; ++line) {
      auto* pixels = reinterpret_cast<QRgb*>(picture.scanLine(line));
      for (int x = DevicePixel(kCaptionMargin, ratio); x < boxRight; ++x) pixels[x] = white;
    }
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(captionFont);
    painter.setPen(BgrColour(kBlack));
    // The pen position on whole device pixels, as the chart's texts.
    const int baseline = y + metrics.ascent();
    if (ratio == 1)
      painter.drawText(kCaptionMargin, baseline, row);
    else
      painter.drawText(QPointF(DevicePixel(kCaptionMargin, ratio) / ratio, DevicePixel(baseline, ratio) / ratio), row);
    y += lineHeight;
  }
  return picture;
}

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
  // The name says what the file holds, as the page's downloads do: offered
  // in the folder of the last save with its type; the last name itself
  // again for another save of the same run.
  const TGeneratorStartOfRun run = session_->RunStart();
  QString offered = lastSaveName_;
  if (lastSaveName_.isEmpty() || run.seed != lastSaveRun_.seed || run.run != lastSaveRun_.run) {
    const QFileInfo last(lastSaveName_);
    const QString suffix = lastSaveName_.isEmpty() || last.suffix().isEmpty() ? QStringLiteral("bmp") : last.suffix();
    const QString name = QString::fromStdString(SaveFileStem(run.seed, run.run)) + '.' + suffix;
    offered = lastSaveName_.isEmpty() ? name : last.dir().filePath(name);
  }
  const std::optional<QString> path = Platform().ChooseSaveFile(
      this, {QStringLiteral("bmp"),
             Text(ChartSaveDialogFilter()), offered});
  if (!path) return;
  lastSaveName_ = *path;
  lastSaveRun_ = run;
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
    const QString what = format == TSaveFormat::kCsv ? Texts::tr("De schattingen konden")
                                                     : Texts::tr("De grafiek kon");
    Platform().ShowError(this, Texts::tr("%1 niet worden bewaard in \"%2\": %3.")
                                   .arg(what, QDir::toNativeSeparators(*path), file.errorString()));
  }
}

void TChartWindow::paintEvent(QPaintEvent* event) {
  // A step shows what it drew; anything else, or a screen of another
  // density, redraws the image.
  if (!showingStep_ || image_.devicePixelRatio() != ChartRatio()) FormPaint();
  QPainter painter(this);
  QRect area = event->rect();
  if (!ContentOffset().isNull()) {
    // Full screen: the window colour around the window's own area.
    const QRect own(ContentOffset(), area_);
    for (const QRect& part : QRegion(area).subtracted(own)) painter.fillRect(part, BgrColour(kWindowColour));
    painter.translate(ContentOffset());
    area = area.translated(-ContentOffset()).intersected(QRect(QPoint(0, 0), area_));
    if (area.isEmpty()) return;
  }
  const double ratio = painter.device()->devicePixelRatioF();
  if (image_.devicePixelRatio() == 1 && ratio == 1) {
    painter.drawImage(area, image_, area);
  } else {
    // Device pixel for device pixel: the painter is put in device pixels and
    // copies the part of the image under the area, rounded outwards.
    const QRect device = QTransform::fromScale(ratio, ratio).mapRect(QRectF(area)).toAlignedRect();
    const double scale = image_.devicePixelRatio() / ratio;  // 1 but while the screen changes
    painter.save();
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio), true);
    painter.drawImage(device, image_, QTransform::fromScale(scale, scale).mapRect(QRectF(device)));
    painter.restore();
  }
  // A step's update inside a bevel leaves its frame alone.
  for (const QRect& bevel : {kChartRect, kProgressRect})
    if (area.intersects(bevel) && !bevel.adjusted(1, 1, -1, -1).contains(area))
      DrawBevelFrame(painter, DeviceRect(bevel, ratio), ratio);
}

void TChartWindow::showEvent(QShowEvent* event) {
  if (CoreState.FIRSTTIME) {
    pacer_.NewRun();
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
  if (!event->spontaneous()) ShowChosenAidWindows();
}

void TChartWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
  // The texts made from the run's state: the variable's name, the chart's own
  // words (the missed intervals' count), its description and the teaching
  // aids' windows.
  if (event->type() == QEvent::LanguageChange && isVisible()) {
    FormActivate();
    AidsChanged();
    UpdateDescription();
    if (stopLabel_->isVisible()) {
      stopLabel_->setText(Text(session_->StopText()));
      stopLabel_->setAccessibleName(Text(SpokenValue("Melding: ", session_->StopText())));
    }
  }
  QDialog::changeEvent(event);
}

void TChartWindow::FormActivate() {
  const QString name = NameFromBytes(CoreState.VARNAME[CoreState.TRGVAR]);
  // A name from the file is shown as it stands (the label takes no markup).
  Label2->setText(name);
  Label2->adjustSize();
  Label2->setAccessibleName(QString::fromStdString(SpokenValue("Variabele: ", name.toStdString())));
}

// ---- Teaching aids: the context menu, its windows and "Opnieuw beginnen" ----

QString TChartWindow::MenuHint() { return Texts::tr(SimulationFormLayout().description); }

QString TChartWindow::FigureText(double value) { return Text(TargetValueText(value)); }

QMenu* TChartWindow::AidMenu() {
  if (aidMenu_) return aidMenu_;
  aidMenu_ = new QMenu(this);
  aidMenu_->setTitle(Texts::tr(AidMenuTitle()));
  aidMenu_->setAccessibleName(Texts::tr(AidMenuTitle()));
  for (const TAidMenuItem& item : AidMenuItems(dynamic_cast<const TIntervalsSession*>(session_.get()) != nullptr)) {
    switch (item.kind) {
      case TAidMenuKind::kSeparator:
        aidMenu_->addSeparator();
        break;
      case TAidMenuKind::kZoom:
        aidMenu_->addMenu(TZoom::Instance().NewMenu(aidMenu_));
        break;
      case TAidMenuKind::kRestart:
        connect(aidMenu_->addAction(Texts::tr(item.caption)), &QAction::triggered, this, &TChartWindow::RestartClick);
        break;
      case TAidMenuKind::kAid:
      case TAidMenuKind::kWindow: {
        QAction* action = aidMenu_->addAction(Texts::tr(item.caption));
        action->setCheckable(true);
        action->setChecked(AidMenuChecked(item, AidChoices()));
        const auto choice = item.choice;
        if (item.kind == TAidMenuKind::kAid)
          connect(action, &QAction::triggered, this, [this, choice](bool on) {
            AidChoices().*choice = on;
            AidsChanged();
          });
        else
          connect(action, &QAction::triggered, this, [this, choice](bool on) { SetAidWindowShown(choice, on); });
        aidActions_.emplace_back(action, choice);
        break;
      }
    }
  }
  // The other window may have changed a choice since this menu was shown.
  connect(aidMenu_, &QMenu::aboutToShow, this, [this] {
    for (const auto& [action, choice] : aidActions_) action->setChecked(AidChoices().*choice);
  });
  return aidMenu_;
}

void TChartWindow::ShowAidMenu(const QPoint& globalPos) {
  AidMenu()->popup(globalPos);
}

void TChartWindow::contextMenuEvent(QContextMenuEvent* event) {
  const QRect chartRect = kChartRect;
  if (event->reason() == QContextMenuEvent::Mouse) {
    if (!chartRect.contains(event->pos() - ContentOffset())) {
      event->ignore();
      return;
    }
    ShowAidMenu(event->globalPos());
    return;
  }
  // The Menu key: some platforms send the key as well; show the menu once.
  if (menuPending_) return;
  menuPending_ = true;
  QTimer::singleShot(0, this, [this] {
    menuPending_ = false;
    ShowAidMenu(mapToGlobal(QPoint(kChartLeft + 24, kChartTop + 24) + ContentOffset()));
    // From the keyboard the first item is ready for the arrow keys.
    const QList<QAction*> actions = AidMenu()->actions();
    if (!actions.isEmpty()) AidMenu()->setActiveAction(actions.first());
  });
}

void TChartWindow::keyPressEvent(QKeyEvent* event) {
  const bool menuKey = event->key() == Qt::Key_Menu ||
                       (event->key() == Qt::Key_F10 && (event->modifiers() & Qt::ShiftModifier));
  if (!menuKey) {
    QDialog::keyPressEvent(event);
    return;
  }
  const QPoint place = QPoint(kChartLeft + 24, kChartTop + 24) + ContentOffset();
  QContextMenuEvent keyboard(QContextMenuEvent::Keyboard, place, mapToGlobal(place));
  contextMenuEvent(&keyboard);
  event->accept();
}

bool TChartWindow::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    if (kChartRect.contains(help->pos() - ContentOffset()))
      QToolTip::showText(help->globalPos(), MenuHint(), this);
    else
      QToolTip::hideText();
    return true;
  }
  return QDialog::event(event);
}

void TChartWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && kChartRect.contains(event->position().toPoint() - ContentOffset())) {
    SetFullScreen(!FullScreen());
    event->accept();
    return;
  }
  QDialog::mouseDoubleClickEvent(event);
}

void TChartWindow::SetFullScreen(bool on) { fullScreen_->Set(on); }

void TChartWindow::AidsChanged() {
  if (session_->RedrawForAids(canvas_)) {
    ChartDrawn();
    canvas_.TakeDirty();
    UpdateDescription();
    if (isVisible()) update(kChartRect.translated(ContentOffset()));
  }
  RefreshAidWindows();
}

void TChartWindow::RestartClick() {
  if (const std::optional<uint32_t> seed = Platform().AskRestartSeed(this)) RestartWith(*seed);
}

void TChartWindow::RestartWith(uint32_t seed) { session_->RestartWith(seed); }

TAidWindow* TChartWindow::DetailsWindow() {
  if (!details_) {
    details_ = new TAidWindow(this, DetailsWindowLayout());
    details_->onClosedByUser = [] { AidChoices().details = false; };
  }
  return details_;
}

TAidWindow* TChartWindow::LastSampleWindow() {
  if (!lastSample_) {
    lastSample_ = new TAidWindow(this, LastSampleWindowLayout());
    lastSample_->onClosedByUser = [] { AidChoices().lastSample = false; };
  }
  return lastSample_;
}

void TChartWindow::SetAidWindowShown(bool TAidChoices::*choice, bool shown) {
  AidChoices().*choice = shown;
  TAidWindow* window = choice == &TAidChoices::details ? DetailsWindow() : LastSampleWindow();
  if (!shown) {
    window->hide();
    return;
  }
  RefreshAidWindows();
  if (isVisible()) {
    LayOutAidWindows(window);
    const bool wasActive = isActiveWindow();
    window->show();
    // The run goes on with the keyboard where it was, whatever the platform
    // does with a newly shown window.
    if (wasActive) activateWindow();
  }
}

void TChartWindow::LayOutAidWindows(TAidWindow* opening) {
  const QRect frame = frameGeometry();
  // A window not yet shown has no frame of its own: it gets this one's.
  const QSize margins = frame.size() - size();
  const QRect area = screen() ? screen()->availableGeometry() : frame;
  std::vector<TAidRequest> open;
  std::vector<TAidWindow*> windows;
  for (const auto& [window, kind] : {std::pair{details_, TAidWindowKind::kDetails},
                                     std::pair{lastSample_, TAidWindowKind::kLastSample}}) {
    if (!window || !(window == opening || window->isVisible())) continue;
    const QSize size = window->NaturalSize() + margins;
    open.push_back({kind, size.width(), size.height()});
    windows.push_back(window);
  }
  const auto rect = [](const QRect& r) { return TPlaceRect{r.x(), r.y(), r.width(), r.height()}; };
  const TAidPlacement placed = PlaceAidWindows(rect(area), rect(frame), open);
  // In full screen the window stays as it is.
  if (placed.docked && !FullScreen()) move(placed.owner.left, placed.owner.top);
  for (size_t k = 0; k < windows.size(); ++k) {
    const TPlaceRect& r = placed.windows[k];
    windows[k]->SetShownSize(QSize(r.width, r.height) - margins);
    // move() places the frame's top left corner.
    windows[k]->move(r.left, r.top);
  }
}

void TChartWindow::ShowChosenAidWindows() {
  if (AidChoices().details) SetAidWindowShown(&TAidChoices::details, true);
  if (AidChoices().lastSample) SetAidWindowShown(&TAidChoices::lastSample, true);
}

void TChartWindow::hideEvent(QHideEvent* event) {
  if (details_) details_->hide();
  if (lastSample_) lastSample_->hide();
  QDialog::hideEvent(event);
}

void TChartWindow::RefreshAidWindowsSoon() {
  const bool shown = (details_ && details_->isVisible()) || (lastSample_ && lastSample_->isVisible());
  if (!shown || refreshPending_) return;
  // A fast run handles no events: the windows follow when it is done. A slow
  // run shows every step.
  refreshPending_ = true;
  QTimer::singleShot(0, this, [this] {
    refreshPending_ = false;
    RefreshAidWindows();
  });
}

QString TChartWindow::DetailsText() const { return Text(session_->DetailsText()); }

QString TChartWindow::LastSampleSummary() const { return Text(session_->LastSampleSummary()); }

void TChartWindow::RefreshAidWindows() {
  if (details_ && (details_->isVisible() || AidChoices().details)) details_->SetText(DetailsText());
  if (!lastSample_ || !(lastSample_->isVisible() || AidChoices().lastSample)) return;
  lastSample_->SetSummary(LastSampleSummary());
  lastSample_->SetText(Text(session_->LastSampleList()));
  const TRunSession::TTable table = session_->LastSampleStrataTable();
  QStringList header;
  for (const std::string& cell : table.header) header << Text(cell);
  QList<QStringList> rows;
  for (const std::vector<std::string>& row : table.rows) {
    QStringList cells;
    for (const std::string& cell : row) cells << Text(cell);
    rows << cells;
  }
  lastSample_->SetTable(header, rows);
}
