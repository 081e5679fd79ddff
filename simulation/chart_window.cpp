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
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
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
#include <optional>

#include "chart/teaching_aids.h"
#include "core/estimates_table.h"
#include "core/number_text.h"
#include "core/target_text.h"
#include "core/teaching_figures.h"
#include "simulation/aid_windows.h"
#include "simulation/statistics_form.h"
#include "widgets/accessibility.h"
#include "widgets/chart_texts.h"
#include "widgets/controls.h"
#include "widgets/look.h"
#include "widgets/platform.h"

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

TChartWindow::TChartWindow(QWidget* parent, const QString& caption,
                           std::unique_ptr<TRunSession> session)
    : QDialog(parent),
      session_(std::move(session)),
      chart(session_->chart),
      image_(550, 393, QImage::Format_RGB32),
      canvas_(&image_) {
  setWindowTitle(caption);
  SetWindowLook(this, 550, 393);
  // The image covers the whole window: no background fill under each paint.
  setAttribute(Qt::WA_OpaquePaintEvent);
  image_.fill(BgrColour(kWindowColour));

  // Transparent stand-ins over the two bevels, so that a screen reader can
  // find the chart and the progress bar; the window itself paints them.
  chartArea_ = new QWidget(this);
  chartArea_->setGeometry(kChartRect);
  chartArea_->setAttribute(Qt::WA_TransparentForMouseEvents);
  SetAccessibleRole(chartArea_, QAccessible::Chart);
  chartArea_->setAccessibleName(QStringLiteral("Grafiek"));
  progressArea_ = new QWidget(this);
  progressArea_->setGeometry(kProgressLeft, kProgressTop, kProgressWidth, kProgressHeight);
  progressArea_->setAttribute(Qt::WA_TransparentForMouseEvents);
  SetAccessibleRole(progressArea_, QAccessible::ProgressBar);
  progressArea_->setAccessibleName(QStringLiteral("Voortgang"));

  // A screen reader tells of the chart's menu as the tooltip does.
  setAccessibleDescription(MenuHint());

  stopLabel_ = MakeLabel(QString(), 18, 338, 512, 15);
  stopLabel_->setAccessibleName(QStringLiteral("Melding"));
  stopLabel_->hide();
}

QLabel* TChartWindow::MakeLabel(const QString& text, int left, int top, int width, int height) {
  QLabel* label = NewLabel(this, text, ArialFont(13), QRect(left, top, width, height),
                           Qt::AlignLeft | Qt::AlignVCenter);
  SetTextColour(label, kWhite);
  return label;
}

QPushButton* TChartWindow::MakeButton(const QString& text, const QString& accessibleName,
                                      int left, int top) {
  QPushButton* button = NewButton(this, text, QRect(left, top, 75, 25), accessibleName);
  button->setFont(ArialFont(13));
  return button;
}

void TChartWindow::FormPaint() {
  MatchRatio();
  // Every full paint starts from the window colour, as a window whose
  // background is erased first: a population line an earlier run drew beside
  // the chart must not stay behind.
  image_.fill(BgrColour(kWindowColour));
  if (session_->Paint(canvas_)) {
    stopLabel_->clear();
    stopLabel_->setAccessibleName(QStringLiteral("Melding"));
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
  stopLabel_->setAccessibleName(QStringLiteral("Melding: ") + stopLabel_->text());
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
  if (!progress.isEmpty()) repaint(progress);
  if (!dirty.isEmpty()) repaint(dirty);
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
    QCoreApplication::processEvents();
    QThread::msleep(TRunPacer::kSlowStepMs);
  }
  if (pacer_.SlowRunEnded()) accept();
}

void TChartWindow::StatisticsButtonClick() {
  ShowStatistics(this, chart.NUM);
}

void TChartWindow::CloseButtonClick() {
  // A slow run goes on to its end; the window closes when it is complete.
  if (pacer_.CloseAsked()) accept();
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
  // Drawn in device pixels.
  painter.save();
  if (ratio != 1) painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
  const QRect device = painter.viewport();
  TQtPainterBackEnd backEnd(&painter, device.width(), device.height(), ratio);
  DrawSunkenFrame(backEnd, ToChartRect(bevel), ratio);
  painter.restore();
}

QImage TChartWindow::RenderChart(double ratio) {
  // The whole window's image, as the screen gets it, then the chart's part.
  QImage window = CanvasImage(550, 393, ratio);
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
  return RenderChart(qstrcmp(format, "PNG") == 0 ? ChartRatio() : 1);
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
  const std::optional<QString> path = Platform().ChooseSaveFile(
      this, {QStringLiteral("bmp"),
             QStringLiteral("Bitmap file (*.bmp);;PNG-afbeelding (*.png);;Schattingen als CSV (*.csv)"), lastSaveName_});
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

// ---- Teaching aids: the context menu, its windows and "Opnieuw beginnen" ----

QString TChartWindow::MenuHint() {
  return QStringLiteral("Rechtsklik, de menutoets of Shift+F10 opent het menu Leerhulp.");
}

QString TChartWindow::FigureText(double value) { return Text(TargetValueText(value)); }

QAction* TChartWindow::AddAidAction(QMenu* menu, const QString& text,
                                    bool TAidChoices::*choice) {
  QAction* action = menu->addAction(text);
  action->setCheckable(true);
  action->setChecked(AidChoices().*choice);
  connect(action, &QAction::triggered, this, [this, choice](bool on) {
    AidChoices().*choice = on;
    AidsChanged();
  });
  aidActions_.emplace_back(action, choice);
  return action;
}

QMenu* TChartWindow::AidMenu() {
  if (aidMenu_) return aidMenu_;
  aidMenu_ = new QMenu(this);
  aidMenu_->setTitle(QStringLiteral("Leerhulp"));
  aidMenu_->setAccessibleName(QStringLiteral("Leerhulp"));
  AddChartAids(aidMenu_);
  aidMenu_->addSeparator();
  for (const auto& [text, choice] :
       {std::pair{QStringLiteral("Details"), &TAidChoices::details},
        std::pair{QStringLiteral("Laatste steekproef"), &TAidChoices::lastSample}}) {
    QAction* action = aidMenu_->addAction(text);
    action->setCheckable(true);
    const auto field = choice;
    connect(action, &QAction::triggered, this,
            [this, field](bool on) { SetAidWindowShown(field, on); });
    aidActions_.emplace_back(action, choice);
  }
  aidMenu_->addSeparator();
  QAction* restart = aidMenu_->addAction(QStringLiteral("Opnieuw beginnen..."));
  connect(restart, &QAction::triggered, this, &TChartWindow::RestartClick);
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
    if (!chartRect.contains(event->pos())) {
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
    ShowAidMenu(mapToGlobal(QPoint(kChartLeft + 24, kChartTop + 24)));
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
  const QPoint place(kChartLeft + 24, kChartTop + 24);
  QContextMenuEvent keyboard(QContextMenuEvent::Keyboard, place, mapToGlobal(place));
  contextMenuEvent(&keyboard);
  event->accept();
}

bool TChartWindow::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    if (kChartRect.contains(help->pos()))
      QToolTip::showText(help->globalPos(), MenuHint(), this);
    else
      QToolTip::hideText();
    return true;
  }
  return QDialog::event(event);
}

void TChartWindow::AidsChanged() {
  if (session_->RedrawForAids(canvas_)) {
    ChartDrawn();
    canvas_.TakeDirty();
    UpdateDescription();
    if (isVisible()) update(kChartRect);
  }
  RefreshAidWindows();
}

void TChartWindow::RestartClick() {
  if (const std::optional<uint32_t> seed = Platform().AskRestartSeed(this)) RestartWith(*seed);
}

void TChartWindow::RestartWith(uint32_t seed) { session_->RestartWith(seed); }

TAidWindow* TChartWindow::DetailsWindow() {
  if (!details_) {
    details_ = new TAidWindow(this, QStringLiteral("Details"),
                              QStringLiteral("Details van de simulatie"), false);
    details_->onClosedByUser = [] { AidChoices().details = false; };
    // Sentences, not columns: wrapped to the window in the labels' font.
    details_->Text->setFont(ArialFont(13));
    details_->Text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  }
  return details_;
}

TAidWindow* TChartWindow::LastSampleWindow() {
  if (!lastSample_) {
    lastSample_ = new TAidWindow(this, QStringLiteral("Laatste steekproef"),
                                 QStringLiteral("Getrokken records"), true);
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
    // Beside the simulation window: right of it for the details, left of it
    // for the sample, as far as the screen allows.
    const QRect frame = frameGeometry();
    QPoint place = choice == &TAidChoices::details
                       ? QPoint(frame.right() + 8, frame.top())
                       : QPoint(frame.left() - window->width() - 8, frame.top());
    if (const QScreen* screen = this->screen()) {
      const QRect area = screen->availableGeometry();
      place.setX(std::clamp(place.x(), area.left(), std::max(area.left(), area.right() - window->width())));
      place.setY(std::clamp(place.y(), area.top(), std::max(area.top(), area.bottom() - window->height())));
    }
    window->move(place);
    const bool wasActive = isActiveWindow();
    window->show();
    // The run goes on with the keyboard where it was, whatever the platform
    // does with a newly shown window.
    if (wasActive) activateWindow();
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
