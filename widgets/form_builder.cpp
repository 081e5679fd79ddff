// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/form_builder.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtGlobal>
#include <vector>

#include "widgets/label_fit.h"
#include "widgets/accessibility.h"
#include "widgets/controls.h"
#include "widgets/language.h"
#include "widgets/look.h"

namespace {

QString Shown(const char* dutch) { return *dutch == '\0' ? QString() : Texts::tr(dutch); }

QRect Rect(const TControlRect& r) { return QRect(r.left, r.top, r.width, r.height); }

void SetFont(QWidget* control, const TControlLayout& layout) {
  if (layout.systemFont)
    control->setFont(QApplication::font());
  else if (layout.fontPixels > 0)
    control->setFont(ArialFont(layout.fontPixels, layout.bold));
}

// A control of class T at its place, in its font.
template <class T>
T* Placed(QWidget* parent, const TControlLayout& layout) {
  auto* control = new T(parent);
  SetFont(control, layout);
  control->setGeometry(Rect(layout.rect));
  return control;
}

QLabel* MakeLabel(QWidget* parent, const TControlLayout& layout) {
  auto* label = new QLabel(Shown(layout.caption), parent);
  SetFont(label, layout);
  label->setAlignment((layout.rightAligned ? Qt::AlignRight : Qt::AlignLeft) |
                      (layout.centredVertically ? Qt::AlignVCenter : Qt::AlignTop));
  label->setGeometry(Rect(layout.rect));
  if (layout.plainText) label->setTextFormat(Qt::PlainText);
  if (layout.wraps) label->setWordWrap(true);
  if (layout.width == TLabelWidth::kFitted) label->resize(FittingWidth(label, layout.rect.width), layout.rect.height);
  if (layout.width == TLabelWidth::kText) label->adjustSize();
  if (layout.white) SetTextColour(label, kWhite);
  return label;
}

}  // namespace

TBuiltForm::TBuiltForm(QWidget* window, const TWindowLayout& layout, const TMaker& maker)
    : layout_(&layout), window_(window) {
  window->setWindowTitle(Shown(layout.caption));
  // A standard dialog keeps the system's look; a flowing one takes the size
  // its layout gives it.
  if (!layout.standardLook && !layout.flows)
    SetWindowLook(window, layout.width, layout.height);
  else if (!layout.flows)
    window->resize(layout.width, layout.height);
  if (*layout.accessibleName != '\0') window->setAccessibleName(Texts::tr(layout.accessibleName));
  if (*layout.description != '\0') window->setAccessibleDescription(Texts::tr(layout.description));
  // Made in the desktop's order where the description gives one: siblings
  // stack, and a screen reader walks them, in the order they were made.
  std::vector<const TControlLayout*> made;
  if (layout.desktopOrder.empty()) {
    for (const TControlLayout& control : layout.controls) made.push_back(&control);
  } else {
    for (const char* name : layout.desktopOrder) {
      const TControlLayout* control = FindControl(layout, name);
      if (control == nullptr) qFatal("%s makes %s, which it does not describe", layout.name, name);
      made.push_back(control);
    }
  }
  for (const TControlLayout* control : made) {
    // What the page alone shows is not made here.
    if (!OnDesktop(*control)) continue;
    QWidget* parent = *control->parent == '\0' ? window : Control(control->parent);
    QWidget* widget = Make(*control, parent, maker);
    widget->setObjectName(QString::fromLatin1(control->name));
    if (*control->accessibleName != '\0') widget->setAccessibleName(Texts::tr(control->accessibleName));
    if (*control->description != '\0') widget->setAccessibleDescription(Texts::tr(control->description));
    controls_[control->name] = widget;
    if (control->role == TControlRole::kChart) SetAccessibleRole(widget, QAccessible::Chart);
  }
  for (const TControlLayout& control : layout.controls)
    if (TakesFocus(control.kind) && OnDesktop(control)) focusOrder_.append(Control(control.name));
  // A caption leads to its control; a screen reader reads it as its text.
  for (const TControlLayout& control : layout.controls) {
    if (control.kind != TControlKind::kLabel || *control.captionOf == '\0' || !OnDesktop(control)) continue;
    auto* label = Get<QLabel>(control.name);
    label->setBuddy(Control(control.captionOf));
  }
}

QWidget* TBuiltForm::Make(const TControlLayout& control, QWidget* parent, const TMaker& maker) {
  if (maker) {
    if (QWidget* own = maker(control, parent)) {
      own->setGeometry(Rect(control.rect));
      SetFont(own, control);
      return own;
    }
  }
  switch (control.kind) {
    case TControlKind::kPanel:
    case TControlKind::kGroup:
    case TControlKind::kBevel: {
      QWidget* holder = control.kind == TControlKind::kPanel   ? NewPanel(parent, Rect(control.rect))
                        : control.kind == TControlKind::kBevel ? NewBevel(parent, Rect(control.rect))
                                                               : new QWidget(parent);
      if (control.kind == TControlKind::kGroup) holder->setGeometry(Rect(control.rect));
      // A group of settings: a screen reader names it when the focus enters it.
      if (control.role == TControlRole::kKinds &&
          (control.kind != TControlKind::kBevel || *control.accessibleName != '\0'))
        SetAccessibleRole(holder, QAccessible::Grouping);
      return holder;
    }
    case TControlKind::kHeading: {
      QLabel* heading = MakeLabel(parent, control);
      SetTextColour(heading, kMaroon);
      return heading;
    }
    case TControlKind::kLine: {
      auto* line = new QWidget(parent);
      line->setGeometry(Rect(control.rect));
      SetBackground(line, kBlack);
      SetAccessibleRole(line, QAccessible::Separator);
      line->setAccessibleName(Texts::tr("Scheidingslijn"));
      return line;
    }
    case TControlKind::kLabel: {
      QLabel* label = MakeLabel(parent, control);
      if (*control.caption != '\0') label->setAccessibleName(label->text().trimmed());
      return label;
    }
    case TControlKind::kPicture: {
      auto* picture = new QLabel(parent);
      picture->setGeometry(Rect(control.rect));
      return picture;
    }
    case TControlKind::kEdit:
      return Placed<QLineEdit>(parent, control);
    case TControlKind::kList:
      return Placed<QComboBox>(parent, control);
    case TControlKind::kRadio: {
      auto* button = new QRadioButton(Shown(control.caption), parent);
      button->setGeometry(Rect(control.rect));
      SetFont(button, control);
      // Explicit groups: Qt's automatic exclusivity takes in the buttons of
      // nested panels too. Tab stops at the selected button of a group
      // only, so that a group is one step in the keyboard order; the arrow
      // keys move within it.
      QButtonGroup*& group = groups_[control.group];
      if (group == nullptr) group = new QButtonGroup(window_);
      group->addButton(button);
      button->setFocusPolicy(Qt::ClickFocus);
      QObject::connect(button, &QRadioButton::toggled, button, [button](bool checked) {
        button->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
      });
      return button;
    }
    case TControlKind::kButton: {
      QPushButton* button = NewButton(parent, Shown(control.caption), Rect(control.rect));
      SetFont(button, control);
      // A standard dialog's other buttons take Enter while they have the
      // focus, as a standard dialog's do.
      if (control.isDefault)
        button->setDefault(true);
      else if (!control.pressedByEnter && !layout_->standardLook && !layout_->flows)
        button->setAutoDefault(false);
      return button;
    }
    case TControlKind::kText: {
      // Selected and copied with the mouse or the keyboard, never typed
      // into: Tab leaves it. Lines in columns in the fixed font where the
      // description gives no font, else sentences that wrap where it says.
      auto* text = Placed<QPlainTextEdit>(parent, control);
      text->setReadOnly(true);
      text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
      text->setTabChangesFocus(true);
      if (control.fontPixels == 0 && !control.systemFont)
        text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
      text->setLineWrapMode(control.wraps ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
      return text;
    }
    case TControlKind::kTable: {
      // Read only; Tab goes on past it, the arrow keys move within it.
      auto* table = Placed<QTableWidget>(parent, control);
      table->setEditTriggers(QAbstractItemView::NoEditTriggers);
      table->verticalHeader()->hide();
      table->verticalHeader()->setDefaultSectionSize(20);
      table->setTabKeyNavigation(false);
      return table;
    }
    case TControlKind::kTextField: {
      auto* field = Placed<QPlainTextEdit>(parent, control);
      // Tab leaves it, as it leaves a field of one line.
      field->setTabChangesFocus(true);
      return field;
    }
    case TControlKind::kCheckList:
      return Placed<QListWidget>(parent, control);
    case TControlKind::kChartArea:
    case TControlKind::kProgressBar: {
      // The window draws it beneath and takes the mouse on it itself.
      auto* area = new QWidget(parent);
      area->setGeometry(Rect(control.rect));
      area->setAttribute(Qt::WA_TransparentForMouseEvents);
      SetAccessibleRole(area, control.kind == TControlKind::kChartArea ? QAccessible::Chart : QAccessible::ProgressBar);
      return area;
    }
  }
  qFatal("a control of no known kind: %s", control.name);
}

QWidget* TBuiltForm::Control(const char* name) const {
  const auto found = controls_.find(name);
  if (found == controls_.end()) qFatal("%s has no control %s", layout_->name, name);
  return found->second;
}

QButtonGroup* TBuiltForm::Group(const char* group) const {
  const auto found = groups_.find(group);
  if (found == groups_.end()) qFatal("%s has no radio group %s", layout_->name, group);
  return found->second;
}

void TBuiltForm::SetTabOrder() const {
  for (qsizetype k = 1; k < focusOrder_.size(); ++k) QWidget::setTabOrder(focusOrder_[k - 1], focusOrder_[k]);
}

void TBuiltForm::Connect(const std::map<std::string, std::function<void()>>& handlers) const {
  for (const TControlLayout& control : layout_->controls) {
    if (*control.handler == '\0' || control.kind == TControlKind::kEdit || !OnDesktop(control)) continue;
    const auto found = handlers.find(control.handler);
    if (found == handlers.end()) qFatal("%s: no handler %s for %s", layout_->name, control.handler, control.name);
    const std::function<void()> handler = found->second;
    QWidget* made = Control(control.name);
    if (auto* list = qobject_cast<QComboBox*>(made))
      QObject::connect(list, &QComboBox::activated, window_, [handler] { handler(); });
    else if (auto* radio = qobject_cast<QRadioButton*>(made))
      // Whoever checked it: the mouse, the keyboard or assistive technology,
      // whose "Toggle" checks a button without a click.
      QObject::connect(radio, &QRadioButton::toggled, window_, [handler, every = control.everyToggle](bool checked) {
        if (checked || every) handler();
      });
    else if (auto* button = qobject_cast<QAbstractButton*>(made))
      QObject::connect(button, &QAbstractButton::clicked, window_, [handler] { handler(); });
  }
}
