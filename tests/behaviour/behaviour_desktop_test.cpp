// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The behaviour suite on the desktop's windows: every scenario of
// tests/behaviour/scenarios.json played on the Qt windows (offscreen), its
// controls found by role and accessible name as a screen reader finds them.
// The page plays the same table (behaviour_page.test.mjs).
//
// The steps run one after the other from the event loop, never blocking it:
// a click that opens a modal window (or a slow run that hands events on)
// runs the next steps inside its own loop, as a user's clicks arrive there,
// and a check that does not hold yet is tried again a little later.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMap>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <string>
#include <vector>

#include "chart/teaching_aids.h"
#include "core/core_state.h"
#include "core/texts.h"
#include "main_window/main_form.h"
#include "simulation/chart_window.h"
#include "tests/main_window/main_window_support.h"
#include "widgets/language.h"
#include "widgets/zoom.h"

namespace {

// Offscreen, the scenarios see a laptop's screen of 1366 x 768, where the
// zoom has room for its first steps (as on the real X server the window
// tests also run on): set before the program's QApplication reads it.
const bool kLaptopScreen = [] {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qgetenv("QT_QPA_PLATFORM") == "offscreen")
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" KAVRUND_SOURCE_DIR "/tests/behaviour/screen.json");
  return true;
}();

QJsonArray Scenarios() {
  QFile file(QStringLiteral(KAVRUND_SOURCE_DIR "/tests/behaviour/scenarios.json"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("scenarios")).toArray();
}

// The scenarios this front end plays: all but those marked as the page's alone.
std::vector<std::string> ScenarioNames() {
  std::vector<std::string> names;
  for (const QJsonValue& scenario : Scenarios())
    if (scenario[QStringLiteral("only")].toString(QStringLiteral("desktop")) == QStringLiteral("desktop"))
      names.push_back(scenario[QStringLiteral("name")].toString().toStdString());
  return names;
}

QString NameOf(QWidget* widget) {
  QAccessibleInterface* access = QAccessible::queryAccessibleInterface(widget);
  return access ? access->text(QAccessible::Name) : QString();
}

QAccessible::Role RoleOf(QWidget* widget) {
  QAccessibleInterface* access = QAccessible::queryAccessibleInterface(widget);
  return access ? access->role() : QAccessible::NoRole;
}

// The shown windows, the one in front (the modal one, else the active one) first.
QList<QWidget*> ShownWindows() {
  QList<QWidget*> windows;
  if (QWidget* modal = QApplication::activeModalWidget()) windows << modal;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && !windows.contains(window)) windows << window;
  return windows;
}

// A shown control of `role` (NoRole: any) named `name`.
QWidget* Control(const QString& name, QAccessible::Role role = QAccessible::NoRole) {
  for (QWidget* window : ShownWindows()) {
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* widget : widgets)
      if (widget->isVisible() && NameOf(widget) == name && (role == QAccessible::NoRole || RoleOf(widget) == role))
        return widget;
  }
  return nullptr;
}

// A window by its name as a screen reader reads it: the caption unless the
// window's description names it otherwise.
QWidget* WindowTitled(const QString& title) {
  for (QWidget* window : ShownWindows())
    if ((window->accessibleName().isEmpty() ? window->windowTitle() : window->accessibleName()) == title) return window;
  return nullptr;
}

// The item `caption` of the chart's menu, in its submenu `within` when given.
QAction* MenuAction(TChartWindow* chart, const QString& caption, const QString& within = QString()) {
  QMenu* menu = chart->AidMenu();
  emit menu->aboutToShow();
  if (!within.isEmpty()) {
    QMenu* sub = nullptr;
    for (QAction* action : menu->actions())
      if (action->menu() && action->text() == Texts::tr(within.toUtf8().constData())) sub = action->menu();
    if (!sub) return nullptr;
    emit sub->aboutToShow();
    menu = sub;
  }
  for (QAction* action : menu->actions())
    if (action->text() == Texts::tr(caption.toUtf8().constData())) return action;
  return nullptr;
}

TChartWindow* ChartWindow() {
  for (QWidget* window : ShownWindows())
    if (auto* chart = qobject_cast<TChartWindow*>(window)) return chart;
  return nullptr;
}

class TDesktopPlayer {
 public:
  TDesktopPlayer(TMainWindowFixture& fixture, QJsonArray steps) : fixture_(fixture), steps_(std::move(steps)) {}

  void Play() {
    QTimer::singleShot(0, [this] { Next(); });
    loop_.exec();
  }

 private:
  // The step `at`, then the one after it, from the event loop.
  void Next() {
    if (at_ >= steps_.size()) {
      Finish();
      return;
    }
    const QJsonObject step = steps_[at_].toObject();
    if (step.contains(QStringLiteral("see"))) {
      Check(step);
      return;
    }
    // A user acts on what is shown: the window in front on the screen, a
    // simulation window with its run prepared by its first paint.
    QWidget* front = ShownWindows().value(0);
    const bool shown = front && front->windowHandle() && front->windowHandle()->isExposed();
    if (!shown || (ChartWindow() && CoreState.FIRSTTIME)) {
      if (!since_.isValid()) since_.start();
      if (since_.elapsed() > kWaitBoundMs) {
        since_.invalidate();
        Fail(QStringLiteral("the window in front was never shown"));
      }
      QTimer::singleShot(5, [this] { Next(); });
      return;
    }
    since_.invalidate();
    ++at_;
    QTimer::singleShot(0, [this] { Next(); });
    Do(step);
  }

  QString Where() const { return QStringLiteral("step %1: ").arg(at_ + 1); }

  void Fail(const QString& why) {
    ADD_FAILURE() << (Where() + why).toStdString();
    at_ = steps_.size();
  }

  void Do(const QJsonObject& step) {
    const QString what = step[QStringLiteral("do")].toString();
    if (what == QStringLiteral("load")) {
      // An example and an own file both come through the open dialog here.
      const QString name = step.contains(QStringLiteral("file")) ? step[QStringLiteral("file")].toString()
                                                                 : step[QStringLiteral("example")].toString();
      fixture_.platform.openAnswers.push_back(QStringLiteral(KAVRUND_SOURCE_DIR "/examples/") + name);
      QTest::mouseClick(fixture_.form->PopulationButton, Qt::LeftButton);
    } else if (what == QStringLiteral("enter")) {
      auto* field = qobject_cast<QLineEdit*>(Control(step[QStringLiteral("field")].toString(), QAccessible::EditableText));
      if (!field) return Fail(QStringLiteral("no field ") + step[QStringLiteral("field")].toString());
      QTest::mouseClick(field, Qt::LeftButton);
      field->selectAll();
      QTest::keyClick(field, Qt::Key_Delete);
      QTest::keyClicks(field, step[QStringLiteral("text")].toString());
      QTest::keyClick(field, Qt::Key_Tab);
    } else if (what == QStringLiteral("escape")) {
      QWidget* field = Control(step[QStringLiteral("field")].toString(), QAccessible::EditableText);
      if (!field) return Fail(QStringLiteral("no field ") + step[QStringLiteral("field")].toString());
      field->setFocus();
      QTest::keyClick(field, Qt::Key_Escape);
    } else if (what == QStringLiteral("pick")) {
      auto* list = qobject_cast<QComboBox*>(Control(step[QStringLiteral("list")].toString(), QAccessible::ComboBox));
      if (!list) return Fail(QStringLiteral("no list ") + step[QStringLiteral("list")].toString());
      const int item = list->findText(step[QStringLiteral("item")].toString());
      if (item < 0) return Fail(QStringLiteral("no item ") + step[QStringLiteral("item")].toString());
      // As a choice from the open list: the list's own "activated".
      list->setCurrentIndex(item);
      emit list->activated(item);
    } else if (what == QStringLiteral("check")) {
      auto* radio = qobject_cast<QRadioButton*>(Control(step[QStringLiteral("radio")].toString(), QAccessible::RadioButton));
      if (!radio) return Fail(QStringLiteral("no radio button ") + step[QStringLiteral("radio")].toString());
      QTest::mouseClick(radio, Qt::LeftButton);
    } else if (what == QStringLiteral("click")) {
      auto* button = qobject_cast<QAbstractButton*>(Control(step[QStringLiteral("button")].toString(), QAccessible::Button));
      if (!button) return Fail(QStringLiteral("no button ") + step[QStringLiteral("button")].toString());
      QTest::mouseClick(button, Qt::LeftButton);
    } else if (what == QStringLiteral("press")) {
      const QString key = step[QStringLiteral("key")].toString();
      QWidget* front = ShownWindows().value(0);
      if (!front) return Fail(QStringLiteral("no window"));
      QWidget* target = front->focusWidget() ? front->focusWidget() : front;
      QTest::keyClick(target, key == QStringLiteral("F11") ? Qt::Key_F11 : Qt::Key_Escape);
    } else if (what == QStringLiteral("menu") || what == QStringLiteral("restart") || what == QStringLiteral("zoom")) {
      TChartWindow* chart = ChartWindow();
      if (!chart) return Fail(QStringLiteral("no simulation window"));
      // "Opnieuw beginnen...": its question answered with the seeds typed in turn.
      if (what == QStringLiteral("restart"))
        for (const QJsonValue& seed : step[QStringLiteral("seeds")].toArray())
          fixture_.platform.seedTexts.push_back(seed.toString());
      const QString item = what == QStringLiteral("menu")      ? step[QStringLiteral("item")].toString()
                           : what == QStringLiteral("restart") ? QStringLiteral("Opnieuw beginnen...")
                                                               : QStringLiteral("%1%").arg(step[QStringLiteral("percent")].toInt());
      QAction* action = MenuAction(chart, item, what == QStringLiteral("zoom") ? QStringLiteral("Weergave") : QString());
      if (!action) return Fail(QStringLiteral("no menu item ") + item);
      action->trigger();
    } else if (what == QStringLiteral("close")) {
      // The close box of the window's frame: the desktop asks the window to close.
      QWidget* window = WindowTitled(step[QStringLiteral("title")].toString());
      if (!window) return Fail(QStringLiteral("no window ") + step[QStringLiteral("title")].toString());
      window->close();
    } else if (what == QStringLiteral("save")) {
      // The save dialog answered with a file of the kind its filter names.
      const QString kind = step[QStringLiteral("as")].toString();
      const QString extension = kind.mid(kind.lastIndexOf(QStringLiteral("*.")) + 2).chopped(1);
      saved_ = fixture_.platform.AnswerSave(fixture_.folder.Path() / ("grafiek." + extension.toStdString()));
      auto* button = qobject_cast<QAbstractButton*>(Control(Texts::tr("Bewaar grafiek"), QAccessible::Button));
      if (!button) return Fail(QStringLiteral("no button Bewaar grafiek"));
      QTest::mouseClick(button, Qt::LeftButton);
    } else if (what == QStringLiteral("language")) {
      QWidget* front = ShownWindows().value(0);
      QTest::keyClick(front->focusWidget() ? front->focusWidget() : front, Qt::Key_L, Qt::ControlModifier);
    } else {
      Fail(QStringLiteral("unknown step ") + what);
    }
  }

  // Why the check does not hold, or empty when it does.
  QString Unmet(const QJsonObject& step) {
    const QString what = step[QStringLiteral("see")].toString();
    if (what == QStringLiteral("name"))
      return Control(step[QStringLiteral("name")].toString()) ? QString() : QStringLiteral("nothing named ") + step[QStringLiteral("name")].toString();
    if (what == QStringLiteral("field")) {
      auto* field = qobject_cast<QLineEdit*>(Control(step[QStringLiteral("field")].toString(), QAccessible::EditableText));
      if (!field) return QStringLiteral("no field");
      const QString refusal = step[QStringLiteral("refusal")].toString();
      const QString description = field->accessibleDescription();
      if (field->text() != step[QStringLiteral("text")].toString()) return QStringLiteral("the field shows ") + field->text();
      if (refusal.isEmpty() ? !description.isEmpty() : !description.startsWith(refusal))
        return QStringLiteral("its description is ") + description;
      return {};
    }
    if (what == QStringLiteral("message")) {
      const QString expected = step[QStringLiteral("contains")].toString();
      for (const QString& error : fixture_.platform.errors)
        if (error.contains(expected)) return {};
      return QStringLiteral("messages shown: ") + fixture_.platform.errors.join(QStringLiteral(" | "));
    }
    if (what == QStringLiteral("window")) {
      const bool open = step[QStringLiteral("open")].toBool(true);
      return (WindowTitled(step[QStringLiteral("title")].toString()) != nullptr) == open
                 ? QString()
                 : QStringLiteral("the window is ") + (open ? QStringLiteral("closed") : QStringLiteral("open"));
    }
    if (what == QStringLiteral("samples")) {
      QWidget* bar = Control(Texts::tr("Voortgang"), QAccessible::ProgressBar);
      if (!bar) return QStringLiteral("no progress bar");
      QAccessibleValueInterface* value = QAccessible::queryAccessibleInterface(bar)->valueInterface();
      const int now = value ? value->currentValue().toInt() : -1;
      return now == step[QStringLiteral("count")].toInt() ? QString() : QStringLiteral("the bar stands at %1").arg(now);
    }
    if (what == QStringLiteral("menuItems")) {
      TChartWindow* chart = ChartWindow();
      if (!chart) return QStringLiteral("no simulation window");
      emit chart->AidMenu()->aboutToShow();
      QStringList shown, expected;
      for (QAction* action : chart->AidMenu()->actions()) {
        if (action->isSeparator()) continue;
        shown << action->text() + (action->isCheckable() ? (action->isChecked() ? QStringLiteral(" [x]") : QStringLiteral(" [ ]")) : QString());
      }
      for (const QJsonValue& item : step[QStringLiteral("items")].toArray()) {
        const QJsonArray entry = item.toArray();
        const QString caption = Texts::tr(entry[0].toString().toUtf8().constData());
        expected << caption + (entry[1].isNull() ? QString() : entry[1].toBool() ? QStringLiteral(" [x]") : QStringLiteral(" [ ]"));
      }
      return shown == expected ? QString() : QStringLiteral("the menu holds ") + shown.join(QStringLiteral(" | "));
    }
    if (what == QStringLiteral("mainMenu")) {
      QMenu* menu = fixture_.form->WindowMenu;
      emit menu->aboutToShow();
      QStringList shown, expected;
      for (QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        shown << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (off)"));
      }
      for (const QJsonValue& item : step[QStringLiteral("items")].toArray()) {
        const QJsonArray entry = item.toArray();
        // A link is the page's alone: the desktop has no address.
        if (entry[2].toString() == QStringLiteral("page")) continue;
        expected << Texts::tr(entry[0].toString().toUtf8().constData()) +
                        (entry[1].toBool() ? QString() : QStringLiteral(" (off)"));
      }
      return shown == expected ? QString() : QStringLiteral("the menu holds ") + shown.join(QStringLiteral(" | "));
    }
    if (what == QStringLiteral("file")) {
      QFile file(saved_);
      if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("no file saved");
      const QByteArray bytes = file.readAll();
      if (step.contains(QStringLiteral("lines"))) {
        const qsizetype lines = bytes.count('\n') + (bytes.endsWith('\n') ? 0 : 1);
        return lines == step[QStringLiteral("lines")].toInt() ? QString() : QStringLiteral("%1 lines").arg(lines);
      }
      const QImage picture = QImage::fromData(bytes);
      const int width = step[QStringLiteral("width")].toInt();
      const bool high = step.contains(QStringLiteral("height")) ? picture.height() == step[QStringLiteral("height")].toInt()
                                                                : picture.height() > step[QStringLiteral("tallerThan")].toInt();
      return picture.width() == width && high ? QString() : QStringLiteral("a picture of %1 x %2").arg(picture.width()).arg(picture.height());
    }
    if (what == QStringLiteral("description")) {
      QWidget* chart = Control(Texts::tr("Histogram van de schattingen"));
      if (!chart) return QStringLiteral("no chart");
      const QString description = chart->accessibleDescription();
      return description.contains(step[QStringLiteral("contains")].toString()) ? QString()
                                                                              : QStringLiteral("the chart is described as ") + description;
    }
    if (what == QStringLiteral("statistics")) {
      QWidget* window = WindowTitled(step[QStringLiteral("title")].toString(QStringLiteral("Statistieken van de simulatie")));
      if (!window) return QStringLiteral("no statistics window");
      // Each row's value: the label furthest right at the row's height, read out
      // as its caption and value.
      QMap<int, QLabel*> values;
      for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisible()) continue;
        const QPoint at = label->mapTo(window, QPoint(0, 0));
        QLabel*& value = values[at.y()];
        if (!value || value->mapTo(window, QPoint(0, 0)).x() < at.x()) value = label;
      }
      QStringList shown, expected;
      for (QLabel* value : values) shown << NameOf(value);
      for (const QJsonValue& row : step[QStringLiteral("rows")].toArray())
        expected << row[0].toString() + QStringLiteral(": ") + row[1].toString();
      return shown == expected ? QString() : QStringLiteral("the statistics show ") + shown.join(QStringLiteral(" | "));
    }
    if (what == QStringLiteral("apart")) {
      QWidget* window = WindowTitled(step[QStringLiteral("title")].toString());
      if (!window) return QStringLiteral("no window");
      const QRect frame = window->frameGeometry();
      if (window->screen() && !window->screen()->availableGeometry().contains(frame))
        return QStringLiteral("the window is not wholly on the screen");
      for (const QJsonValue& other : step[QStringLiteral("from")].toArray()) {
        QWidget* beside = WindowTitled(other.toString());
        if (!beside) return QStringLiteral("no window ") + other.toString();
        if (beside->frameGeometry().intersects(frame)) return QStringLiteral("the window lies over ") + other.toString();
      }
      return {};
    }
    if (what == QStringLiteral("zoom")) {
      const int percent = step[QStringLiteral("percent")].toInt();
      QWidget* front = ShownWindows().value(0);
      const double ratio = front && front->windowHandle() ? front->windowHandle()->devicePixelRatio() : 0;
      return TZoom::Instance().Percent() == percent && qFuzzyCompare(ratio, percent / 100.0)
                 ? QString()
                 : QStringLiteral("the zoom is %1%, the window at %2 device pixels a pixel").arg(TZoom::Instance().Percent()).arg(ratio);
    }
    if (what == QStringLiteral("fullScreen")) {
      TChartWindow* chart = ChartWindow();
      if (!chart) return QStringLiteral("no simulation window");
      return chart->FullScreen() == step[QStringLiteral("on")].toBool() ? QString() : QStringLiteral("full screen is not as asked");
    }
    return QStringLiteral("unknown check ") + what;
  }

  void Check(const QJsonObject& step) {
    if (!since_.isValid()) since_.start();
    const QString unmet = Unmet(step);
    if (unmet.isEmpty()) {
      since_.invalidate();
      ++at_;
      QTimer::singleShot(0, [this] { Next(); });
      return;
    }
    if (since_.elapsed() > kWaitBoundMs) {
      since_.invalidate();
      Fail(unmet);
      QTimer::singleShot(0, [this] { Next(); });
      return;
    }
    QTimer::singleShot(5, [this] { Next(); });
  }

  // Every window the scenario left open is closed, and the player's loop ends
  // once they have.
  void Finish() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
      else modal->close();
      QTimer::singleShot(5, [this] { Finish(); });
      return;
    }
    loop_.quit();
  }

  TMainWindowFixture& fixture_;
  QJsonArray steps_;
  qsizetype at_ = 0;
  QElapsedTimer since_;
  QString saved_;  // the file the last save was answered with
  QEventLoop loop_;
};

class BehaviourTest : public testing::TestWithParam<std::string> {};

TEST_P(BehaviourTest, Desktop) {
  QJsonArray steps;
  for (const QJsonValue& scenario : Scenarios())
    if (scenario[QStringLiteral("name")].toString().toStdString() == GetParam()) steps = scenario[QStringLiteral("steps")].toArray();
  ASSERT_FALSE(steps.isEmpty());
  InstallLanguageKey();
  // Every scenario starts as the program starts, as each page scenario does
  // in a page of its own: no teaching aid on from a scenario before it when
  // the scenarios run in one process (as on a real X server).
  AidChoices() = TAidChoices();
  GeneratorStart() = TGeneratorStart();
  {
    TMainWindowFixture fixture;
    TDesktopPlayer(fixture, steps).Play();
  }
  // The zoom is the program's, kept between starts: back to 100%.
  if (TZoom::Instance().Percent() != 100) TZoom::Instance().Set(100);
  if (Language() != TLanguage::Dutch) StartLanguage(TLanguage::Dutch);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, BehaviourTest, testing::ValuesIn(ScenarioNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
