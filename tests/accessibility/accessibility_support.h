// Reading the windows the way a screen reader does: through the toolkit's
// accessibility interfaces only, never through the widgets' own getters.
#pragma once

#include <QAccessible>
#include <QString>
#include <QWidget>
#include <vector>

// The interface of `object`; never null for a widget.
inline QAccessibleInterface* Iface(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

inline QString Name(QObject* object) { return Iface(object)->text(QAccessible::Name); }
inline QString Description(QObject* object) {
  return Iface(object)->text(QAccessible::Description);
}
inline QAccessible::Role Role(QObject* object) { return Iface(object)->role(); }
inline bool HasFocus(QObject* object) { return Iface(object)->state().focused; }

// Every interface below `root`, found by walking the children as an
// assistive tool does. The parts of a combo box (its list, its text field)
// belong to the box and are left out.
inline void Descendants(QAccessibleInterface* root, std::vector<QAccessibleInterface*>& out) {
  if (root->role() == QAccessible::ComboBox) return;
  for (int i = 0; i < root->childCount(); ++i) {
    QAccessibleInterface* child = root->child(i);
    if (child == nullptr) continue;
    out.push_back(child);
    Descendants(child, out);
  }
}

inline std::vector<QAccessibleInterface*> Descendants(QWidget* window) {
  std::vector<QAccessibleInterface*> out;
  Descendants(Iface(window), out);
  return out;
}

// The first interface below `window` whose name is `name`, or null.
inline QAccessibleInterface* FindByName(QWidget* window, const QString& name) {
  for (QAccessibleInterface* iface : Descendants(window))
    if (iface->text(QAccessible::Name) == name) return iface;
  return nullptr;
}
