// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop's core behind the same C functions as the WebAssembly module,
// for the Node tests that compare the two. Writes one JSON line per request:
//   kavrund_core_probe runs EXAMPLES "file=stad.pop,interval=1,..." ...
//     each run's load, check, estimates, errors, respondents, counts and
//     figures (doubles as the 16 hex digits of their bits) and the statistics
//     window's texts
//   kavrund_core_probe charts EXAMPLES "file=stad.pop,...,ratio=1.5,aids=5,runs=2" ...
//     each run (runs of them in a row) in its window's run session: the
//     display lists and the chart's descriptions after the first paint,
//     every step and a repaint, and the "Details" text of each run
//   kavrund_core_probe windows EXAMPLES "file=klas.pop,target=3,f0=10,nonresp=1,..." ...
//     what a person does in the main window (as the page forwards it: the
//     file loaded by its name, the target chosen, the fields typed, the
//     radio groups and lists), then a run to its end in its window: the
//     texts the windows show and the saved chart area's lists (with
//     follow=K, also the aid windows' texts and the description at the
//     start and after each of the first K steps)
//   kavrund_core_probe distribution EXAMPLES FILE V [RATIO]
//     the distribution window of variable V: figures, description, drawing
//   kavrund_core_probe refusals EXAMPLES FILE "FIELD:TYPED" ...
//     the settings form's refusal of each text typed (empty when accepted)
//   kavrund_core_probe workbooks DIR
//     writes spreadsheets into DIR (one line naming them, the parts zipped
//     as Excel and Calc save them), then each loaded by its name as the page
//     loads a file: the load's outcome, notice, title, names and figures and
//     the estimates of a short run on the first variable
//   kavrund_core_probe statfiles DIR EXAMPLES CORPUS
//     the files of SPSS, Stata and SAS the desktop's reader is tested with
//     (the town's .sav from EXAMPLES and cut short, ReadStat's fuzz corpus
//     CORPUS, a small survey written by ReadStat in every format and as an
//     old Stata file in Windows-1252, names equal once cut, text pretending
//     to be one) written into DIR and named on one line, then
//     each loaded as the workbooks are, with every value of the records
//   kavrund_core_probe texts "fixed:BITS:WIDTH:DECIMALS" "single:BITS32:W:D"
//     "shortest:BITS" "read:TEXT" ...
//     the text of each (a read as "ok:BITS" or "refused")
//   kavrund_core_probe english COMMAND ...
//     any of these with the program's texts in English
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <readstat.h>

#include "core/core_state.h"
#include "tests/core/spreadsheet_fixtures.h"
#include "web/chart_api.h"
#include "web/core_api.h"
#include "web/page_api.h"

#include <unistd.h>

namespace {

std::string Hex(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  char text[17];
  std::snprintf(text, sizeof text, "%016" PRIx64, bits);
  return text;
}

std::string Json(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + '"';
}

template <typename T, typename F>
std::string List(const T* values, int32_t from, int32_t to, F item) {
  std::string out = "[";
  for (int32_t k = from; k <= to; ++k) out += (k > from ? "," : "") + item(values[k]);
  return out + "]";
}

std::string HexItem(double value) { return Json(Hex(value)); }
std::string IntItem(int32_t value) { return std::to_string(value); }

std::map<std::string, std::string> Fields(const std::string& settings) {
  std::map<std::string, std::string> fields;
  std::stringstream in(settings);
  std::string field;
  while (std::getline(in, field, ',')) {
    const auto equals = field.find('=');
    fields[field.substr(0, equals)] = field.substr(equals + 1);
  }
  return fields;
}

std::string Run(const std::string& examples, const std::string& settings) {
  auto f = Fields(settings);
  auto number = [&](const char* key) { return std::stod(f.at(key)); };
  auto whole = [&](const char* key) { return static_cast<int32_t>(std::stol(f.at(key))); };
  std::ifstream file(examples + "/" + f.at("file"), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (!kv_load_population(bytes.data(), static_cast<int32_t>(bytes.size()), f.at("file").c_str()))
    return "{\"loaded\":" + Json(kv_message()) + "}";
  kv_set_settings(whole("trgvar"), whole("mm"), whole("sim"), whole("nonresp"), whole("nrpvar"),
                  number("nr1"), number("nr2"), whole("weighting"), whole("auxvar"), whole("interval"));
  if (!kv_check_settings()) return "{\"check\":" + Json(kv_message()) + "}";
  kv_restart_generator(static_cast<uint32_t>(std::stoul(f.at("seed"))));
  kv_prepare_run();
  while (kv_step()) {
  }
  const std::string texts = kv_statistics_texts();
  const int32_t drawn = kv_run_counts()[0];
  return "{\"estimates\":" + List(kv_estimates(), 1, drawn, HexItem) +
         ",\"deviations\":" + List(kv_deviations(), 1, drawn, HexItem) +
         ",\"respondents\":" + List(kv_respondents(), 1, drawn, IntItem) +
         ",\"counts\":" + List(kv_run_counts(), 0, 4, IntItem) +
         ",\"figures\":" + List(kv_run_figures(), 0, 8, HexItem) + ",\"texts\":" + Json(texts) + "}";
}

std::string Charts(const std::string& examples, const std::string& settings) {
  auto f = Fields(settings);
  auto whole = [&](const char* key) { return static_cast<int32_t>(std::stol(f.at(key))); };
  std::ifstream file(examples + "/" + f.at("file"), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (!kv_load_population(bytes.data(), static_cast<int32_t>(bytes.size()), f.at("file").c_str()))
    return "{\"loaded\":" + Json(kv_message()) + "}";
  kv_set_settings(whole("trgvar"), whole("mm"), whole("sim"), whole("nonresp"), whole("nrpvar"),
                  std::stod(f.at("nr1")), std::stod(f.at("nr2")), whole("weighting"), whole("auxvar"),
                  whole("interval"));
  kv_set_axis(std::stod(f.at("lbound")), std::stod(f.at("ubound")), whole("compression"));
  if (!kv_check_settings()) return "{\"check\":" + Json(kv_message()) + "}";
  kv_restart_generator(static_cast<uint32_t>(std::stoul(f.at("seed"))));
  std::string lists, descriptions, details, lastSamples;
  auto keep = [&] {
    lists += (lists.empty() ? "" : ",") + Json(kv_chart_list());
    descriptions += (descriptions.empty() ? "" : ",") + Json(kv_chart_description());
  };
  for (int32_t run = 0; run < whole("runs"); ++run) {
    kv_chart_prepare(std::stod(f.at("ratio")), whole("aids"));
    keep();
    while (kv_chart_step()) keep();
    keep();
    kv_chart_repaint();
    keep();
    details += (details.empty() ? "" : ",") + Json(kv_chart_details());
    lastSamples += (lastSamples.empty() ? "" : ",") + Json(kv_chart_last_sample());
  }
  return "{\"lists\":[" + lists + "],\"descriptions\":[" + descriptions + "],\"details\":[" + details +
         "],\"lastSamples\":[" + lastSamples + "]}";
}

std::string Windows(const std::string& examples, const std::string& settings) {
  auto f = Fields(settings);
  auto has = [&](const std::string& key) { return f.count(key) > 0; };
  auto whole = [&](const std::string& key) { return static_cast<int32_t>(std::stol(f.at(key))); };
  kv_form_start();
  // The file by its bare name, as the page hands it to the core.
  if (chdir(examples.c_str()) != 0) return "{\"loaded\":\"no folder\"}";
  if (!kv_load_file(f.at("file").c_str())) return "{\"loaded\":" + Json(kv_message()) + "}";
  kv_form_loaded();
  std::string refusals;
  if (has("target")) kv_form_choose_target(whole("target"));
  for (int k = 0; k < 6; ++k) {
    const std::string key = "f" + std::to_string(k);
    if (!has(key)) continue;
    if (!kv_form_commit(k, f.at(key).c_str())) refusals += (refusals.empty() ? "" : ",") + Json(kv_form_text());
  }
  if (has("nonresp")) kv_form_set_nonresponse(whole("nonresp"));
  if (has("nrpvar")) kv_form_choose_nonresponse_variable(whole("nrpvar"));
  if (has("weighting")) kv_form_set_weighting(whole("weighting"));
  if (has("aux")) kv_form_choose_auxiliary_variable(whole("aux"));
  if (has("interval")) kv_form_set_intervals(whole("interval"));
  // "Ontwerp en schatter": the items chosen, as the page's lists choose them.
  if (has("design") && !kv_form_choose_in_list(0, whole("design")))
    refusals += (refusals.empty() ? "" : ",") + Json(kv_form_list_refusal(0, whole("design")));
  if (has("estimator") && !kv_form_choose_in_list(1, whole("estimator")))
    refusals += (refusals.empty() ? "" : ",") + Json(kv_form_list_refusal(1, whole("estimator")));
  if (has("compression")) kv_form_set_compression(whole("compression"));
  // "Opnieuw beginnen" with this seed before the run.
  if (has("seed")) kv_restart_generator(static_cast<uint32_t>(std::stoul(f.at("seed"))));
  if (!kv_check_settings()) return "{\"check\":" + Json(kv_message()) + "}";
  const double ratio = has("ratio") ? std::stod(f.at("ratio")) : 1;
  // The aid windows' texts and the description when the window opens and
  // after each of the first `follow` steps, as windows beside the run show
  // them step by step.
  std::string followed;
  const int32_t follow = has("follow") ? whole("follow") : 0;
  auto keep = [&] {
    followed += std::string(followed.empty() ? "" : ",") + "{\"details\":" + Json(kv_chart_details()) +
                ",\"lastSample\":" + Json(kv_chart_last_sample()) +
                ",\"description\":" + Json(kv_chart_description()) + "}";
  };
  if (follow > 0) {
    kv_chart_prepare(ratio, has("aids") ? whole("aids") : 0);
    keep();
    for (int32_t k = 0; k < follow && kv_chart_step(); ++k) keep();
  }
  // bench=1 times what "Snel" does once the window is open, as the page's
  // benchmark times it there: the steps, each drawn, then the chart drawn
  // whole and its display list written out.
  const bool bench = has("bench");
  if (bench && follow <= 0) kv_chart_prepare(ratio, has("aids") ? whole("aids") : 0);
  const auto start = std::chrono::steady_clock::now();
  if (!bench && follow <= 0) kv_chart_prepare(ratio, has("aids") ? whole("aids") : 0);
  while (kv_chart_step()) {
  }
  if (bench) {
    kv_chart_repaint();
    (void)kv_chart_list();
  }
  const double runMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::string out = "{\"refusals\":[" + refusals + "],\"runMs\":" + std::to_string(runMs);
  out += ",\"title\":" + Json(kv_population_title()) + ",\"names\":[";
  for (int32_t v = 1; v <= kv_variable_count(); ++v) out += (v > 1 ? "," : "") + Json(kv_list_name(v));
  out += "]";
  out += ",\"description\":" + Json(kv_chart_description());
  out += ",\"statistics\":" + Json(kv_chart_statistics());
  out += ",\"csv\":" + Json(kv_chart_estimates_csv());
  out += ",\"area\":" + Json(kv_chart_area_lists(1));
  out += ",\"samples\":" + std::to_string(kv_chart_samples());
  out += ",\"lastSample\":" + Json(kv_chart_last_sample());
  out += ",\"details\":" + Json(kv_chart_details());
  if (follow > 0) out += ",\"followed\":[" + followed + "]";
  // The window as a later paint shows it, with the frames of its areas.
  kv_chart_repaint();
  out += ",\"window\":" + Json(kv_chart_list());
  out += ",\"frames\":" + Json(kv_chart_frames(ratio));
  return out + "}";
}

std::string Text(const std::string& item) {
  std::vector<std::string> parts;
  std::stringstream in(item);
  std::string part;
  const std::string kind = item.substr(0, item.find(':'));
  if (kind == "read") {
    double value = 0;
    if (!kv_read_decimal(item.substr(5).c_str(), &value)) return "refused";
    return "ok:" + Hex(value);
  }
  while (std::getline(in, part, ':')) parts.push_back(part);
  if (kind == "single") {
    const uint32_t bits = static_cast<uint32_t>(std::stoul(parts.at(1), nullptr, 16));
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return kv_fixed_text_single(value, std::stoi(parts.at(2)), std::stoi(parts.at(3)));
  }
  const uint64_t bits = std::stoull(parts.at(1), nullptr, 16);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  if (kind == "shortest") return kv_shortest_comma_text(value);
  return kv_fixed_text(value, std::stoi(parts.at(2)), std::stoi(parts.at(3)));
}

// The workbooks: a survey in Excel's and Calc's form (a text column the
// load leaves out, whole numbers and decimals), the Excel one
// again under a text table's name (recognised by its contents), and bytes
// that are no workbook.
std::vector<std::string> WriteWorkbooks(const std::string& dir) {
  using namespace spreadsheet_fixture;
  const std::vector<std::string> texts = {"Naam", "Leeftijd", "Inkomen", "Werkt", "Jan", "Piet", "Kees", "An", "Els"};
  const std::vector<std::vector<std::string>> records = {
      {"34", "2150.5", "1"}, {"51", "3010.25", "1"}, {"19", "1990.5", "0"}, {"67", "1875", "0"}, {"42", "2600.75", "1"}};
  std::string sheet = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
                      "<c r=\"C1\" t=\"s\"><v>2</v></c><c r=\"D1\" t=\"s\"><v>3</v></c></row>";
  std::string table = OdsRow(OdsText("Naam") + OdsText("Leeftijd") + OdsText("Inkomen") + OdsText("Werkt"));
  for (size_t r = 0; r < records.size(); ++r) {
    const std::string row = std::to_string(r + 2);
    sheet += "<row r=\"" + row + "\"><c r=\"A" + row + "\" t=\"s\"><v>" + std::to_string(r + 4) + "</v></c>";
    std::string cells = OdsText(texts[r + 4]);
    const char* columns[] = {"B", "C", "D"};
    for (size_t c = 0; c < 3; ++c) {
      const std::string& value = records[r][c];
      if (value.empty()) {
        cells += OdsEmpty();
        continue;
      }
      sheet += std::string("<c r=\"") + columns[c] + row + "\"><v>" + value + "</v></c>";
      std::string shown = value;
      for (char& ch : shown) ch = ch == '.' ? ',' : ch;
      cells += OdsNumber(value, shown);
    }
    sheet += "</row>";
    table += OdsRow(cells);
  }
  WriteZip(dir + "/enquete.xlsx", XlsxParts(sheet, texts));
  WriteZip(dir + "/enquete.ods", OdsParts(table));
  WriteZip(dir + "/werkmap.csv", XlsxParts(sheet, texts));
  std::ofstream(dir + "/kapot.xlsx", std::ios::binary) << "PK\x03\x04 geen rekenblad";
  return {"enquete.xlsx", "enquete.ods", "werkmap.csv", "kapot.xlsx"};
}

ssize_t AppendBytes(const void* bytes, size_t length, void* out) {
  static_cast<std::string*>(out)->append(static_cast<const char*>(bytes), length);
  return static_cast<ssize_t>(length);
}

// A survey as ReadStat writes it in the format `begin` starts: a column that
// numbers the records, a short label standing for its name, a label too long
// to be one, decimals, a text column and a record with a missing value.
// `version`: the format's version where not the writer's own (an old Stata
// file, whose texts are Windows-1252: then the income's label is one).
std::string StatSurvey(readstat_error_t (*begin)(readstat_writer_t*, void*, long), bool compressed,
                       long version = 0) {
  struct TRecord {
    double age, income, works;
    const char* name;
  };
  const std::vector<TRecord> records = {{34, 2150.5, 1, "Jan"}, {51, 3010.25, 1, "Piet"}, {19, NAN, 0, "Kees"},
                                        {67, 1875, 0, "An"},     {42, 2600.75, 1, "Els"}, {23, 1990.5, 0, ""}};
  std::string out;
  readstat_writer_t* writer = readstat_writer_init();
  readstat_set_data_writer(writer, AppendBytes);
  readstat_writer_set_file_label(writer, "Enquete");
  if (compressed) readstat_writer_set_compression(writer, READSTAT_COMPRESS_BINARY);
  if (version != 0) readstat_writer_set_file_format_version(writer, version);
  readstat_variable_t* number = readstat_add_variable(writer, "NR", READSTAT_TYPE_DOUBLE, 0);
  readstat_variable_t* age = readstat_add_variable(writer, "LFT", READSTAT_TYPE_DOUBLE, 0);
  readstat_variable_set_label(age, "Leeftijd");
  readstat_variable_t* income = readstat_add_variable(writer, "INKOMEN", READSTAT_TYPE_DOUBLE, 0);
  readstat_variable_set_label(income, version != 0 ? "Inkomen in \x80" : "Netto inkomen per maand in euro");
  readstat_variable_t* name = readstat_add_variable(writer, "NAAM", READSTAT_TYPE_STRING, 8);
  readstat_variable_t* works = readstat_add_variable(writer, "WERKT", READSTAT_TYPE_DOUBLE, 0);
  readstat_error_t error = begin(writer, &out, static_cast<long>(records.size()));
  for (size_t r = 0; r < records.size() && error == READSTAT_OK; ++r) {
    const TRecord& record = records[r];
    error = readstat_begin_row(writer);
    if (error == READSTAT_OK) error = readstat_insert_double_value(writer, number, static_cast<double>(r + 1));
    if (error == READSTAT_OK) error = readstat_insert_double_value(writer, age, record.age);
    if (error == READSTAT_OK)
      error = std::isnan(record.income) ? readstat_insert_missing_value(writer, income)
                                        : readstat_insert_double_value(writer, income, record.income);
    if (error == READSTAT_OK) error = readstat_insert_string_value(writer, name, record.name);
    if (error == READSTAT_OK) error = readstat_insert_double_value(writer, works, record.works);
    if (error == READSTAT_OK) error = readstat_end_row(writer);
  }
  if (error == READSTAT_OK) error = readstat_end_writing(writer);
  readstat_writer_free(writer);
  if (error != READSTAT_OK) {
    std::fprintf(stderr, "ReadStat could not write the survey: %s\n", readstat_error_message(error));
    std::exit(1);
  }
  return out;
}

// The table of names equal once cut to 20 bytes, as an SPSS file.
std::string SpssNames() {
  const std::vector<const char*> names = {"Aantal_uur_per_week_studie", "Leeftijd", "Aantal_uur_per_week_werk"};
  const std::vector<std::vector<double>> rows = {{12, 19, 8}, {20, 22, 0}, {6, 20, 16}};
  std::string out;
  readstat_writer_t* writer = readstat_writer_init();
  readstat_set_data_writer(writer, AppendBytes);
  std::vector<readstat_variable_t*> variables;
  for (const char* name : names) variables.push_back(readstat_add_variable(writer, name, READSTAT_TYPE_DOUBLE, 0));
  readstat_error_t error = readstat_begin_writing_sav(writer, &out, static_cast<long>(rows.size()));
  for (const auto& row : rows) {
    if (error == READSTAT_OK) error = readstat_begin_row(writer);
    for (size_t k = 0; k < row.size() && error == READSTAT_OK; ++k)
      error = readstat_insert_double_value(writer, variables[k], row[k]);
    if (error == READSTAT_OK) error = readstat_end_row(writer);
  }
  if (error == READSTAT_OK) error = readstat_end_writing(writer);
  readstat_writer_free(writer);
  if (error != READSTAT_OK) {
    std::fprintf(stderr, "ReadStat could not write the names: %s\n", readstat_error_message(error));
    std::exit(1);
  }
  return out;
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The files of SPSS, Stata and SAS the desktop's reader is tested with.
std::vector<std::string> WriteStatFiles(const std::string& dir, const std::string& examples,
                                        const std::string& corpus) {
  std::vector<std::string> names;
  auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
    names.push_back(name);
  };
  const std::string town = FileBytes(examples + "/stad.sav");
  write("stad.sav", town);
  for (size_t length : {size_t{0}, size_t{100}, size_t{600}, town.size() / 2, town.size() - 1})
    write("kort-" + std::to_string(length) + ".sav", town.substr(0, length));
  // The fuzz corpus: the first byte chooses the kind, the rest is the file.
  static const char* const kKinds[] = {".sav", ".por", ".dta", ".sas7bdat"};
  for (const char* entry : {"sav", "sav_compressed", "sav_truncated", "dta", "sas7bdat", "por_text"}) {
    const std::string input = FileBytes(corpus + "/" + entry);
    if (input.empty()) {
      std::fprintf(stderr, "%s/%s is missing\n", corpus.c_str(), entry);
      std::exit(1);
    }
    write(std::string("corpus-") + entry + kKinds[static_cast<unsigned char>(input[0]) % 4], input.substr(1));
  }
  write("enquete.sav", StatSurvey(readstat_begin_writing_sav, false));
  write("enquete.zsav", StatSurvey(readstat_begin_writing_sav, true));
  write("enquete.por", StatSurvey(readstat_begin_writing_por, false));
  write("enquete.dta", StatSurvey(readstat_begin_writing_dta, false));
  write("enquete.sas7bdat", StatSurvey(readstat_begin_writing_sas7bdat, false));
  write("enquete-oud.dta", StatSurvey(readstat_begin_writing_dta, false, 114));
  write("namen.sav", SpssNames());
  write("nep.dta", "a;b\n1;2\n3;4\n");
  write("nep.sas7bdat", std::string(4096, 'x'));
  write("nep.por", "a;b\n1;2\n3;4\n");
  return names;
}

// Every value of the records, bit for bit: 16 hex digits a value, record
// after record.
std::string RecordValues() {
  const double* values = kv_population_values();
  std::string out;
  for (int32_t i = 1; i <= kv_population_size(); ++i)
    for (int32_t v = 1; v <= kv_variable_count(); ++v) out += Hex(values[i * (MAXVAR + 1) + v]);
  return out;
}

// A file loaded as the page loads it (by its name in the current folder).
std::string LoadedWorkbook(const std::string& name, bool withValues = false) {
  kv_form_start();
  if (!kv_load_file(name.c_str())) return "{\"message\":" + Json(kv_message()) + "}";
  std::string out = "{\"notice\":" + Json(kv_load_notice()) + ",\"title\":" + Json(kv_population_title()) +
                    ",\"N\":" + std::to_string(kv_population_size()) + ",\"names\":[";
  for (int32_t v = 1; v <= kv_variable_count(); ++v) out += (v > 1 ? "," : "") + Json(kv_list_name(v));
  out += "],\"figures\":[";
  for (int32_t v = 1; v <= kv_variable_count(); ++v) out += (v > 1 ? "," : "") + Json(kv_distribution_texts(v));
  out += "],";
  if (withValues) out += "\"values\":" + Json(RecordValues()) + ",";
  out += "\"estimates\":";
  kv_set_settings(1, 3, 20, 0, 1, 0.05, 0.95, 0, 1, 0);
  if (!kv_check_settings()) return out + Json(kv_message()) + "}";
  kv_restart_generator(0);
  kv_prepare_run();
  while (kv_step()) {
  }
  return out + List(kv_estimates(), 1, kv_run_counts()[0], HexItem) + "}";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "english") {
    kv_set_language(1);
    --argc;
    ++argv;
  }
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "runs" && argc > 2) {
    for (int k = 3; k < argc; ++k) std::printf("%s\n", Run(argv[2], argv[k]).c_str());
    return 0;
  }
  if (command == "charts" && argc > 2) {
    for (int k = 3; k < argc; ++k) std::printf("%s\n", Charts(argv[2], argv[k]).c_str());
    return 0;
  }
  if (command == "windows" && argc > 2) {
    for (int k = 3; k < argc; ++k) std::printf("%s\n", Windows(argv[2], argv[k]).c_str());
    return 0;
  }
  if (command == "distribution" && argc > 4) {
    // Variable V of FILE in the distribution window at RATIO: its figures,
    // the chart's description and the drawing.
    kv_form_start();
    if (chdir(argv[2]) != 0 || !kv_load_file(argv[3])) return 1;
    const int32_t v = std::stoi(argv[4]);
    const double ratio = argc > 5 ? std::stod(argv[5]) : 1;
    const std::string list = kv_distribution_list(v, ratio);
    std::printf("{\"figures\":%s,\"description\":%s,\"list\":%s}\n", Json(kv_distribution_texts(v)).c_str(),
                Json(kv_distribution_description()).c_str(), Json(list).c_str());
    return 0;
  }
  if (command == "refusals" && argc > 3) {
    // The refusal of each FIELD:TYPED after loading FILE, Escape after each.
    kv_form_start();
    if (chdir(argv[2]) != 0 || !kv_load_file(argv[3])) return 1;
    kv_form_loaded();
    std::string out = "[";
    for (int k = 4; k < argc; ++k) {
      const std::string item = argv[k];
      const int field = std::stoi(item.substr(0, item.find(':')));
      const bool accepted = kv_form_commit(field, item.substr(item.find(':') + 1).c_str()) != 0;
      out += (k > 4 ? "," : "") + Json(accepted ? std::string() : std::string(kv_form_text()));
      kv_form_restore(field);
    }
    std::printf("%s]\n", out.c_str());
    return 0;
  }
  if (command == "workbooks" && argc > 2) {
    const std::vector<std::string> names = WriteWorkbooks(argv[2]);
    std::string list = "[";
    for (const std::string& name : names) list += (list.size() > 1 ? "," : "") + Json(name);
    std::printf("%s]\n", list.c_str());
    if (chdir(argv[2]) != 0) return 1;
    for (const std::string& name : names) std::printf("%s\n", LoadedWorkbook(name).c_str());
    return 0;
  }
  if (command == "statfiles" && argc > 4) {
    const std::vector<std::string> names = WriteStatFiles(argv[2], argv[3], argv[4]);
    std::string list = "[";
    for (const std::string& name : names) list += (list.size() > 1 ? "," : "") + Json(name);
    std::printf("%s]\n", list.c_str());
    if (chdir(argv[2]) != 0) return 1;
    for (const std::string& name : names) std::printf("%s\n", LoadedWorkbook(name, true).c_str());
    return 0;
  }
  if (command == "texts") {
    std::string out = "[";
    for (int k = 2; k < argc; ++k) out += (k > 2 ? "," : "") + Json(Text(argv[k]));
    std::printf("%s]\n", out.c_str());
    return 0;
  }
  std::fprintf(stderr, "usage: kavrund_core_probe runs|charts EXAMPLES SETTINGS... | texts ITEM...\n");
  return 2;
}
