// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop's own picture of a run, for the browser tests: what a person
// does in the main window (the same settings text as kavrund_core_probe's "windows",
// forwarded to the same settings form), then the run to its end in the
// desktop's simulation window (Qt, offscreen) and the bitmap "Bewaar" writes.
// Usage: kavrund_desktop_bitmap EXAMPLES SETTINGS OUT.bmp
#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

#include "core/core_state.h"
#include "intervals/intervals_form.h"
#include "simulation/simulation_form.h"
#include "web/core_api.h"
#include "web/page_api.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: kavrund_desktop_bitmap EXAMPLES SETTINGS OUT.bmp\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  std::map<std::string, std::string> f;
  std::stringstream in(argv[2]);
  std::string field;
  while (std::getline(in, field, ',')) f[field.substr(0, field.find('='))] = field.substr(field.find('=') + 1);
  auto has = [&](const std::string& key) { return f.count(key) > 0; };
  auto whole = [&](const std::string& key) { return static_cast<int32_t>(std::stol(f.at(key))); };
  const std::string out = QFileInfo(QString::fromLocal8Bit(argv[3])).absoluteFilePath().toStdString();

  kv_form_start();
  if (chdir(argv[1]) != 0 || !kv_load_file(f.at("file").c_str())) {
    std::fprintf(stderr, "not loaded: %s\n", kv_message());
    return 1;
  }
  kv_form_loaded();
  if (has("target")) kv_form_choose_target(whole("target"));
  for (int k = 0; k < 6; ++k) {
    const std::string key = "f" + std::to_string(k);
    if (has(key)) kv_form_commit(k, f.at(key).c_str());
  }
  if (has("nonresp")) kv_form_set_nonresponse(whole("nonresp"));
  if (has("nrpvar")) kv_form_choose_nonresponse_variable(whole("nrpvar"));
  if (has("weighting")) kv_form_set_weighting(whole("weighting"));
  if (has("aux")) kv_form_choose_auxiliary_variable(whole("aux"));
  if (has("interval")) kv_form_set_intervals(whole("interval"));
  if (!kv_check_settings()) {
    std::fprintf(stderr, "refused: %s\n", kv_message());
    return 1;
  }

  // "Start simulatie": the window's first paint prepares the run; "Snel" or
  // "Auto" draws it to its end.
  std::unique_ptr<TChartWindow> window;
  if (CoreState.INTERVAL)
    window = std::make_unique<TIntervalsForm>();
  else
    window = std::make_unique<TSimulationForm>();
  window->SetChartRatio(1);
  CoreState.FIRSTTIME = true;
  window->FormPaint();
  window->AutoButtonClick();
  if (!window->ChartImageFor("BMP").save(QString::fromStdString(out), "BMP")) {
    std::fprintf(stderr, "cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
