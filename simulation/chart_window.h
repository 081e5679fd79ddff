// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the two simulation windows share: the off-screen image their chart is
// drawn on and its back end, the handlers that hand the paint, the steps, the
// aids and "Opnieuw beginnen" to the window's run session (session/) and show
// what it drew and says, the timers of a slow run, the statistics and save
// buttons, and the message shown when a run has to stop early.
#pragma once

#include <QDialog>
#include <QImage>
#include <QString>
#include <string>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

#include "chart/chart_state.h"
#include "widgets/full_screen.h"
#include "session/run_session.h"
#include "widgets/canvas.h"

class QAction;
class QLabel;
class QMenu;
class QPainter;
class QPushButton;
class TAidWindow;
class TBuiltForm;
struct TAidChoices;
struct TWindowLayout;

// What a save writes, by the extension of the name given (any case): a PNG
// image, the estimates as a text table, or else the bitmap.
enum class TSaveFormat { kBmp, kPng, kCsv };
TSaveFormat SaveFormatOf(const QString& path);

class TChartWindow : public QDialog {
  Q_OBJECT

  // The run shown, its paint, steps and texts (declared first: `chart` is
  // the session's).
  std::unique_ptr<TRunSession> session_;

 public:
  ~TChartWindow() override;

  TChartState& chart;

  // The paint handler's work on the image: the first paint after FIRSTTIME
  // was set prepares the run, every later one redraws the chart from the
  // stored state. Called from paintEvent, and by tests without a screen.
  void FormPaint();

  void NextButtonClick();
  void SlowAutoButtonClick();
  void AutoButtonClick();
  void StatisticsButtonClick();
  void CloseButtonClick();
  void SaveButtonClick();

  // The chart area (Bevel1, 480 x 295) as it is shown at normal density,
  // sunken frame included: the picture "Bewaar" writes, whatever the screen.
  QImage ChartAreaImage();
  // The chart area drawn anew from the run's state at `ratio` device pixels
  // per pixel (960 x 590 at 2), through the same drawing as the screen.
  QImage RenderChart(double ratio);
  // The device pixel ratio the window's charts are drawn at: the screen's,
  // unless set with SetChartRatio.
  double ChartRatio() const;
  // Draws the charts at `ratio` whatever the screen (0 follows the screen
  // again); the next paint redraws them.
  void SetChartRatio(double ratio) { ratioOverride_ = ratio; }

  // The picture a save writes in `format` ("BMP" or "PNG"): the bitmap is
  // always the chart area at one image pixel per window pixel (480 x 295);
  // the PNG is the chart drawn at the screen's ratio, as sharp as the chart
  // on screen (960 x 590 on a doubled desktop, the bitmap's pixels at ratio
  // 1), with the caption strip under it.
  QImage ChartImageFor(const char* format);
  // What the caption strip under a saved PNG says (the run session's lines).
  QStringList CaptionLines() const;
  // `chart` (drawn at `ratio`) with the caption strip under it, the chart's
  // pixels unchanged.
  QImage WithCaption(const QImage& chart, double ratio) const;

  // The run's estimates so far as a text table (one row per sample).
  virtual std::string EstimatesText() const;

  QImage& Image() { return image_; }
  TCanvas& Canvas() { return canvas_; }
  // The run had to stop because no acceptable sample was found.
  bool RunStopped() const { return session_->Stopped(); }
  QLabel* StopLabel() const { return stopLabel_; }
  QWidget* ChartArea() const { return chartArea_; }

  // Full screen for the lecture hall (F11, or a double-click on the chart):
  // the window fills its screen, its chart, labels and buttons scaled
  // together as large as the screen's shorter side allows, centred on the
  // window colour; F11 or Escape returns. A run goes on unchanged.
  void SetFullScreen(bool on);
  bool FullScreen() const { return fullScreen_->On(); }
  // Where the window's own area (its client area as described, 550 x 393)
  // stands in the window: moved off the corner only in full screen.
  QPoint ContentOffset() const { return fullScreen_->Offset(); }

  // The chart's context menu "Leerhulp": the aids of this window, the
  // "Details" and "Laatste steekproef" windows, and "Opnieuw beginnen".
  // Right click on the chart, the Menu key or Shift+F10 shows it.
  QMenu* AidMenu();
  void ShowAidMenu(const QPoint& globalPos);
  // "Opnieuw beginnen": asks for the seed (0 offered) and restarts with it.
  void RestartClick();
  // Restarts the generator with `seed` at once when the run has not drawn a
  // sample yet, else when the next run is prepared.
  void RestartWith(uint32_t seed);
  // The two aid windows, created on first use.
  TAidWindow* DetailsWindow();
  TAidWindow* LastSampleWindow();
  // Fills the shown aid windows from the run as it is now.
  void RefreshAidWindows();
  // What the "Details" window shows, one figure a line.
  QString DetailsText() const;
  static QString MenuHint();

 protected:
  // The window's controls made from `layout` (forms/): its chart and
  // progress areas, labels and buttons, with the handlers of both windows.
  TChartWindow(QWidget* parent, const TWindowLayout& layout, std::unique_ptr<TRunSession> session);

  const TBuiltForm& Form() const { return *form_; }

  TRunSession& Session() { return *session_; }
  const TRunSession& Session() const { return *session_; }
  // Called when the window is shown for a new run.
  virtual void NewRunShown() {}
  // Called after the run's chart was drawn: a paint, a step, the aids.
  virtual void ChartDrawn() {}
  // Redraws the chart with the aids now chosen, and shows it.
  void AidsChanged();
  // The value and text of a figure in the statistics window's units.
  static QString FigureText(double value);

  void UpdateDescription();

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;

  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  // Escape and the title bar's close box both end up here: they act as "OK".
  void reject() override;

  QPushButton* SaveButton = nullptr;
  QPushButton* StatisticsButton = nullptr;
  QPushButton* NextButton = nullptr;
  QPushButton* AutoButton = nullptr;
  QPushButton* CloseButton = nullptr;

 private:
  void FormActivate();
  void Step();
  void StopRun();
  void ShowDirty();
  // Gives the image the ratio the charts are to be drawn at.
  void MatchRatio();
  // The sunken frame around `bevel`, given in device pixels at `ratio`.
  static void DrawBevelFrame(QPainter& painter, const QRect& bevel, double ratio);

  // The window's own area, as its description sizes it.
  const QSize area_;
  QImage image_;
  TCanvas canvas_;
  std::unique_ptr<TBuiltForm> form_;
  QWidget* chartArea_ = nullptr;
  QWidget* progressArea_ = nullptr;
  QLabel* stopLabel_ = nullptr;
  QString lastSaveName_;
  // The run the last save was of (its generator start and run).
  TGeneratorStartOfRun lastSaveRun_{0, -1};
  bool showingStep_ = false;
  TRunPacer pacer_;
  double ratioOverride_ = 0;
  TFullScreen* fullScreen_ = nullptr;

  void ShowChosenAidWindows();
  void RefreshAidWindowsSoon();
  void SetAidWindowShown(bool TAidChoices::*choice, bool shown);
  // The open aid windows and `opening` beside this window, as session/ places
  // them (this window docked in the screen's corner where they need it).
  void LayOutAidWindows(TAidWindow* opening);
  QString LastSampleSummary() const;
  QMenu* aidMenu_ = nullptr;
  std::vector<std::pair<QAction*, bool TAidChoices::*>> aidActions_;
  TAidWindow* details_ = nullptr;
  TAidWindow* lastSample_ = nullptr;
  bool refreshPending_ = false;
  bool menuPending_ = false;
};
