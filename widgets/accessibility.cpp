// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/accessibility.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>

namespace {

// Dynamic properties rather than subclasses, so that a window keeps the
// widget classes it was drawn with.
constexpr char kRoleProperty[] = "kavrundAccessibleRole";
constexpr char kValueProperty[] = "kavrundAccessibleValue";
constexpr char kMaximumProperty[] = "kavrundAccessibleMaximum";
constexpr char kListProperty[] = "kavrundNamedList";

// A painted progress bar: its role, and the value a screen reader reads as
// a percentage.
class TProgressInterface : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit TProgressInterface(QWidget* widget) : QAccessibleWidget(widget, QAccessible::ProgressBar) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QVariant currentValue() const override { return widget()->property(kValueProperty).toInt(); }
  void setCurrentValue(const QVariant&) override {}  // the run sets it, not the user
  QVariant maximumValue() const override { return widget()->property(kMaximumProperty).toInt(); }
  QVariant minimumValue() const override { return 0; }
  QVariant minimumStepSize() const override { return 1; }
};

// A list with a name of its own: what the toolkit's combo box offers (its
// drop-down list and, while editable, its text field as parts; opening the
// list as its action), with the list's name as name and its choice as value.
class TNamedListInterface : public QAccessibleWidget {
 public:
  explicit TNamedListInterface(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

  QComboBox* List() const { return static_cast<QComboBox*>(object()); }

  int childCount() const override { return List()->isEditable() ? 2 : 1; }
  QAccessibleInterface* child(int index) const override {
    if (index == 0) return QAccessible::queryAccessibleInterface(List()->view());
    if (index == 1 && List()->isEditable()) return QAccessible::queryAccessibleInterface(List()->lineEdit());
    return nullptr;
  }
  int indexOfChild(const QAccessibleInterface* part) const override {
    if (part == nullptr) return -1;
    if (part->object() == List()->view()) return 0;
    if (List()->isEditable() && part->object() == List()->lineEdit()) return 1;
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    if (List()->isEditable() && List()->lineEdit()->rect().contains(List()->lineEdit()->mapFromGlobal(QPoint(x, y))))
      return child(1);
    return nullptr;
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return List()->isEditable() ? List()->lineEdit()->text() : List()->currentText();
    if (kind == QAccessible::Accelerator) return QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
    return QAccessibleWidget::text(kind);
  }

  QStringList actionNames() const override {
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action != showMenuAction() && action != pressAction()) {
      QAccessibleWidget::doAction(action);
      return;
    }
    if (List()->view()->isVisible())
      List()->hidePopup();
    else
      List()->showPopup();
  }
};

QAccessibleInterface* RoleFactory(const QString& /*className*/, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return nullptr;
  if (auto* list = qobject_cast<QComboBox*>(widget); list != nullptr && list->property(kListProperty).toBool())
    return new TNamedListInterface(list);
  const QVariant role = widget->property(kRoleProperty);
  if (!role.isValid()) return nullptr;
  if (role.toInt() == QAccessible::ProgressBar) return new TProgressInterface(widget);
  return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
}

void InstallRoleFactory() {
  static const bool installed = [] {
    QAccessible::installFactory(RoleFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace

void SetAccessibleRole(QWidget* widget, QAccessible::Role role) {
  InstallRoleFactory();
  widget->setProperty(kRoleProperty, static_cast<int>(role));
  // The toolkit keeps one interface per widget once asked for it; an
  // interface made before the role was known would hide the role for good.
  QAccessibleInterface* known = QAccessible::queryAccessibleInterface(widget);
  if (known != nullptr && known->role() != role)
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
}

void SetAccessibleProgress(QWidget* widget, int value, int maximum) {
  if (widget->property(kValueProperty) == QVariant(value) &&
      widget->property(kMaximumProperty) == QVariant(maximum))
    return;
  widget->setProperty(kValueProperty, value);
  widget->setProperty(kMaximumProperty, maximum);
  QAccessibleValueChangeEvent event(widget, value);
  QAccessible::updateAccessibility(&event);
}

void KeepListName(QComboBox* list) {
  InstallRoleFactory();
  list->setProperty(kListProperty, true);
  QAccessibleInterface* known = QAccessible::queryAccessibleInterface(list);
  if (known != nullptr && dynamic_cast<TNamedListInterface*>(known) == nullptr)
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
}
