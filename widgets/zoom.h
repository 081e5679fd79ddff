// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's zoom, for a lecture hall: every window of the program larger
// by one factor, from 100% to 300%. The windows keep their layout in their
// own (logical) pixels; the zoom multiplies the device pixels per logical
// pixel of the whole program, so geometry, fonts and the charts grow
// together, and the charts (drawn at the window's device pixel ratio) are
// drawn anew at that ratio, never enlarged. At 100% nothing differs from a
// program without zoom. The choice is kept in the user's settings and
// applied at the next start.
#pragma once

#include <QObject>
#include <QSize>
#include <QString>
#include <array>

class QMenu;
class QWidget;

// The steps a user can choose, in per cent.
inline constexpr std::array<int, 7> kZoomSteps{100, 125, 150, 175, 200, 250, 300};

class TZoom : public QObject {
  Q_OBJECT

 public:
  static TZoom& Instance();

  int Percent() const { return percent_; }

  // The largest step not above `percent` at which every shown window of the
  // program, and `window` (shown or not), fits on its screen.
  int FittingStep(int percent, const QWidget* window = nullptr) const;

  // Sets the zoom for the whole program (`percent` a step), stepped down to
  // what fits the screen; a step down is told in a notice over `from`. The
  // shown windows are centred again. The zoom set is remembered for the next
  // start. Returns the zoom set.
  int Set(int percent, QWidget* from = nullptr);
  // The next step up or down from the present zoom (none beyond the ends).
  int StepUp(QWidget* from = nullptr);
  int StepDown(QWidget* from = nullptr);

  // At start, after the windows are made and before any is shown: the zoom
  // remembered in the user's settings (100% when none), stepped down to what
  // fits for `mainWindow` (told in a notice once the events run, the choice
  // kept for a larger screen). Installs the keys.
  void ApplyRemembered(QWidget* mainWindow);

  // Ctrl+Plus (also Ctrl+=), Ctrl+Minus and Ctrl+0 in every window of the
  // program.
  void InstallKeys();

  // Full screen for `window`: the program's scaling made as large as lets
  // an area of `content` (in the window's pixels) fill its screen's shorter
  // side, until EndFullScreen puts the chosen zoom back. Returns the scaling
  // in per cent.
  double BeginFullScreen(const QWidget* window, const QSize& content);
  void EndFullScreen();
  bool InFullScreen() const { return fullScreen_; }

  // Gives `window` its size in the desktop's pixels at the scaling in use
  // and centres it on its screen (a window the desktop sized itself, as after
  // full screen, is put right with this).
  static void PlaceWindow(QWidget* window);

  // A menu "Weergave" with the steps (the present one checked); choosing one
  // sets the zoom. Owned by `parent`.
  QMenu* NewMenu(QWidget* parent);
  // A right click on `window`'s own background shows the "Weergave" menu.
  void OfferMenu(QWidget* window);

  // The notice of a step down: "..." for the zoom that fits.
  static QString SteppedDownText(int asked, int set);

  // Where the choice is kept in the user's settings.
  static QString SettingsKey();

 signals:
  void Changed(int percent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TZoom() = default;
  void Apply(double percent);
  // The notice that `asked` does not fit and `set` is used, over `from`;
  // none while one is already shown.
  void TellSteppedDown(QWidget* from, int asked, int set);
  int percent_ = 100;        // the zoom chosen
  double shown_ = 100;       // the scaling in use: the zoom, or full screen's
  bool fullScreen_ = false;
  bool keysInstalled_ = false;
  bool noticeShown_ = false;
};
