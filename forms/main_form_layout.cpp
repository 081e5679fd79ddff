// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window: the population's figures, the panels with every setting
// of a run, and the buttons that load a population, open the other windows
// and end the program. The keyboard takes "Stop" and "Lees populatie" first,
// then the panels in reading order with each button where its task comes.
#include "forms/form_layout.h"
#include "forms/layout_texts.h"

namespace {

using K = TControlKind;
using W = TLabelWidth;

// The parts every panel shares: its maroon heading and the line under it.
TControlLayout Heading(const char* name, const char* panel, int width, const char* caption) {
  // `width` is the most the heading may take, not what it gets: the label is fitted to its text
  // within that limit. The heading starts 10 pixels from the panel's left edge, so `width` may be
  // at most 182 in a panel of 192. It ends at 5 + 16 = 21, four pixels above the line that Line()
  // draws at 25.
  return {.name = name, .kind = K::kHeading, .parent = panel, .rect = {10, 5, width, 16}, .caption = caption,
          .fontPixels = 13, .bold = true, .width = W::kFitted};
}

// Runs from edge to edge because each panel of this window is 192 pixels wide; a panel of another
// width would need a line of its own length, since a line that is too long would stand outside its
// parent.
TControlLayout Line(const char* name, const char* panel) {
  return {.name = name, .kind = K::kLine, .parent = panel, .rect = {0, 25, 192, 1}};
}

// A caption in the panels' font, as wide as its text; `of` the field or list
// it names, if any.
TControlLayout Caption(const char* name, const char* panel, TControlRect rect, const char* caption,
                       const char* of = "") {
  // An empty `of` suits a caption over radio buttons, which carry the question in their own
  // accessible names, or the first half of a text in two lines ("PopLab7" above "PopLab8"). A name
  // given here must be that of a control in this window, though it may come later in the list. The
  // text arrives already marked for translation, because lupdate collects literals where the
  // marker stands and would find none round a parameter.
  return {.name = name, .kind = K::kLabel, .parent = panel, .rect = rect, .caption = caption, .captionOf = of,
          .fontPixels = 13, .width = W::kFitted};
}

// One of the six fields: the settings form's field `field` (its number on
// the page); its text is read when the user leaves it.
TControlLayout Field(const char* name, const char* panel, int left, int top, const char* accessibleName,
                     const char* handler, const char* pageId, const char* pageAttributes) {
  // Only the place varies, the size is the same for all six. With a width of 110 in a panel of
  // 192, `left` may be at most 82. The number of the field comes in twice, in `pageId` and in
  // `pageAttributes`, and nothing here compares the two: "field-3" goes with data-field="3", and a
  // renumbering must change both.
  return {.name = name, .kind = K::kEdit, .parent = panel, .rect = {left, top, 110, 24},
          .accessibleName = accessibleName, .fontPixels = 13, .handler = handler, .pageId = pageId,
          .pageAttributes = pageAttributes};
}

// A drop-down list of the same size and font as a field, so that the two line up within a panel.
// Its items are no part of the description. The handler runs when the user chooses from the list,
// where a field's runs when the user leaves it.
TControlLayout List(const char* name, const char* panel, int left, int top, const char* accessibleName,
                    const char* handler, const char* pageId) {
  // The height of 24 sets the closest spacing of two lists: in "DesignPanel" the first stands at
  // 30 and ends at 54, just where the second begins, which ends at 78 in a panel 80 high. Moving
  // one of them means moving the other or making the panel higher.
  return {.name = name, .kind = K::kList, .parent = panel, .rect = {left, top, 110, 24},
          .accessibleName = accessibleName, .fontPixels = 13, .handler = handler, .pageId = pageId};
}

// Buttons with the same `group` form one choice, whatever panel they stand in, so each question
// needs a group name of its own: "nonresponse" and "weighting" both offer "Ja" and "Nee" with the
// values 1 and 0, and only the group keeps them apart. An empty group is a fault of the layout.
TControlLayout Radio(const char* name, const char* parent, TControlRect rect, const char* caption,
                     const char* accessibleName, int fontPixels, const char* group, const char* value,
                     const char* handler, bool everyToggle = false) {
  // The accessible name repeats the question before the answer, as in "Voer weging uit: Ja",
  // because the caption alone would be read as a bare "Ja" that occurs twice in the window. With
  // `everyToggle` left false the handler runs only when the button becomes checked; with true it
  // also runs when the button is deselected, and so must look at the state itself.
  return {.name = name, .kind = K::kRadio, .parent = parent, .rect = rect, .caption = caption,
          .accessibleName = accessibleName, .fontPixels = fontPixels, .group = group, .value = value,
          .handler = handler, .everyToggle = everyToggle};
}

// The buttons stand in the window's own area, 25 pixels high.
TControlLayout Button(const char* name, TControlRect rect, const char* caption, const char* accessibleName,
                      int fontPixels, const char* handler, const char* pageId) {
  // No parent is set, so the rectangle counts from the corner of the client area, unlike those of
  // the controls in a panel. The caption stays short to fit the button, while the accessible name
  // may add what the button does. A `fontPixels` of 0 leaves the button in the window's font, 13
  // gives it that of the panels.
  return {.name = name, .kind = K::kButton, .rect = rect, .caption = caption, .accessibleName = accessibleName,
          .fontPixels = fontPixels, .handler = handler, .pageId = pageId};
}

// Describes the empty panel only: its heading, line and controls are entries of their own that
// name it as their parent and must follow it directly in the list. The visible title is the
// heading's, so the panel has no caption, just the name a screen reader gives to the group.
TControlLayout Panel(const char* name, TControlRect rect, const char* accessibleName) {
  // The panels stand in three columns at 24, 240 and 456, each 192 wide with 24 between them: 24 +
  // 192 + 24 = 240, and 240 + 192 + 24 = 456. A wider panel would run into the next column.
  return {.name = name, .kind = K::kPanel, .rect = rect, .accessibleName = accessibleName};
}

// Builds the list in the order of the keyboard, which is not the order on the screen: "NrpList"
// stands above "EditNrpLow" but is reached after it. Moving an entry changes the path of the Tab
// key. The entries hold plain pointers to their texts, so these must be literals or live as long
// as the layout; a pointer into a temporary string would dangle.
std::vector<TControlLayout> Controls() {
  // Rectangles count from the direct parent, so places add up through the holders. "EstButton" at
  // (2, 5) in "Panel6" at (10, 85) in "Panel5" at (456, 24) appears at 456 + 10 + 2 = 468 and 24 +
  // 85 + 5 = 114 in the window. Each control must also fit its holder: "IntButton" ends at 92 + 76
  // = 168 within the 174 of "Panel6".
  std::vector<TControlLayout> c = {
      Button("ExitButton", {535, 455, 115, 25}, QT_TRANSLATE_NOOP("Texts", "Stop"),
             QT_TRANSLATE_NOOP("Texts", "Stop: het programma beëindigen"), 13, "ExitButtonClick", "exit-button"),
      Button("PopulationButton", {535, 366, 116, 25}, QT_TRANSLATE_NOOP("Texts", "Lees populatie"),
             QT_TRANSLATE_NOOP("Texts", "Lees populatie: een populatiebestand openen"), 13, "PopulationButtonClick",
             "population-button"),

      Panel("Panel1", {24, 24, 192, 120}, QT_TRANSLATE_NOOP("Texts", "Paneel Populatie")),
      Heading("Label1", "Panel1", 61, QT_TRANSLATE_NOOP("Texts", "Populatie")),
      Line("Shape1", "Panel1"),
      // The title comes from the file: shown as it stands, never read as markup.
      {.name = "PopLab1", .kind = K::kLabel, .parent = "Panel1", .rect = {10, 31, 170, 35}, .fontPixels = 13,
       .wraps = true, .plainText = true, .pageId = "pop-title", .pageAttributes = "role=\"note\""},
      Caption("Label2", "Panel1", {10, 72, 106, 16}, QT_TRANSLATE_NOOP("Texts", "Aantal variabelen: "), "PopLab2"),
      // The figures as wide as they are, set when a population is loaded.
      {.name = "PopLab2", .kind = K::kLabel, .parent = "Panel1", .rect = {132, 72, 7, 16}, .fontPixels = 13,
       .width = W::kFitted, .pageId = "pop-variables", .pageAttributes = "role=\"note\""},
      Caption("Label3", "Panel1", {10, 90, 98, 16}, QT_TRANSLATE_NOOP("Texts", "Aantal personen:"), "PopLab3"),
      {.name = "PopLab3", .kind = K::kLabel, .parent = "Panel1", .rect = {132, 90, 7, 16}, .fontPixels = 13,
       .width = W::kFitted, .pageId = "pop-persons", .pageAttributes = "role=\"note\""},

      Panel("Panel2", {24, 168, 192, 144}, QT_TRANSLATE_NOOP("Texts", "Paneel Steekproef")),
      Heading("Label4", "Panel2", 69, QT_TRANSLATE_NOOP("Texts", "Steekproef")),
      Line("Shape2", "Panel2"),
      Caption("PopLab6", "Panel2", {10, 31, 119, 16}, QT_TRANSLATE_NOOP("Texts", "Omvang steekproef:"),
              "EditSampleSize"),
      Field("EditSampleSize", "Panel2", 64, 52, QT_TRANSLATE_NOOP("Texts", "Omvang steekproef"),
            "EditSampleSizeExit", "field-0", "data-field=\"0\""),
      Caption("Label5", "Panel2", {10, 84, 80, 16}, QT_TRANSLATE_NOOP("Texts", "Doelvariabele:"), "VarList"),
      List("VarList", "Panel2", 64, 105, QT_TRANSLATE_NOOP("Texts", "Doelvariabele"), "VarListChange", "var-list"),

      Button("VariableButton", {535, 396, 116, 25}, QT_TRANSLATE_NOOP("Texts", "Toon variabele"),
             QT_TRANSLATE_NOOP("Texts", "Toon variabele: de verdeling van een variabele bekijken"), 13,
             "VariableButtonClick", "variable-button"),

      // In the free area under "Steekproef", above "Over Kavrund"; the lists'
      // items come from the settings form.
      Panel("DesignPanel", {24, 336, 192, 80}, QT_TRANSLATE_NOOP("Texts", "Paneel Ontwerp en schatter")),
      Heading("DesignHeading", "DesignPanel", 130, QT_TRANSLATE_NOOP("Texts", "Ontwerp en schatter")),
      Line("DesignLine", "DesignPanel"),
      Caption("DesignLabel", "DesignPanel", {10, 33, 58, 16}, QT_TRANSLATE_NOOP("Texts", "Ontwerp:"), "DesignList"),
      List("DesignList", "DesignPanel", 76, 30, QT_TRANSLATE_NOOP("Texts", "Ontwerp"), "DesignListChange",
           "design-list"),
      Caption("EstimatorLabel", "DesignPanel", {10, 57, 58, 16}, QT_TRANSLATE_NOOP("Texts", "Schatter:"),
              "EstimatorList"),
      List("EstimatorList", "DesignPanel", 76, 54, QT_TRANSLATE_NOOP("Texts", "Schatter"), "EstimatorListChange",
           "estimator-list"),

      // The response rates' fields before the list and the radio buttons, as
      // the keyboard has always reached them.
      Panel("Panel3", {240, 24, 192, 288}, QT_TRANSLATE_NOOP("Texts", "Paneel Non-respons")),
      Heading("Label6", "Panel3", 78, QT_TRANSLATE_NOOP("Texts", "Non-respons")),
      Line("Shape3", "Panel3"),
      Caption("Label7", "Panel3", {10, 30, 132, 16}, QT_TRANSLATE_NOOP("Texts", "Genereer non-respons:")),
      Caption("Label8", "Panel3", {10, 84, 131, 16}, QT_TRANSLATE_NOOP("Texts", "Non-respons variabele:"), "NrpList"),
      Caption("PopLab7", "Panel3", {10, 144, 142, 16}, QT_TRANSLATE_NOOP("Texts", "Responspercentage voor")),
      Caption("PopLab8", "Panel3", {10, 157, 91, 16}, QT_TRANSLATE_NOOP("Texts", "laagste waarde:"), "EditNrpLow"),
      Field("EditNrpLow", "Panel3", 66, 180, QT_TRANSLATE_NOOP("Texts", "Responspercentage voor laagste waarde"),
            "EditNrpLowExit", "field-1", "data-field=\"1\""),
      List("NrpList", "Panel3", 66, 108, QT_TRANSLATE_NOOP("Texts", "Non-respons variabele"), "NrpListChange",
           "nrp-list"),
      Caption("PopLab9", "Panel3", {10, 216, 142, 16}, QT_TRANSLATE_NOOP("Texts", "Responspercentage voor")),
      Caption("PopLab10", "Panel3", {10, 229, 95, 16}, QT_TRANSLATE_NOOP("Texts", "hoogste waarde:"), "EditNrpUpp"),
      Field("EditNrpUpp", "Panel3", 66, 252, QT_TRANSLATE_NOOP("Texts", "Responspercentage voor hoogste waarde"),
            "EditNrpUppExit", "field-2", "data-field=\"2\""),
      Radio("YesButton", "Panel3", {66, 54, 33, 20}, QT_TRANSLATE_NOOP("Texts", "Ja"),
            QT_TRANSLATE_NOOP("Texts", "Genereer non-respons: Ja"), 13, "nonresponse", "1", "YesButtonClick"),
      Radio("NoButton", "Panel3", {138, 54, 43, 20}, QT_TRANSLATE_NOOP("Texts", "Nee"),
            QT_TRANSLATE_NOOP("Texts", "Genereer non-respons: Nee"), 13, "nonresponse", "0", "NoButtonClick"),

      Panel("Panel4", {240, 336, 192, 144}, QT_TRANSLATE_NOOP("Texts", "Paneel Wegen")),
      Heading("Label9", "Panel4", 45, QT_TRANSLATE_NOOP("Texts", "Wegen")),
      Line("Shape5", "Panel4"),
      Caption("Label10", "Panel4", {10, 36, 92, 16}, QT_TRANSLATE_NOOP("Texts", "Voer weging uit:")),
      Caption("Label11", "Panel4", {10, 84, 84, 16}, QT_TRANSLATE_NOOP("Texts", "Weegvariabele"), "AuxList"),
      List("AuxList", "Panel4", 66, 108, QT_TRANSLATE_NOOP("Texts", "Weegvariabele"), "AuxListChange", "aux-list"),
      Radio("YesButton2", "Panel4", {66, 54, 33, 20}, QT_TRANSLATE_NOOP("Texts", "Ja"),
            QT_TRANSLATE_NOOP("Texts", "Voer weging uit: Ja"), 13, "weighting", "1", "YesButton2Click"),
      Radio("NoButton2", "Panel4", {138, 54, 43, 20}, QT_TRANSLATE_NOOP("Texts", "Nee"),
            QT_TRANSLATE_NOOP("Texts", "Voer weging uit: Nee"), 13, "weighting", "0", "NoButton2Click"),

      Panel("Panel5", {456, 24, 192, 288}, QT_TRANSLATE_NOOP("Texts", "Paneel Simulatie")),
      Heading("Label12", "Panel5", 61, QT_TRANSLATE_NOOP("Texts", "Simulatie")),
      Line("Shape4", "Panel5"),
      Caption("Label13", "Panel5", {10, 31, 104, 16}, QT_TRANSLATE_NOOP("Texts", "Aantal simulaties:"), "EditSim"),
      Field("EditSim", "Panel5", 66, 54, QT_TRANSLATE_NOOP("Texts", "Aantal simulaties"), "EditSimExit", "field-3",
            "data-field=\"3\""),
      Caption("PopLab11", "Panel5", {12, 120, 141, 16}, QT_TRANSLATE_NOOP("Texts", "Ondergrens van de X-as:"),
              "EditLowBound"),
      Field("EditLowBound", "Panel5", 68, 144, QT_TRANSLATE_NOOP("Texts", "Ondergrens van de X-as"),
            "EditLowBoundExit", "field-4", "data-field=\"4\""),
      Caption("PopLab13", "Panel5", {12, 180, 141, 16}, QT_TRANSLATE_NOOP("Texts", "Bovengrens van de X-as:"),
              "EditUppBound"),
      Field("EditUppBound", "Panel5", 68, 204, QT_TRANSLATE_NOOP("Texts", "Bovengrens van de X-as"),
            "EditUppBoundExit", "field-5", "data-field=\"5\""),
      Caption("PopLab14", "Panel5", {10, 240, 157, 16}, QT_TRANSLATE_NOOP("Texts", "Verticale compressiefactor:")),
      // 4 and 8 follow the button's state, checked or not: a toolkit reports
      // the old button's deselection and the new one's selection in an order
      // of its own, and only the selected button stores its factor.
      Radio("C1Button", "Panel5", {16, 258, 27, 19}, "1", QT_TRANSLATE_NOOP("Texts", "Verticale compressiefactor: 1"),
            0, "compression", "1", "C1ButtonClick"),
      Radio("C2Button", "Panel5", {60, 258, 27, 19}, "2", QT_TRANSLATE_NOOP("Texts", "Verticale compressiefactor: 2"),
            0, "compression", "2", "C2ButtonClick"),
      Radio("C4Button", "Panel5", {100, 258, 27, 19}, "4", QT_TRANSLATE_NOOP("Texts", "Verticale compressiefactor: 4"),
            0, "compression", "4", "C4ButtonChange", true),
      Radio("C8Button", "Panel5", {145, 258, 27, 19}, "8", QT_TRANSLATE_NOOP("Texts", "Verticale compressiefactor: 8"),
            0, "compression", "8", "C8ButtonChange", true),
      // Only groups the two mode buttons apart from the compression buttons.
      {.name = "Panel6", .kind = K::kGroup, .parent = "Panel5", .rect = {10, 85, 174, 25},
       .accessibleName = QT_TRANSLATE_NOOP("Texts", "Soort simulatie")},
      Radio("EstButton", "Panel6", {2, 5, 85, 19}, QT_TRANSLATE_NOOP("Texts", "Schattingen"),
            QT_TRANSLATE_NOOP("Texts", "Soort simulatie: Schattingen"), 0, "mode", "0", "EstButtonClick"),
      Radio("IntButton", "Panel6", {92, 5, 76, 19}, QT_TRANSLATE_NOOP("Texts", "Intervallen"),
            QT_TRANSLATE_NOOP("Texts", "Soort simulatie: Intervallen"), 0, "mode", "1", "IntButtonClick"),

      Button("SimulationButton", {535, 426, 115, 25}, QT_TRANSLATE_NOOP("Texts", "Start simulatie"),
             QT_TRANSLATE_NOOP("Texts", "Start simulatie met de huidige instellingen"), 0, "SimulationButtonClick",
             "start-button"),
      Button("AboutButton", {24, 426, 116, 25}, QT_TRANSLATE_NOOP("Texts", "Over Kavrund"),
             QT_TRANSLATE_NOOP("Texts", "Over Kavrund: versie van het programma tonen"), 0, "AboutButtonClick",
             "about-button"),
      Button("ManualButton", {24, 455, 116, 25}, QT_TRANSLATE_NOOP("Texts", "Handleiding"),
             QT_TRANSLATE_NOOP("Texts", "Handleiding openen"), 0, "ManualButtonClick", "manual-button"),
  };
  // The page cannot end the program: its "Stop" starts it afresh.
  c[0].pageAccessibleName = QT_TRANSLATE_NOOP("Texts", "Stop: opnieuw beginnen, als na het openen van de pagina");
  // The change just above goes by place, not by name: it relies on "ExitButton" being the first
  // entry. Were another control put before it, that one would get the page's text for "Stop". Only
  // the page's name is set, so the desktop goes on reading the button's `accessibleName`.
  return c;
}

}  // namespace

// Gives the one description of the main window that both front ends work from. A control added to
// Controls() must also be named in `desktopOrder`, once and after its holder, or LayoutFaults()
// reports it and the dump for the page's build ends with exit code 1.
const TWindowLayout& MainFormLayout() {
  // Built at the first call and kept until the program ends; the language makes sure this happens
  // once, even with several threads. The client area leaves 24 pixels below the lowest controls,
  // which end at 455 + 25 = 480 of 504. The caption starts with a space, and the accessible name
  // is given apart from it, so a screen reader does not depend on the caption's form.
  static const TWindowLayout layout{
      .name = "MainForm",
      .caption = QT_TRANSLATE_NOOP("Texts", " Kavrund: Simulatie van peilingen (polls)"),
      .width = 669,
      .height = 504,
      .accessibleName = QT_TRANSLATE_NOOP("Texts", "Kavrund: Simulatie van peilingen"),
      .controls = Controls(),
      // Panel by panel, then the buttons, as the window has always made them.
      .desktopOrder = {"Panel1", "Label1", "Shape1", "PopLab1", "Label2", "PopLab2", "Label3", "PopLab3",
                       "Panel2", "Label4", "Shape2", "PopLab6", "EditSampleSize", "Label5", "VarList",
                       "Panel3", "Label6", "Shape3", "Label7", "YesButton", "NoButton", "Label8", "NrpList",
                       "PopLab7", "PopLab8", "EditNrpLow", "PopLab9", "PopLab10", "EditNrpUpp",
                       "Panel4", "Label9", "Shape5", "Label10", "YesButton2", "NoButton2", "Label11", "AuxList",
                       "Panel5", "Label12", "Shape4", "Label13", "EditSim", "Panel6", "EstButton", "IntButton",
                       "PopLab11", "EditLowBound", "PopLab13", "EditUppBound", "PopLab14", "C1Button",
                       "C2Button", "C4Button", "C8Button",
                       "DesignPanel", "DesignHeading", "DesignLine", "DesignLabel", "DesignList",
                       "EstimatorLabel", "EstimatorList",
                       "PopulationButton", "VariableButton", "SimulationButton", "ExitButton", "AboutButton",
                       "ManualButton"},
      .pageMain = true,
  };
  // Returned by reference to the constant static, so a caller may keep pointers to the layout or
  // to its controls: the vectors are not changed after they are built, and their elements stay
  // where they are.
  return layout;
}
