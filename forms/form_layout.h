// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What each window holds, once for both front ends: its caption and size,
// and every control with its kind, rectangle, caption, accessible name,
// font, radio group and handler, in keyboard order. The desktop's windows
// make their controls from it (widgets/form_builder.h); the page's markup is
// written from it when the page is built (web/page_markup.mjs, which reads
// these descriptions as JSON: forms/layout_json.h). Texts are the Dutch
// sources of the catalogue, translated where they are shown.
//
// A window's controls are listed in the order the keyboard reaches them (the
// controls that take no focus where they stand among them); a panel's
// controls follow it directly. Rectangles are in pixels at normal size,
// within the control's parent (its panel, else the window's client area).
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class TControlKind {
  kPanel,    // a panel in the panel colour holding controls; accessible as a group
  kGroup,    // controls grouped without a look of their own (radio buttons apart from others)
  kBevel,    // a sunken one-pixel frame, no background, holding controls
  kHeading,  // a panel's maroon heading
  kLine,     // the black line under a heading, or any separating line
  kLabel,    // a text: a caption, a value or a notice
  kPicture,  // a picture the window draws (an icon, a chart's area)
  kEdit,     // a one-line field
  kList,     // a drop-down list
  kRadio,    // a radio button of `group`
  kButton,   // a push button
  kText,     // a read-only text of several lines that scrolls
  kCheckList,  // a list of items each with a check box, one stop of the keyboard
  kChartArea,    // a chart the window draws beneath its controls: only its place and name, for a screen reader
  kProgressBar,  // a progress bar the window draws beneath its controls: its place, name and state
  kTable,      // a read-only table of rows under a heading row, scrolling within its place
  kTextField,    // a field of several lines to type in
};

// Which front end shows a control: both, or one of them where the other
// does the control's work otherwise (the page saves a copy of itself, the
// desktop asks for a file name first).
enum class TFrontEnds {
  kBoth,
  kDesktop,
  kPage,
};

// What a screen reader calls a control where its kind's own role is not it.
enum class TControlRole {
  kKinds,  // the kind's own
  kChart,  // a chart the window draws (the page: an image)
  kFrame,  // a named frame round figures, read as a border (the page, which
           // has no such role: a group)
};

struct TControlRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// How a label's width follows its text.
enum class TLabelWidth {
  kFixed,   // the rectangle as it stands
  kFitted,  // as wide as its text, at most the rectangle's width
  kText,    // as wide and high as its text, whatever the rectangle (the window fits it again as the text changes)
};

struct TControlLayout {
  // The control's name in the window's layout (the desktop's object name).
  const char* name = "";
  TControlKind kind = TControlKind::kLabel;
  // The panel, group or bevel it stands in; empty for the client area.
  const char* parent = "";
  TControlRect rect = {};
  // The text shown (a Dutch source of the catalogue); empty for none, and
  // for a text the window sets itself.
  const char* caption = "";
  // The name a screen reader reads; empty for the caption. `captionOf`
  // names the control a label is the caption of (read out with it).
  const char* accessibleName = "";
  const char* captionOf = "";
  // A longer description read after the name; empty for none.
  const char* description = "";
  // Arial at `fontPixels` pixels (0: the window's font), bold or not.
  int fontPixels = 0;
  bool bold = false;
  // The desktop: the system's font for dialogs instead of the window's (a
  // standard dialog's buttons). The page has no such font and keeps its own.
  bool systemFont = false;
  // White text on the window colour (else black, or as the kind has it).
  bool white = false;
  TLabelWidth width = TLabelWidth::kFixed;
  // A label whose text wraps within its rectangle; a text kept as it stands
  // (never read as markup).
  bool wraps = false;
  bool plainText = false;
  // kRadio: its group (one choice of several) and the value it stands for.
  const char* group = "";
  const char* value = "";
  // kButton: pressed by Enter where no other button has the focus.
  bool isDefault = false;
  // What the window does when the user works the control: clicks a button
  // or a radio button, chooses from a list, leaves a field. Empty for none.
  const char* handler = "";
  // The page: the element's id and any classes it adds to its kind's.
  const char* pageId = "";
  const char* pageClass = "";
  // The page: CSS of its own beyond what the description says (a font of
  // the page's, a wrapping text's spacing).
  const char* pageStyle = "";
  // The page: attributes of its own beyond those the description makes
  // (`data-field="0"`), written as they stand.
  const char* pageAttributes = "";
  // kRadio: the handler runs at every change of the button's state, checked
  // or not (a handler that looks at the state itself); else only when the
  // button becomes checked.
  bool everyToggle = false;
  // The page: the name a screen reader reads where the page's control does
  // otherwise than the desktop's (empty: accessibleName).
  const char* pageAccessibleName = "";
  // A label whose text stands against its right edge (a column of figures).
  bool rightAligned = false;
  TControlRole role = TControlRole::kKinds;
  // kButton: pressed by Enter as well while it has the focus (a dialog's
  // buttons where none is the default), else by Space only.
  bool pressedByEnter = false;
  // A label whose text stands midway between its top and its bottom.
  bool centredVertically = false;
  TFrontEnds frontEnds = TFrontEnds::kBoth;
};

struct TWindowLayout {
  // The window's name in the layout (the desktop's class, without "T").
  const char* name = "";
  // The caption bar's text and the client area's size.
  const char* caption = "";
  int width = 0;
  int height = 0;
  // The name a screen reader reads for the window; empty for the caption.
  const char* accessibleName = "";
  std::vector<TControlLayout> controls;
  // The desktop: the order it makes the controls in, every control once, a
  // holder before its controls (their stacking, and the order a screen reader
  // walks through them); empty for the order of `controls`.
  std::vector<const char*> desktopOrder = {};
  // The page: its main window, a section of the page (id PREFIX-window) whose
  // caption is the page's heading; else a window in a dialog.
  bool pageMain = false;
  // A standard dialog's look: on the desktop the system's colours and font,
  // its size the described one when it opens and the user's to change (the
  // window lays its controls out itself, where the rectangles say at that
  // size); the page gives it a standard dialog's light colours.
  bool standardLook = false;
  // Its controls flow from the top, each as tall as its text needs, the
  // buttons in a row at the right: on the desktop in the window's own layout,
  // on the page in a `.flow` area. The rectangles are not used; `width` is
  // the page's width of the window (the desktop's follows its text), and
  // `height` is 0.
  bool flows = false;
  // What a screen reader reads after the window's name (how to reach what
  // the window holds beyond its controls); empty for nothing. The page
  // writes it as a hidden paragraph (id PREFIX-hint) after the controls.
  const char* description = "";
};

// Every window described, in the order the program first shows them.
const std::vector<const TWindowLayout*>& WindowLayouts();

// The window named `name`, or nullptr.
const TWindowLayout* FindWindowLayout(std::string_view name);

// The control `name` of `window`, or nullptr.
const TControlLayout* FindControl(const TWindowLayout& window, std::string_view name);

// Whether a control of `kind` takes the keyboard's focus.
bool TakesFocus(TControlKind kind);

// Whether `control` is made by the desktop (else by the page only).
bool OnDesktop(const TControlLayout& control);

// Whether a control of `kind` holds other controls.
bool HoldsControls(TControlKind kind);

// What is wrong with `window`'s description, one line each: a name twice, a
// parent that does not hold controls or does not come before its
// controls, a panel's controls apart, a control outside its parent, a radio
// button without a group, a caption for a control that does not exist, a
// desktop order that leaves out a control, names one twice or puts it before
// its holder.
// Empty when all is well.
std::vector<std::string> LayoutFaults(const TWindowLayout& window);

// The windows' descriptions, one per file of forms/, each registered here.
const TWindowLayout& AboutFormLayout();
const TWindowLayout& MainFormLayout();
const TWindowLayout& VariableFormLayout();
const TWindowLayout& DistributionFormLayout();
const TWindowLayout& VariableChoiceDialogLayout();
const TWindowLayout& ExercisePanelLayout();
const TWindowLayout& ExerciseSaveDialogLayout();
const TWindowLayout& SimulationFormLayout();
const TWindowLayout& IntervalsFormLayout();
const TWindowLayout& StatisticsFormLayout();
const TWindowLayout& DetailsWindowLayout();
const TWindowLayout& LastSampleWindowLayout();
const TWindowLayout& SeedDialogLayout();

// Where the controls of "Details" or "Laatste steekproef" (`window`) stand
// when it is `width` x `height` (its described size, or less where it is
// cut to its room beside the simulation window) with its line above the
// text (`summary`) and its table below it shown or not: the buttons at the
// bottom right, the line on top, the table above the buttons, the text
// filling what is left between them. A window without a line or a table
// gets empty rectangles for them.
struct TAidArrangement {
  TControlRect summary;
  TControlRect text;
  TControlRect table;
  TControlRect copy;
  TControlRect close;
};
TAidArrangement ArrangeAidWindow(const TWindowLayout& window, int width, int height, bool summary, bool table);
