// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A desktop window's controls made from its description (forms/): each
// control of its kind at its place, named, captioned, described for a screen
// reader and in keyboard order. The window then finds its controls by name,
// gives them what is its own (its edits' class, its lists' items) and hands
// the handlers the description names to Connect.
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <map>
#include <string>

#include "forms/form_layout.h"

class QButtonGroup;
class QWidget;

class TBuiltForm {
 public:
  // Makes a control of the window's own class for a control of the kind
  // (a field that reads its text on leaving); nullptr for the kind's own.
  using TMaker = std::function<QWidget*(const TControlLayout& control, QWidget* parent)>;

  // The controls of `layout` made on `window`; its title, size and
  // accessible name from the description as well. A standard dialog keeps
  // the system's look and only opens at the described size; a flowing
  // window's size and its controls' places are its own layout's.
  TBuiltForm(QWidget* window, const TWindowLayout& layout, const TMaker& maker = {});

  const TWindowLayout& Layout() const { return *layout_; }

  // The control `name`; the program stops when the description has none,
  // which the window tests show at once.
  QWidget* Control(const char* name) const;
  template <class T>
  T* Get(const char* name) const {
    return static_cast<T*>(Control(name));
  }

  // The radio buttons of `group` in their order, as one group.
  QButtonGroup* Group(const char* group) const;

  // The controls that take the focus, in keyboard order.
  const QList<QWidget*>& FocusOrder() const { return focusOrder_; }

  // Sets the keyboard order of FocusOrder() on the window.
  void SetTabOrder() const;

  // Runs handlers[control.handler] when the user works a control: clicks a
  // button or a radio button (at every toggle where the description says
  // so), chooses an item of a list (QComboBox::activated).
  // Never on changes made from code. A handler the description names and
  // `handlers` lacks stops the program; a field's leaving is the window's own.
  void Connect(const std::map<std::string, std::function<void()>>& handlers) const;

 private:
  QWidget* Make(const TControlLayout& control, QWidget* parent, const TMaker& maker);

  const TWindowLayout* layout_;
  QWidget* window_;
  std::map<std::string, QWidget*> controls_;
  std::map<std::string, QButtonGroup*> groups_;
  QList<QWidget*> focusOrder_;
};
