#include "widgets/accessibility.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace {

// Dynamic properties rather than subclasses, so that a window keeps the
// widget classes it was drawn with.
constexpr char kRoleProperty[] = "kavrundAccessibleRole";
constexpr char kValueProperty[] = "kavrundAccessibleValue";
constexpr char kMaximumProperty[] = "kavrundAccessibleMaximum";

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

QAccessibleInterface* RoleFactory(const QString& /*className*/, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return nullptr;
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
