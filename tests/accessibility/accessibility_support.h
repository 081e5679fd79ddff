// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading the windows the way a screen reader does: through the toolkit's
// accessibility interfaces only, never through the widgets' own getters.
#pragma once

#include <QAccessible>
#include <QString>
#include <QWidget>
#include <ostream>
#include <utility>
#include <vector>

// The event recorder switches the platform's accessibility on, which only
// Qt's private headers reach; without them it reports itself unavailable.
#if __has_include(<qpa/qplatformaccessibility.h>)
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#define KAVRUND_HAVE_QPA_ACCESSIBILITY 1
#endif

// Readable texts in test failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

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

// Records the accessibility events the windows send while it lives, as the
// desktop bridge would receive them.
class TEventRecorder {
 public:
  TEventRecorder() {
#ifdef KAVRUND_HAVE_QPA_ACCESSIBILITY
    platform_ = QGuiApplicationPrivate::platformIntegration()->accessibility();
    if (platform_ == nullptr) return;
    Events().clear();
    wasActive_ = QAccessible::isActive();
    previous_ = QAccessible::installUpdateHandler(&TEventRecorder::Record);
    platform_->setActive(true);
#endif
  }
  ~TEventRecorder() {
#ifdef KAVRUND_HAVE_QPA_ACCESSIBILITY
    if (platform_ == nullptr) return;
    platform_->setActive(wasActive_);
    QAccessible::installUpdateHandler(previous_);
#endif
  }
  bool Available() const { return platform_ != nullptr; }
  // How many events of `type` were sent for `object`.
  static int Count(QObject* object, QAccessible::Event type) {
    int count = 0;
    for (const auto& [source, kind] : Events())
      if (source == object && kind == type) ++count;
    return count;
  }
  static void Clear() { Events().clear(); }
  // Every event in the order sent.
  static std::vector<std::pair<QObject*, QAccessible::Event>>& Events() {
    static std::vector<std::pair<QObject*, QAccessible::Event>> events;
    return events;
  }

 private:
  static void Record(QAccessibleEvent* event) { Events().emplace_back(event->object(), event->type()); }

#ifdef KAVRUND_HAVE_QPA_ACCESSIBILITY
  QPlatformAccessibility* platform_ = nullptr;
#else
  void* platform_ = nullptr;
#endif
  QAccessible::UpdateHandler previous_ = nullptr;
  bool wasActive_ = false;
};
