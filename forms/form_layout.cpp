// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/form_layout.h"

#include <set>

// Gathers the windows' layouts into one list, finds windows and controls in them by name, and
// checks a layout for mistakes. The layouts are function-local statics, so the pointers handed out
// here stay good while the program runs, and callers share them rather than copy them.
// LayoutFaults relies on FindControl and HoldsControls to resolve the names by which controls
// refer to each other, and it reports what it finds as text instead of stopping at the first
// fault.
const std::vector<const TWindowLayout*>& WindowLayouts() {
  static const std::vector<const TWindowLayout*> windows = {
      &MainFormLayout(),
      &AboutFormLayout(),
      &VariableFormLayout(),
      &DistributionFormLayout(),
      &VariableChoiceDialogLayout(),
      &ExercisePanelLayout(),
      &ExerciseSaveDialogLayout(),
      &SimulationFormLayout(),
      &IntervalsFormLayout(),
      &StatisticsFormLayout(),
      &DetailsWindowLayout(),
      &LastSampleWindowLayout(),
      &SeedDialogLayout(),
  };
  return windows;
}

const TWindowLayout* FindWindowLayout(std::string_view name) {
  for (const TWindowLayout* window : WindowLayouts())
    if (name == window->name) return window;
  return nullptr;
}

// Compares the text of the names, not their pointers; the first match wins. The result points into
// the window's own list, so it lives no longer than that. Null is an ordinary answer:
// ArrangeAidWindow asks every window for "Summary" and "Table", which "DetailsWindow" lacks.
const TControlLayout* FindControl(const TWindowLayout& window, std::string_view name) {
  for (const TControlLayout& control : window.controls)
    if (name == control.name) return &control;
  return nullptr;
}

// A kind not listed here takes no focus, so a new kind that the keyboard must reach has to be
// added.
bool TakesFocus(TControlKind kind) {
  switch (kind) {
    case TControlKind::kEdit:
    case TControlKind::kList:
    case TControlKind::kRadio:
    case TControlKind::kButton:
    case TControlKind::kText:
    case TControlKind::kCheckList:
    case TControlKind::kTable:
    case TControlKind::kTextField:
      return true;
    default:
      return false;
  }
}

bool OnDesktop(const TControlLayout& control) { return control.frontEnds != TFrontEnds::kPage; }

bool HoldsControls(TControlKind kind) {
  return kind == TControlKind::kPanel || kind == TControlKind::kGroup || kind == TControlKind::kBevel;
}

// Walks the controls in their order, keeping a stack of open holders, because a holder's controls
// must follow it without a break. An empty result means that no fault was found. The sets hold
// views of the layout's own names, which outlive the call.
std::vector<std::string> LayoutFaults(const TWindowLayout& window) {
  std::vector<std::string> faults;
  const std::string where = std::string(window.name) + ": ";
  std::set<std::string_view> seen;
  std::set<std::string_view> closed;  // holders whose run of controls has ended
  // The holders the current control stands in, innermost last.
  std::vector<const TControlLayout*> open;
  for (const TControlLayout& control : window.controls) {
    const std::string_view name = control.name;
    if (name.empty()) faults.push_back(where + "a control without a name");
    if (!seen.insert(name).second) faults.push_back(where + std::string(name) + " twice");
    const std::string_view parent = control.parent;
    // A control in another holder, or in the window itself, ends the run of the innermost ones. In
    // "AboutForm", "Panel2" has no parent, so it closes "Panel1" after "Label1".
    while (!open.empty() && parent != open.back()->name) {
      closed.insert(open.back()->name);
      open.pop_back();
    }
    int parentWidth = window.width;
    int parentHeight = window.height;
    bool placed = true;
    if (!parent.empty()) {
      const TControlLayout* holder = FindControl(window, parent);
      placed = holder != nullptr && HoldsControls(holder->kind);
      if (!placed)
        faults.push_back(where + std::string(name) + " stands in " + std::string(parent) +
                         ", which holds no controls");
      else if (open.empty() || closed.count(parent) != 0)
        faults.push_back(where + std::string(name) + " stands apart from the other controls of " +
                         std::string(parent));
      if (placed) {
        parentWidth = holder->rect.width;
        parentHeight = holder->rect.height;
      }
    }
    // A rectangle counts from its holder's corner, and may touch the edge: "Shape2" is 0 + 222
    // wide in a "Panel2" of 222. The all-zero rectangles of "ExercisePanel" pass even at its
    // height of 0.
    const TControlRect& r = control.rect;
    if (!placed) {
      // Where it stands is unknown; its place is not checked.
    } else if (r.left < 0 || r.top < 0 || r.width < 0 || r.height < 0 || r.left + r.width > parentWidth ||
        r.top + r.height > parentHeight)
      faults.push_back(where + std::string(name) + " reaches outside " +
                       (parent.empty() ? std::string("the window") : std::string(parent)));
    if (control.kind == TControlKind::kRadio && std::string_view(control.group).empty())
      faults.push_back(where + std::string(name) + " is a radio button of no group");
    if (HoldsControls(control.kind)) {
      if (closed.count(name) != 0 || seen.count(name) > 1) continue;
      open.push_back(&control);
    }
  }
  for (const TControlLayout& control : window.controls) {
    // Searched in the whole window, as a caption may precede its field.
    const std::string_view target = control.captionOf;
    if (!target.empty() && FindControl(window, target) == nullptr)
      faults.push_back(where + std::string(control.name) + " is the caption of " + std::string(target) +
                       ", which does not exist");
  }
  // An empty order skips these checks; one that is given must name each control once, with a
  // holder before what stands in it.
  if (!window.desktopOrder.empty()) {
    std::set<std::string_view> made;
    for (const char* name : window.desktopOrder) {
      const TControlLayout* control = FindControl(window, name);
      if (control == nullptr) {
        faults.push_back(where + "the desktop makes " + name + ", which does not exist");
        continue;
      }
      if (!made.insert(name).second) faults.push_back(where + "the desktop makes " + name + " twice");
      if (*control->parent != '\0' && made.count(control->parent) == 0)
        faults.push_back(where + "the desktop makes " + name + " before " + control->parent);
    }
    for (const TControlLayout& control : window.controls)
      if (made.count(control.name) == 0) faults.push_back(where + "the desktop never makes " + control.name);
  }
  return faults;
}
