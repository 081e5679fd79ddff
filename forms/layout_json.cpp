// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/layout_json.h"

#include <cstdio>

namespace {

// Appends `text` to `out` as one JSON string, its quotes included. Only the quote, the backslash
// and the bytes below 0x20 are escaped; everything else passes as it stands, so UTF-8 texts stay
// UTF-8. An empty text gives two quotes.
void Quoted(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    // Where char is signed, the first byte of "ë" (0xC3) is negative and would pass the test for
    // control characters below; as an unsigned byte it is 195 and is copied unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
}

// Writes one JSON object by its own lifetime: the constructor opens the brace, the destructor
// closes it. What belongs inside must therefore be appended while it lives, and a copy, which
// would close the brace twice, is ruled out. It keeps a reference to the string, which must
// outlive it.
class TObject {
 public:
  explicit TObject(std::string& out) : out_(out) { out_ += '{'; }
  ~TObject() { out_ += '}'; }
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  void Text(const char* key, std::string_view value) {
    Key(key);
    Quoted(out_, value);
  }
  void Number(const char* key, int value) {
    Key(key);
    out_ += std::to_string(value);
  }
  void Flag(const char* key, bool value) {
    Key(key);
    out_ += value ? "true" : "false";
  }
  // Puts the comma before each key but the first, so no member needs to know whether another
  // follows. Called directly for an array; the caller must then append the value to the same
  // string before the next key.
  void Key(const char* key) {
    if (!first_) out_ += ',';
    first_ = false;
    Quoted(out_, key);
    out_ += ':';
  }

 private:
  std::string& out_;
  bool first_ = true;
};

// Each key is written even where its value is empty or the default, so a reader finds the same
// keys for every control. `takesFocus` is no field of the control but follows from its kind.
void Control(std::string& out, const TControlLayout& control) {
  TObject object(out);
  object.Text("name", control.name);
  object.Text("kind", ControlKindName(control.kind));
  object.Text("parent", control.parent);
  object.Key("rect");
  // Left, top, width, height, in that order: the heading "Label1" of the main window gives
  // [10,5,61,16].
  out += '[' + std::to_string(control.rect.left) + ',' + std::to_string(control.rect.top) + ',' +
         std::to_string(control.rect.width) + ',' + std::to_string(control.rect.height) + ']';
  object.Text("caption", control.caption);
  object.Text("accessibleName", control.accessibleName);
  object.Text("captionOf", control.captionOf);
  object.Text("description", control.description);
  object.Number("fontPixels", control.fontPixels);
  object.Flag("bold", control.bold);
  object.Flag("white", control.white);
  // How the label's width follows its text; its width in pixels is the third number of `rect`.
  object.Text("width", control.width == TLabelWidth::kFitted ? "fitted"
                       : control.width == TLabelWidth::kText ? "text"
                                                             : "fixed");
  object.Flag("wraps", control.wraps);
  object.Flag("plainText", control.plainText);
  object.Text("group", control.group);
  object.Text("value", control.value);
  object.Flag("isDefault", control.isDefault);
  object.Flag("takesFocus", TakesFocus(control.kind));
  object.Text("handler", control.handler);
  object.Text("pageId", control.pageId);
  object.Text("pageClass", control.pageClass);
  object.Text("pageStyle", control.pageStyle);
  object.Text("pageAttributes", control.pageAttributes);
  object.Flag("everyToggle", control.everyToggle);
  object.Flag("centredVertically", control.centredVertically);
  object.Text("pageAccessibleName", control.pageAccessibleName);
  object.Flag("rightAligned", control.rightAligned);
  object.Text("role", control.role == TControlRole::kChart   ? "chart"
                      : control.role == TControlRole::kFrame ? "frame"
                                                             : "");
  object.Flag("pressedByEnter", control.pressedByEnter);
  object.Text("frontEnds", control.frontEnds == TFrontEnds::kDesktop ? "desktop"
                           : control.frontEnds == TFrontEnds::kPage  ? "page"
                                                                     : "both");
}

}  // namespace

// These names are what the page's build reads, so a changed name must change there too. A new kind
// needs its case here, else it is written as "?".
const char* ControlKindName(TControlKind kind) {
  switch (kind) {
    case TControlKind::kPanel: return "panel";
    case TControlKind::kGroup: return "group";
    case TControlKind::kBevel: return "bevel";
    case TControlKind::kHeading: return "heading";
    case TControlKind::kLine: return "line";
    case TControlKind::kLabel: return "label";
    case TControlKind::kPicture: return "picture";
    case TControlKind::kEdit: return "edit";
    case TControlKind::kList: return "list";
    case TControlKind::kRadio: return "radio";
    case TControlKind::kButton: return "button";
    case TControlKind::kText: return "text";
    case TControlKind::kCheckList: return "checklist";
    case TControlKind::kChartArea: return "chartArea";
    case TControlKind::kProgressBar: return "progressBar";
    case TControlKind::kTable: return "table";
    case TControlKind::kTextField: return "textField";
  }
  return "?";
}

std::string WindowLayoutsJson() {
  std::string out = "[";
  bool first = true;
  for (const TWindowLayout* window : WindowLayouts()) {
    if (!first) out += ",\n";
    first = false;
    // Made anew for each window, so its closing brace falls at the end of the loop's body: after
    // the bracket of `controls` and before the comma of the next window.
    TObject object(out);
    object.Text("name", window->name);
    object.Text("caption", window->caption);
    object.Number("width", window->width);
    object.Number("height", window->height);
    object.Text("accessibleName", window->accessibleName);
    object.Flag("pageMain", window->pageMain);
    object.Flag("standardLook", window->standardLook);
    object.Flag("flows", window->flows);
    object.Key("controls");
    out += '[';
    for (size_t k = 0; k < window->controls.size(); ++k) {
      if (k > 0) out += ",\n";
      Control(out, window->controls[k]);
    }
    out += ']';
  }
  out += "]\n";
  return out;
}
