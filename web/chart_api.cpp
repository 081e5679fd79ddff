// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "web/chart_api.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "chart/canvas.h"
#include "chart/chart_area.h"
#include "chart/chart_font.h"
#include "chart/chart_frame.h"
#include "chart/colours.h"
#include "chart/display_list.h"
#include "chart/distribution_chart.h"
#include "chart/program_picture.h"
#include "chart/teaching_aids.h"
#include "core/core_state.h"
#include "core/estimates_table.h"
#include "core/number_text.h"
#include "core/population_figures.h"
#include "core/sampler.h"
#include "core/save_names.h"
#include "core/target_text.h"
#include "core/teaching_figures.h"
#include "core/text_bytes.h"
#include "core/texts.h"
#include "session/aid_menu.h"
#include "session/run_session.h"
#include "session/statistics_rows.h"

namespace {

// The chart image of a simulation window, in logical pixels.
constexpr int kImageWidth = 550, kImageHeight = 393;

// The simulation windows' runs, drawn as the windows draw them (session/),
// each drawing kept in a display list.
struct TChartRun {
  // The list and the canvas form a pair: the canvas holds a raw pointer into the list, so whoever
  // replaces or drops one must do the same with the other.
  TChartFontTable measure;
  std::unique_ptr<TDisplayList> list;
  std::unique_ptr<TChartCanvas> canvas;
  // Both sessions live side by side, so a switch of the interval setting reaches the other
  // window's run without losing this one.
  TEstimatesSession estimates;
  TIntervalsSession intervals;
  // Kept apart from gExtra, so that asking for a description or a table leaves the pointer from
  // kv_chart_list() usable.
  std::string text;
};
TChartRun gChart;

// The window of the settings in force.
TRunSession& Session() {
  // The cast gives both branches the common base type, which the conditional needs. The choice is
  // made afresh at each call, so a change of INTERVAL during a run sends the calls that follow to
  // the other session.
  return CoreState.INTERVAL ? static_cast<TRunSession&>(gChart.intervals) : gChart.estimates;
}

// The mask is the whole choice, not a change to it: a bit left out switches its aid off. With aids
// 5 (1 + 4) the mean line and the normal curve go on and the other five go off. The choices for
// the details and last sample windows are not touched here.
void ChooseAids(int32_t aids) {
  TAidChoices& choices = AidChoices();
  choices.meanLine = (aids & KV_AID_MEAN_LINE) != 0;
  choices.previousRun = (aids & KV_AID_PREVIOUS_RUN) != 0;
  choices.normalCurve = (aids & KV_AID_NORMAL_CURVE) != 0;
  choices.markMissed = (aids & KV_AID_MARK_MISSED) != 0;
  choices.autoCompression = (aids & KV_AID_AUTO_COMPRESSION) != 0;
  choices.responseTheory = (aids & KV_AID_RESPONSE_THEORY) != 0;
  choices.compareDirect = (aids & KV_AID_COMPARE_DIRECT) != 0;
}

// One pacer serves both windows, whereas each window has a session of its own.
TRunPacer gPacer;

// Sizes the list in device pixels for the ratio, then builds the canvas on the new list's pointer.
// The list must come first, and the canvas must follow at once, since the old one still points at
// the list just deleted.
void NewSurface(double ratio) {
  TChartRun& r = gChart;
  r.list = std::make_unique<TDisplayList>(DevicePixel(kImageWidth, ratio), DevicePixel(kImageHeight, ratio),
                                          ratio, r.measure);
  r.canvas = std::make_unique<TChartCanvas>(r.list.get());
}

std::string gExtra;

// The buffer is shared by most of the text functions below, so a returned pointer holds only until
// the next of them is called. A caller that needs two texts copies the first before asking for the
// second.
const char* KeepExtra(std::string text) {
  gExtra = std::move(text);
  return gExtra.c_str();
}

}  // namespace

void kv_chart_prepare(double ratio, int32_t aids) {
  ChooseAids(aids);
  NewSurface(ratio);
  // The first paint of a window opened for a new run.
  CoreState.FIRSTTIME = true;
  Session().Paint(*gChart.canvas);
}

// The list is emptied before the step, so afterwards it holds what this step drew and not the
// whole chart; the page has to fetch it after each step or that drawing is lost. Without a
// surface, so before kv_chart_prepare(), the answer is 0.
int32_t kv_chart_step(void) {
  TChartRun& r = gChart;
  if (!r.list) return 0;
  r.list->Clear();
  return Session().Step(*r.canvas) == TStepOutcome::kStepped ? 1 : 0;
}

void kv_chart_repaint(void) {
  TChartRun& r = gChart;
  if (!r.list) return;
  r.list->Clear();
  Session().Paint(*r.canvas);
}

const char* kv_chart_list(void) {
  gChart.text = gChart.list ? gChart.list->Serialise() : std::string();
  return gChart.text.c_str();
}

const char* kv_chart_description(void) { return KeepExtra(Session().Description()); }

const char* kv_chart_stop_text(void) { return KeepExtra(Session().StopText()); }

const char* kv_chart_coverage_text(void) {
  // With no sample drawn there is no percentage to take, so the start text stands in for it.
  const TChartState& chart = Session().chart;
  return KeepExtra(chart.NUM > 0 ? CoveragePercentageText(chart.CORRECT, chart.NUM) : CoverageStartText());
}

int32_t kv_chart_samples(void) { return Session().chart.NUM; }

int32_t kv_chart_over(void) { return Session().Over() ? 1 : 0; }

const char* kv_chart_details(void) { return KeepExtra(Session().DetailsText()); }

const char* kv_chart_last_sample(void) {
  const TRunSession& session = Session();
  // Both form feeds are written whatever follows, so a reader can split the text into three parts
  // even when the strata table is empty.
  std::string text = session.LastSampleSummary() + '\f' + session.LastSampleList() + '\f';
  const TRunSession::TTable table = session.LastSampleStrataTable();
  // Separators go before a row or cell, except the first, so no trailing tab or newline is left:
  // rows (a, b) and (c, d) become "a, tab, b, newline, c, tab, d".
  auto addRow = [&text](const std::vector<std::string>& cells, bool first) {
    if (!first) text += '\n';
    for (size_t k = 0; k < cells.size(); ++k) text += (k ? "\t" : "") + cells[k];
  };
  if (!table.header.empty()) {
    addRow(table.header, true);
    for (const std::vector<std::string>& row : table.rows) addRow(row, false);
  }
  return KeepExtra(std::move(text));
}

void kv_chart_restart(uint32_t seed) { Session().RestartWith(seed); }

const char* kv_chart_save_name(void) {
  const TGeneratorStartOfRun& start = Session().RunStart();
  return KeepExtra(SaveFileStem(start.seed, start.run));
}

// Replaces both sessions, not just the one in force. With the list and canvas gone, stepping,
// repainting and redrawing do nothing until the next kv_chart_prepare().
void kv_fresh_start(void) {
  ResetCoreState();
  RestartGenerator(0);
  GeneratorStart() = TGeneratorStart();
  AidChoices() = TAidChoices();
  PreviousRunNoLongerComparable();
  TChartRun& r = gChart;
  r.estimates = TEstimatesSession();
  r.intervals = TIntervalsSession();
  r.list.reset();
  r.canvas.reset();
}

const char* kv_chart_statistics(void) {
  const TCoreState& s = CoreState;
  // Variables count from 1, so a target variable of 0 or one beyond P means there is nothing to
  // compute statistics for, and the text is empty.
  if (s.TRGVAR < 1 || s.TRGVAR > s.P) return KeepExtra(std::string());
  const TStatisticsLayout layout = StatisticsLayout(Session().chart.NUM, Session().DirectEstimates());
  std::string text;
  // Puts a space before a number unless it opens the text or a line, so 3 and 4 after a newline
  // give "3 4".
  auto numbers = [&text](std::initializer_list<int32_t> values) {
    for (const int32_t v : values) text += (text.empty() || text.back() == '\n' ? "" : " ") + std::to_string(v);
  };
  const TControlRect& panel = layout.panel;
  const TControlRect& ok = layout.ok;
  numbers({layout.clientWidth, layout.clientHeight, panel.left, panel.top, panel.width, panel.height, ok.left, ok.top,
           ok.width, ok.height, layout.labelPixels});
  text += '\n';
  for (const TStatisticsRow& row : layout.rows) {
    const TStatisticsLabelPlace& c = row.captionPlace;
    const TStatisticsLabelPlace& v = row.valuePlace;
    numbers({c.left, c.top, c.wrapWidth, v.left, v.top, v.wrapWidth});
    text += '\t' + row.captionName + '\t' + row.valueName + '\t' + row.caption + '\t' + row.value + '\n';
  }
  return KeepExtra(std::move(text));
}

const char* kv_chart_estimates_csv(void) {
  const TChartState& chart = Session().chart;
  // Only the interval window has standard errors to list; for the estimates window a null pointer
  // is passed in their place.
  return KeepExtra(EstimatesTableText(chart.NUM, CoreState.INTERVAL ? chart.SE : nullptr, chart.MEAN));
}

const char* kv_chart_frames(double ratio) {
  // A list of its own, so the run's drawing in gChart stays as it was.
  TDisplayList list(DevicePixel(kImageWidth, ratio), DevicePixel(kImageHeight, ratio), ratio, gChart.measure);
  for (const TChartRect& bevel : {kChartArea, kProgressArea}) DrawSunkenFrame(list, DeviceRect(bevel, ratio), ratio);
  return KeepExtra(list.Serialise());
}

const char* kv_chart_area_lists(double ratio) {
  TChartRun& r = gChart;
  const TChartRect area = DeviceRect(kChartArea, ratio);
  // The whole window drawn anew from the run's state, as the desktop's saved
  // picture is, on a canvas of its own.
  TDisplayList window(DevicePixel(kImageWidth, ratio), DevicePixel(kImageHeight, ratio), ratio, r.measure);
  TChartCanvas canvas(&window);
  // With no run prepared the window's list is sent without a chart, and the "area" and "frame"
  // parts still follow.
  if (Session().Prepared()) Session().DrawChart(canvas);
  TDisplayList frame(area.w, area.h, ratio, r.measure);
  // This list covers the area alone, so the frame starts at 0, 0 and not at the area's place in
  // the window.
  DrawSunkenFrame(frame, TChartRect{0, 0, area.w, area.h}, ratio);
  return KeepExtra("area " + std::to_string(area.x) + " " + std::to_string(area.y) + " " + std::to_string(area.w) +
                   " " + std::to_string(area.h) + "\n" + window.Serialise() + "frame\n" + frame.Serialise());
}

void kv_chart_redraw(double ratio, int32_t aids) {
  TChartRun& r = gChart;
  if (!r.list) return;
  ChooseAids(aids);
  // A surface has a fixed ratio, so another ratio needs a new one; at the same ratio the repaint
  // just clears and refills the present list. No step is taken, so the run's samples stay as they
  // are.
  if (ratio != r.list->Ratio()) NewSurface(ratio);
  kv_chart_repaint();
}

namespace {
// Separate from gExtra, since kv_distribution_list() returns its list through gExtra and the
// description is asked for afterwards.
std::string gDistributionDescription;
}  // namespace

const char* kv_distribution_list(int32_t v, double ratio) {
  TCoreState& s = CoreState;
  TChartFontTable measure;
  TDisplayList list(DevicePixel(512, ratio), DevicePixel(421, ratio), ratio, measure);
  TChartCanvas canvas(&list);
  list.Fill(0, 0, list.DeviceWidth() - 1, list.DeviceHeight() - 1, kWindowColour);
  const bool valid = v >= 1 && v <= s.P && s.N >= 1;
  TVariableDistribution d;
  if (valid) {
    // The choice stays in CoreState after the drawing; an invalid `v` leaves the earlier one
    // standing.
    s.POPVAR = v;
    d = VariableDistribution(v);
  }
  // The ticks grow with the window, as there.
  const int DY = RoundHalfEven(421 * 0.02);
  // DY is 8 here, as 421 * 0.02 = 8.42 rounds down. A null distribution is passed when the
  // variable is out of range or there is no population.
  DrawDistributionChart(canvas, kChartArea, TChartRect{12, 330, 337, 73}, DY, valid ? &d : nullptr);
  gDistributionDescription.clear();
  // The distribution window's description, in the chosen language.
  if (valid) gDistributionDescription = DistributionDescription(d, std::string(Tx(NameText(s.VARNAME[v]))));
  return KeepExtra(list.Serialise());
}

const char* kv_distribution_description(void) { return gDistributionDescription.c_str(); }

const char* kv_program_picture_list(double ratio) {
  TChartFontTable measure;
  TDisplayList list(DevicePixel(kProgramPictureSize, ratio), DevicePixel(kProgramPictureSize, ratio), ratio, measure);
  TChartCanvas canvas(&list);
  DrawProgramPicture(canvas);
  return KeepExtra(list.Serialise());
}

const char* kv_aid_menu_title(void) { return AidMenuTitle(); }

const char* kv_aid_menu(int32_t interval) {
  std::string text;
  for (const TAidMenuItem& item : AidMenuItems(interval != 0)) {
    std::string kind, key;
    switch (item.kind) {
      case TAidMenuKind::kAid: kind = "aid", key = std::to_string(item.bit); break;
      case TAidMenuKind::kWindow:
        // A window item is told apart by the member it switches: `details` gives that key, and
        // another member gives "lastSample".
        kind = "window", key = item.choice == &TAidChoices::details ? "details" : "lastSample";
        break;
      case TAidMenuKind::kRestart: kind = "restart"; break;
      case TAidMenuKind::kZoom: kind = "zoom"; break;
      case TAidMenuKind::kSeparator: kind = "separator"; break;
    }
    // The key is empty for restart, zoom and separator, but its tab is still written, so each line
    // has four fields.
    text += kind + '\t' + key + '\t' + (AidMenuChecked(item, AidChoices()) ? "1" : "0") + '\t' + item.caption + '\n';
  }
  return KeepExtra(std::move(text));
}

int32_t kv_aid_bits(void) {
  int32_t bits = 0;
  // Goes through both menus, since an aid may stand in only one of them; one that stands in both
  // sets the same bit twice, which changes nothing.
  for (const bool intervals : {false, true})
    for (const TAidMenuItem& item : AidMenuItems(intervals))
      if (item.kind == TAidMenuKind::kAid && AidMenuChecked(item, AidChoices())) bits |= item.bit;
  return bits;
}

// The bit must equal an item's bit exactly, so aids are switched one at a time. Each item carries
// a pointer to its member of TAidChoices, through which the choice is written; the chart shows it
// at its next drawing.
void kv_aid_choose(int32_t bit, int32_t on) {
  for (const bool intervals : {false, true})
    for (const TAidMenuItem& item : AidMenuItems(intervals))
      if (item.kind == TAidMenuKind::kAid && item.bit == bit) AidChoices().*(item.choice) = on != 0;
}

void kv_pacer_new_run(void) { gPacer.NewRun(); }

void kv_pacer_run_begins(int32_t slow) {
  if (slow)
    gPacer.SlowRunBegins();
  else
    gPacer.FastRunBegins();
}

int32_t kv_pacer_run_ended(int32_t slow) { return (slow ? gPacer.SlowRunEnded() : gPacer.FastRunEnded()) ? 1 : 0; }

int32_t kv_pacer_close_asked(void) { return gPacer.CloseAsked() ? 1 : 0; }

int32_t kv_pacer_pauses(void) { return gPacer.Pauses() ? 1 : 0; }

const char* kv_chart_caption_lines(void) {
  std::string text;
  for (const std::string& line : Session().CaptionLines()) text += line + '\n';
  return KeepExtra(std::move(text));
}
