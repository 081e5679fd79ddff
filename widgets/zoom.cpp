// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/zoom.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QBackingStore>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <algorithm>
#include <qpa/qplatformwindow.h>

#include "widgets/look.h"
#include "widgets/platform.h"
#include "widgets/language.h"

namespace {

// The scaling the desktop asked for at start (QT_SCALE_FACTOR), which the
// zoom multiplies.
double DesktopFactor() {
  static const double factor = [] {
    bool ok = false;
    const double value = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok && value > 0 ? value : 1.0;
  }();
  return factor;
}

// Qt warns that a scaling changed while windows exist; the zoom then puts
// every window's pixels right itself.
void QuietHandler(QtMsgType, const QMessageLogContext&, const QString&) {}

bool IsProgramWindow(const QWidget* widget) {
  if (!widget || !widget->isWindow()) return false;
  const Qt::WindowType type = widget->windowType();
  return type == Qt::Window || type == Qt::Dialog;
}

}  // namespace

TZoom& TZoom::Instance() {
  static TZoom* zoom = new TZoom;
  return *zoom;
}

QString TZoom::SettingsKey() { return QStringLiteral("weergave/zoom"); }

QString TZoom::SteppedDownText(int asked, int set) {
  return Texts::tr("Bij %1% past niet elk venster op het scherm; de weergave is nu %2%.")
      .arg(asked)
      .arg(set);
}

int TZoom::FittingStep(int percent, const QWidget* window) const {
  int best = kZoomSteps.front();
  for (const int step : kZoomSteps) {
    if (step > percent) break;
    bool fits = true;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
      if (!IsProgramWindow(widget) || !(widget->isVisible() || widget == window)) continue;
      const QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
      if (!screen) continue;
      // Sizes in pixels as at 100%: the screen's, and the window's with its
      // frame (the frame is the desktop's, not zoomed).
      const double now = shown_ / 100.0;
      const QSizeF screen100 = QSizeF(screen->availableGeometry().size()) * now;
      const QSize frame = widget->isVisible() ? widget->frameGeometry().size() - widget->size() : QSize();
      const QSizeF needed = QSizeF(widget->size()) * (step / 100.0) + QSizeF(frame) * now;
      if (needed.width() > screen100.width() + 0.5 || needed.height() > screen100.height() + 0.5) fits = false;
    }
    if (fits) best = step;
  }
  return best;
}

void TZoom::Apply(double percent) {
  if (percent == shown_) return;
  shown_ = percent;
  const QtMessageHandler previous = qInstallMessageHandler(QuietHandler);
  QHighDpiScaling::setGlobalFactor(DesktopFactor() * percent / 100.0);
  qInstallMessageHandler(previous);
  // A window that exists on the desktop keeps its pixel size until told:
  // every one gets its size in the new pixels; the shown ones are centred.
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isFullScreen()) continue;
    // Windows that open beside another without taking the keyboard (the
    // aid windows) keep their place; the others are centred.
    if (IsProgramWindow(widget) && widget->isVisible() && !widget->testAttribute(Qt::WA_ShowWithoutActivating)) {
      PlaceWindow(widget);
      continue;
    }
    QWindow* window = widget->windowHandle();
    if (window && window->handle())
      window->handle()->setGeometry(
          QHighDpi::toNativeWindowGeometry(QRect(window->position(), widget->size()), window));
  }
  // The pixels a window is painted into keep their size while its size in
  // its own pixels stays: made anew at the new scaling, so that the whole
  // window is painted anew (otherwise only what fits the old pixels is, and
  // without a window manager nothing paints the rest).
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (IsProgramWindow(widget) && widget->isVisible()) {
      // (A full-screen window gets a new size of its own from the desktop.)
      QBackingStore* store = widget->backingStore();
      if (store && !widget->isFullScreen()) store->resize(widget->size());
      widget->update();
    }
}

void TZoom::PlaceWindow(QWidget* widget) {
  QWindow* window = widget->windowHandle();
  if (!window || !window->handle()) return;
  const QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
  // A window of fixed size gets that size, whatever the desktop last gave it.
  const QSize size = widget->minimumSize() == widget->maximumSize() ? widget->minimumSize() : widget->size();
  if (widget->size() != size) widget->resize(size);
  QPoint place = window->position();
  if (screen) {
    // The frame (the desktop's title bar and border) centred with the window.
    const QMargins frame = window->frameMargins();
    const QSize outer = size + QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    place = screen->availableGeometry().center() - QPoint(outer.width() / 2, outer.height() / 2) +
            QPoint(frame.left(), frame.top());
  }
  // In the desktop's pixels at once: Qt's own move and resize would compare
  // with sizes of the scaling before.
  window->handle()->setGeometry(QHighDpi::toNativeWindowGeometry(QRect(place, size), window));
}

int TZoom::Set(int percent, QWidget* from) {
  int asked = kZoomSteps.front();
  for (const int step : kZoomSteps)
    if (step <= percent) asked = step;
  const int fitting = FittingStep(asked, from ? from->window() : nullptr);
  percent_ = fitting;
  // In full screen the chart keeps filling the screen; the zoom applies on return.
  if (!fullScreen_) Apply(fitting);
  QSettings(QStringLiteral("Kavrund"), QStringLiteral("Kavrund")).setValue(SettingsKey(), fitting);
  if (fitting < asked) TellSteppedDown(from, asked, fitting);
  emit Changed(fitting);
  return fitting;
}

void TZoom::TellSteppedDown(QWidget* from, int asked, int set) {
  // The notice waits for its OK; another Ctrl+Plus meanwhile (the keys work
  // in every window, the notice's too) asks for the same step again and
  // would stack a second notice on the first. One at a time.
  if (noticeShown_) return;
  noticeShown_ = true;
  Platform().ShowNotice(from, SteppedDownText(asked, set));
  noticeShown_ = false;
}

int TZoom::StepUp(QWidget* from) {
  for (const int step : kZoomSteps)
    if (step > percent_) return Set(step, from);
  return percent_;
}

int TZoom::StepDown(QWidget* from) {
  for (auto step = kZoomSteps.rbegin(); step != kZoomSteps.rend(); ++step)
    if (*step < percent_) return Set(*step, from);
  return percent_;
}

void TZoom::ApplyRemembered(QWidget* mainWindow) {
  const int remembered =
      QSettings(QStringLiteral("Kavrund"), QStringLiteral("Kavrund")).value(SettingsKey(), 100).toInt();
  if (std::find(kZoomSteps.begin(), kZoomSteps.end(), remembered) != kZoomSteps.end()) {
    percent_ = FittingStep(remembered, mainWindow);
    Apply(percent_);
    // On a smaller screen than last time: said once the main window shows.
    // The choice stays remembered for a screen where it fits.
    if (percent_ < remembered && mainWindow) {
      const int set = percent_;
      QTimer::singleShot(0, mainWindow, [this, mainWindow, remembered, set] {
        TellSteppedDown(mainWindow, remembered, set);
      });
    }
  }
  InstallKeys();
}

void TZoom::InstallKeys() {
  if (keysInstalled_ || !qApp) return;
  keysInstalled_ = true;
  qApp->installEventFilter(this);
}

bool TZoom::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget) return false;  // the desktop window's copy of the key: the widget gets it next
  const auto* key = static_cast<QKeyEvent*>(event);
  const Qt::KeyboardModifiers modifiers = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
  if (modifiers != Qt::ControlModifier) return false;
  switch (key->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      StepUp(widget->window());
      return true;
    case Qt::Key_Minus:
      StepDown(widget->window());
      return true;
    case Qt::Key_0:
      Set(100, widget->window());
      return true;
    default:
      return false;
  }
}

QMenu* TZoom::NewMenu(QWidget* parent) {
  auto* menu = new QMenu(Texts::tr("Weergave"), parent);
  menu->setAccessibleName(Texts::tr("Weergave"));
  auto* group = new QActionGroup(menu);
  for (const int step : kZoomSteps) {
    QAction* action = menu->addAction(QStringLiteral("%1%").arg(step));
    action->setCheckable(true);
    action->setData(step);
    group->addAction(action);
    connect(action, &QAction::triggered, this, [this, parent, step] {
      // Told over the window the menu belongs to, not over the menu.
      QWidget* from = parent;
      while (qobject_cast<QMenu*>(from)) from = from->parentWidget();
      Set(step, from ? from->window() : nullptr);
    });
  }
  menu->addSeparator();
  QAction* hint = menu->addAction(Texts::tr("Groter: Ctrl++, kleiner: Ctrl+-, normaal: Ctrl+0"));
  hint->setEnabled(false);
  connect(menu, &QMenu::aboutToShow, menu, [this, menu] {
    for (QAction* action : menu->actions())
      if (action->isCheckable()) action->setChecked(action->data().toInt() == percent_);
  });
  return menu;
}

void TZoom::OfferMenu(QWidget* window) {
  window->setContextMenuPolicy(Qt::CustomContextMenu);
  QMenu* menu = NewMenu(window);
  connect(window, &QWidget::customContextMenuRequested, menu,
          [window, menu](const QPoint& place) { menu->popup(window->mapToGlobal(place)); });
}

double TZoom::BeginFullScreen(const QWidget* window, const QSize& content) {
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return shown_;
  // The screen in pixels as at 100%, and the scaling that fits the window's
  // area into it, aspect kept.
  const QSizeF screen100 = QSizeF(screen->geometry().size()) * (shown_ / 100.0);
  const double fit = std::min(screen100.width() / content.width(), screen100.height() / content.height());
  fullScreen_ = true;
  Apply(100 * fit);
  return shown_;
}

void TZoom::EndFullScreen() {
  if (!fullScreen_) return;
  fullScreen_ = false;
  Apply(percent_);
}
