#include "widgets/accessibility.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace {

// The dynamic property that carries the role; a property rather than a
// subclass, so that a window keeps the widget classes it was drawn with.
constexpr char kRoleProperty[] = "kavrundAccessibleRole";

QAccessibleInterface* RoleFactory(const QString& /*className*/, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return nullptr;
  const QVariant role = widget->property(kRoleProperty);
  if (!role.isValid()) return nullptr;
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
