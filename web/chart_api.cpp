// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "web/chart_api.h"

#include <memory>
#include <string>

#include "chart/canvas.h"
#include "chart/chart_font.h"
#include "chart/display_list.h"
#include "chart/teaching_aids.h"
#include "core/core_state.h"
#include "session/run_session.h"

namespace {

// The chart image of a simulation window, in logical pixels.
constexpr int kImageWidth = 550, kImageHeight = 393;

struct TChartApi {
  TChartFontTable measure;
  std::unique_ptr<TDisplayList> list;
  std::unique_ptr<TChartCanvas> canvas;
  TEstimatesSession estimates;
  TIntervalsSession intervals;
  TRunSession* session = nullptr;
  std::string text;
};
TChartApi gApi;

}  // namespace

void kv_chart_prepare(double ratio, int32_t aids) {
  TChartApi& api = gApi;
  if (!api.list || api.list->Ratio() != ratio) {
    api.list = std::make_unique<TDisplayList>(DevicePixel(kImageWidth, ratio),
                                              DevicePixel(kImageHeight, ratio), ratio, api.measure);
    api.canvas = std::make_unique<TChartCanvas>(api.list.get());
  }
  TAidChoices& choices = AidChoices();
  choices.meanLine = (aids & KV_AID_MEAN_LINE) != 0;
  choices.previousRun = (aids & KV_AID_PREVIOUS_RUN) != 0;
  choices.normalCurve = (aids & KV_AID_NORMAL_CURVE) != 0;
  choices.markMissed = (aids & KV_AID_MARK_MISSED) != 0;
  api.session = CoreState.INTERVAL ? static_cast<TRunSession*>(&api.intervals) : &api.estimates;
  api.list->Clear();
  CoreState.FIRSTTIME = true;
  api.session->Paint(*api.canvas);
}

int32_t kv_chart_step(void) {
  TChartApi& api = gApi;
  if (!api.session) return 0;
  api.list->Clear();
  return api.session->Step(*api.canvas) == TStepOutcome::kStepped ? 1 : 0;
}

void kv_chart_repaint(void) {
  TChartApi& api = gApi;
  if (!api.session) return;
  api.list->Clear();
  api.session->Paint(*api.canvas);
}

const char* kv_chart_list(void) {
  gApi.text = gApi.list ? gApi.list->Serialise() : std::string();
  return gApi.text.c_str();
}

const char* kv_chart_description(void) {
  gApi.text = gApi.session ? gApi.session->Description() : std::string();
  return gApi.text.c_str();
}

const char* kv_chart_details(void) {
  gApi.text = gApi.session ? gApi.session->DetailsText() : std::string();
  return gApi.text.c_str();
}
