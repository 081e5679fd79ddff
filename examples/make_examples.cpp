// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the example populations shipped with the program:
//   stad.pop   a town of 30000 adults whose voting intention depends on age,
//              for the lessons on non-response and weighting;
//   klas.pop   a class of 40 pupils, where a sample can be the whole class
//              (the finite population correction);
//   groot.pop  the largest population the program takes, 30000 x 10: trips
//              abroad depend on income, and so does the response.
//   stad.csv   the town as a Dutch spreadsheet saves it (semicolons, decimal
//              commas), and
//   stad.sav   the town as an SPSS file (ReadStat's writer), for the lesson
//              on bringing your own data: both load to exactly stad.pop.
//
//   kavrund_make_examples DIR          writes the three files into DIR
//   kavrund_make_examples --check DIR  exits 1 unless DIR holds exactly them
//
// Everything is deterministic: MT19937's output sequence is fixed by the C++
// standard, and every value is derived from it by plain arithmetic here (no
// library distributions, whose results differ between standard libraries).
// Values are written with few decimals, so the files are the same wherever
// they are made.

#include <readstat.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

class TRandom {
 public:
  explicit TRandom(uint32_t seed) : engine_(seed) {}

  // A real in [0, 1) from 53 random bits.
  double Uniform() {
    const uint64_t high = engine_() >> 5;
    const uint64_t low = engine_() >> 6;
    return static_cast<double>((high << 26) | low) / 9007199254740992.0;
  }

  // Approximately standard normal: the sum of 12 uniforms minus 6.
  double Normal() {
    double sum = 0;
    for (int k = 0; k < 12; ++k) sum += Uniform();
    return sum - 6;
  }

  bool Chance(double p) { return Uniform() < p; }

  // 1..weights.size() with probabilities proportional to the weights.
  int Pick(const std::vector<double>& weights) {
    double total = 0;
    for (double w : weights) total += w;
    double u = Uniform() * total;
    for (size_t k = 0; k < weights.size(); ++k) {
      if (u < weights[k]) return static_cast<int>(k) + 1;
      u -= weights[k];
    }
    return static_cast<int>(weights.size());
  }

 private:
  std::mt19937 engine_;
};

std::string Fixed(double value, int decimals) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  std::string out(text, result.ptr);
  if (out.starts_with("-") && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
  return out;
}

struct TVariable {
  std::string name;  // with "|D" for a 0/1 percentage variable
  int decimals;
};

struct TPopulation {
  std::string title;
  std::vector<TVariable> variables;
  std::vector<std::vector<double>> records;

  std::string Text() const {
    std::string out = title + "\n";
    out += std::to_string(records.size()) + " " + std::to_string(variables.size()) + "\n";
    for (const TVariable& v : variables) out += v.name + "\n";
    for (const auto& record : records) {
      for (size_t j = 0; j < record.size(); ++j) {
        if (j > 0) out += ' ';
        out += Fixed(record[j], variables[j].decimals);
      }
      out += '\n';
    }
    return out;
  }
};

// Age classes of the town: 18-29, 30-44, 45-59, 60-74, 75 and older.
int AgeClass(int age) { return age < 30 ? 1 : age < 45 ? 2 : age < 60 ? 3 : age < 75 ? 4 : 5; }

// One adult of the town. The voting intention for the party "Zeelicht" (a
// made-up name) falls
// steeply from class to class and only a little within a class, so that a
// sample short of old people overestimates it, and weighting by age class
// takes most of that error away.
struct TResident {
  int vote, age, ageClass, income, owner, district;
  double tvHours, height, weight, commute;
};

TResident DrawResident(TRandom& random) {
  static const std::vector<double> ageWeights = [] {
    std::vector<double> w;
    for (int age = 18; age <= 90; ++age) {
      double x = 1.0;
      if (age < 25) x = 0.85;
      if (age >= 65) x = 1.0 - 0.035 * (age - 64);
      if (age >= 80) x = std::max(0.05, 0.475 - 0.04 * (age - 79));
      w.push_back(x);
    }
    return w;
  }();
  TResident r{};
  r.age = 17 + random.Pick(ageWeights);
  r.ageClass = AgeClass(r.age);
  r.district = random.Pick({0.2, 0.3, 0.3, 0.2});

  static const double classShare[] = {0, 0.66, 0.47, 0.29, 0.16, 0.08};
  static const double classMiddle[] = {0, 23.5, 37, 52, 67, 80};
  static const double districtShift[] = {0, 0.06, 0.0, -0.01, -0.04};
  double p = classShare[r.ageClass] - 0.003 * (r.age - classMiddle[r.ageClass]) + districtShift[r.district];
  r.vote = random.Chance(std::clamp(p, 0.02, 0.98)) ? 1 : 0;

  // Income peaks in middle age and is skewed to the right.
  const double centred = (r.age - 50) / 18.0;
  const double median = 24000 + 16000 / (1 + centred * centred) + (r.district == 1 ? 4000 : 0);
  const double income = median * std::exp(0.5 * random.Normal());
  r.income = static_cast<int>(std::lround(income / 100)) * 100;

  const double ownerChance = 0.12 + 0.55 * std::min(1.0, (r.age - 18) / 40.0) + (income > 45000 ? 0.15 : 0.0);
  r.owner = random.Chance(std::min(0.92, ownerChance)) ? 1 : 0;

  r.tvHours = std::max(0.0, 7 + 0.22 * (r.age - 18) + 4 * random.Normal());
  const bool man = random.Chance(0.49);
  r.height = (man ? 180.5 : 167.5) - 0.04 * std::max(0, r.age - 50) + 7 * random.Normal();
  r.weight = std::max(40.0, (r.height - 100) * (0.95 + 0.004 * (r.age - 18)) + 10 * random.Normal());
  r.commute = r.age >= 67 ? 0.0 : std::max(0.0, 24 + 14 * random.Normal());
  return r;
}

TPopulation Town() {
  TRandom random(20240101);
  TPopulation pop;
  pop.title = "Stad Dorrewaard: 30000 volwassenen (verzonnen)";
  pop.variables = {{"Stemt Zeelicht|D", 0}, {"Leeftijd", 0},    {"Leeftijdsklasse", 0}, {"Inkomen", 0},
                   {"Koopwoning|D", 0},    {"Wijk", 0},        {"Tv-uren per week", 1}};
  for (int i = 0; i < 30000; ++i) {
    const TResident r = DrawResident(random);
    pop.records.push_back({double(r.vote), double(r.age), double(r.ageClass), double(r.income), double(r.owner),
                           double(r.district), r.tvHours});
  }
  return pop;
}

// One resident of the large file. Whether someone made a trip abroad last year
// rises with income and falls with children at home; the program's response
// model on income then leaves the well-off out of the sample, and only a
// weighting variable that relates to income (and so to both the response and
// the trips) can set that right.
struct TTraveller {
  int trip, income, incomeClass, education, children, household, region, age, woman;
  double tvHours;
};

// Income classes in euro a year: below 25000, 35000, 50000, 70000, and above.
int IncomeClass(int income) {
  return income < 25000 ? 1 : income < 35000 ? 2 : income < 50000 ? 3 : income < 70000 ? 4 : 5;
}

TTraveller DrawTraveller(TRandom& random) {
  TTraveller r{};
  // Skewed to the right but bounded (15000 to 100000), so that a response
  // percentage set for the lowest and the highest income reaches everyone.
  const double position = std::pow(random.Uniform(), 1.6);
  r.income = static_cast<int>(std::lround((15000 + 85000 * position) / 100)) * 100;
  r.incomeClass = IncomeClass(r.income);
  const double educated = random.Uniform();
  r.education = educated < 0.55 - 0.4 * position ? 1 : educated < 0.85 - 0.3 * position ? 2 : 3;
  r.children = random.Chance(0.35) ? 1 : 0;
  r.household = r.children ? 3 + random.Pick({0.5, 0.35, 0.15}) - 1 : random.Pick({0.45, 0.55});
  r.region = random.Pick({0.3, 0.25, 0.25, 0.2});
  r.age = 18 + static_cast<int>(72 * random.Uniform());
  r.woman = random.Chance(0.51) ? 1 : 0;
  const double p = 0.12 + 0.72 * position - 0.15 * r.children;
  r.trip = random.Chance(std::clamp(p, 0.02, 0.98)) ? 1 : 0;
  r.tvHours = std::max(0.0, 16 - 6 * position + 0.08 * (r.age - 18) + 4 * random.Normal());
  return r;
}

TPopulation Large() {
  TRandom random(20240202);
  TPopulation pop;
  pop.title = "Reizen en inkomen: 30000 inwoners (verzonnen)";
  pop.variables = {{"Buitenlandreis|D", 0}, {"Inkomen", 0},       {"Inkomensklasse", 0}, {"Opleiding", 0},
                   {"Kinderen thuis|D", 0}, {"Huishoudgrootte", 0}, {"Regio", 0},          {"Leeftijd", 0},
                   {"Vrouw|D", 0},          {"Tv-uren per week", 1}};
  for (int i = 0; i < 30000; ++i) {
    const TTraveller r = DrawTraveller(random);
    pop.records.push_back({double(r.trip), double(r.income), double(r.incomeClass), double(r.education),
                           double(r.children), double(r.household), double(r.region), double(r.age),
                           double(r.woman), r.tvHours});
  }
  return pop;
}

// A class of 40 pupils: whether they cycle to school depends on how far away
// they live. Small enough that a sample can be the whole class.
TPopulation Class() {
  TRandom random(20240303);
  TPopulation pop;
  pop.title = "Klas 4B: 40 leerlingen (verzonnen)";
  pop.variables = {{"Fietst|D", 0}, {"Lengte (cm)", 0}, {"Reistijd (min)", 0}, {"Cijfer wiskunde", 1},
                   {"Jongen|D", 0}};
  for (int i = 0; i < 40; ++i) {
    const int boy = random.Chance(0.5) ? 1 : 0;
    const int height = static_cast<int>(std::lround((boy ? 176 : 167) + 7 * random.Normal()));
    const int minutes = 5 + static_cast<int>(std::lround(35 * random.Uniform() * random.Uniform() * 2));
    const int cycles = random.Chance(minutes <= 25 ? 0.85 : 0.25) ? 1 : 0;
    const double grade = std::clamp(std::round((6.4 + 1.3 * random.Normal()) * 10) / 10, 1.0, 10.0);
    pop.records.push_back({double(cycles), double(height), double(minutes), grade, double(boy)});
  }
  return pop;
}

// What the town's lesson rests on: the voting intention in the population,
// and what the direct and the age-class-weighted estimator come out at on
// average under the main window's default non-response on age (response 95%
// at the youngest, 5% at the oldest), each respondent counted with its
// response probability.
void ReportTown(const TPopulation& pop) {
  double minAge = 1e10, maxAge = -1e10;
  for (const auto& r : pop.records) minAge = std::min(minAge, r[1]), maxAge = std::max(maxAge, r[1]);
  double total = 0, respSum = 0, respVotes = 0;
  // Per stratum of age class (column 2) and of home ownership (column 4).
  double count[2][6] = {}, resp[2][6] = {}, votes[2][6] = {};
  for (const auto& r : pop.records) {
    const double response = 0.95 + (0.05 - 0.95) * (r[1] - minAge) / (maxAge - minAge);
    total += r[0];
    respSum += response;
    respVotes += response * r[0];
    const int strata[2] = {static_cast<int>(r[2]), static_cast<int>(r[4]) + 1};
    for (int a = 0; a < 2; ++a) {
      const int h = strata[a];
      count[a][h] += 1, resp[a][h] += response, votes[a][h] += response * r[0];
    }
  }
  const double n = static_cast<double>(pop.records.size());
  double weighted[2] = {};
  for (int a = 0; a < 2; ++a)
    for (int h = 1; h <= 5; ++h)
      if (count[a][h] > 0) weighted[a] += count[a][h] / n * votes[a][h] / resp[a][h];
  std::printf(
      "stad.pop: Stemt Zeelicht %.1f%%; with non-response on age (mean response %.1f%%): direct %.1f%%, "
      "weighted by age class %.1f%%, by home ownership %.1f%%\n",
      100 * total / n, 100 * respSum / n, 100 * respVotes / respSum, 100 * weighted[0], 100 * weighted[1]);
}

// The large file's lesson: trips abroad in the population, and what the
// direct estimator and post-stratification on a few variables come out at on
// average with response 95% at the lowest and 5% at the highest income.
void ReportLarge(const TPopulation& pop) {
  double minIncome = 1e10, maxIncome = -1e10;
  for (const auto& r : pop.records) minIncome = std::min(minIncome, r[1]), maxIncome = std::max(maxIncome, r[1]);
  const int strataColumns[] = {2, 3, 4, 6};  // income class, education, children (0/1), region
  double total = 0, respSum = 0, respTrips = 0;
  double count[4][11] = {}, resp[4][11] = {}, trips[4][11] = {};
  for (const auto& r : pop.records) {
    const double response = 0.95 + (0.05 - 0.95) * (r[1] - minIncome) / (maxIncome - minIncome);
    total += r[0];
    respSum += response;
    respTrips += response * r[0];
    for (int a = 0; a < 4; ++a) {
      const int h = static_cast<int>(r[strataColumns[a]]) + (a == 2 ? 1 : 0);
      count[a][h] += 1, resp[a][h] += response, trips[a][h] += response * r[0];
    }
  }
  const double n = static_cast<double>(pop.records.size());
  double weighted[4] = {};
  for (int a = 0; a < 4; ++a)
    for (int h = 1; h <= 10; ++h)
      if (count[a][h] > 0) weighted[a] += count[a][h] / n * trips[a][h] / resp[a][h];
  std::printf(
      "groot.pop: Buitenlandreis %.1f%%; with non-response on income (mean response %.1f%%): direct %.1f%%, "
      "weighted by income class %.1f%%, education %.1f%%, children %.1f%%, region %.1f%%\n",
      100 * total / n, 100 * respSum / n, 100 * respTrips / respSum, 100 * weighted[0], 100 * weighted[1],
      100 * weighted[2], 100 * weighted[3]);
}

// The same population in other forms. Each value is the one the .pop file
// holds, the nearest double to its written text, so every form loads to the
// same bits.
double AsWritten(double value, int decimals) {
  const std::string text = Fixed(value, decimals);
  double x = 0;
  std::from_chars(text.data(), text.data() + text.size(), x);
  return x;
}

// A name without the percentage marker: a spreadsheet has none, and a yes/no
// column reads as a percentage anyway.
std::string PlainName(const std::string& name) {
  const size_t marker = name.find("|D");
  return marker == std::string::npos ? name : name.substr(0, marker);
}

// As a Dutch spreadsheet saves "CSV UTF-8": a byte-order mark, semicolons,
// decimal commas, CR LF line ends; numbers as short as they read back.
std::string SpreadsheetText(const TPopulation& pop) {
  std::string out = "\xEF\xBB\xBF";
  for (size_t j = 0; j < pop.variables.size(); ++j) out += (j > 0 ? ";" : "") + PlainName(pop.variables[j].name);
  out += "\r\n";
  for (const auto& record : pop.records) {
    for (size_t j = 0; j < record.size(); ++j) {
      char text[64];
      const auto result = std::to_chars(text, text + sizeof text, AsWritten(record[j], pop.variables[j].decimals));
      std::string cell(text, result.ptr);
      std::replace(cell.begin(), cell.end(), '.', ',');
      out += (j > 0 ? ";" : "") + cell;
    }
    out += "\r\n";
  }
  return out;
}

// An SPSS variable name: letters, digits and underscores, starting with a
// letter; the readable name goes into the label, which the program shows.
std::string SpssName(const std::string& name) {
  std::string out;
  for (char c : PlainName(name)) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const bool digit = c >= '0' && c <= '9';
    out += letter || (digit && !out.empty()) ? c : '_';
  }
  while (!out.empty() && out.back() == '_') out.pop_back();
  return out.substr(0, 64);
}

ssize_t AppendBytes(const void* data, size_t length, void* context) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), length);
  return static_cast<ssize_t>(length);
}

// The SPSS file, written with a fixed time stamp so that it is the same
// wherever it is made.
std::string SpssBytes(const TPopulation& pop) {
  std::string out;
  readstat_writer_t* writer = readstat_writer_init();
  readstat_set_data_writer(writer, AppendBytes);
  readstat_writer_set_file_label(writer, pop.title.substr(0, 60).c_str());
  readstat_writer_set_file_timestamp(writer, 1704067200);  // 1 January 2024
  readstat_writer_set_compression(writer, READSTAT_COMPRESS_ROWS);
  std::vector<readstat_variable_t*> variables;
  for (const TVariable& v : pop.variables) {
    readstat_variable_t* variable = readstat_add_variable(writer, SpssName(v.name).c_str(), READSTAT_TYPE_DOUBLE, 0);
    readstat_variable_set_label(variable, PlainName(v.name).substr(0, 20).c_str());
    variables.push_back(variable);
  }
  readstat_error_t error = readstat_begin_writing_sav(writer, &out, static_cast<long>(pop.records.size()));
  for (const auto& record : pop.records) {
    if (error == READSTAT_OK) error = readstat_begin_row(writer);
    for (size_t j = 0; j < record.size() && error == READSTAT_OK; ++j)
      error = readstat_insert_double_value(writer, variables[j], AsWritten(record[j], pop.variables[j].decimals));
    if (error == READSTAT_OK) error = readstat_end_row(writer);
  }
  if (error == READSTAT_OK) error = readstat_end_writing(writer);
  readstat_writer_free(writer);
  if (error != READSTAT_OK) {
    std::fprintf(stderr, "cannot write the SPSS file: %s\n", readstat_error_message(error));
    std::exit(1);
  }
  return out;
}

// The manual's exercises as exercise files (the format of session/exercise.h):
// the example, the settings of each exercise's first run (with the
// generator at its start, as after a fresh start of the program), a title
// and an instruction. The manuals' links to the exercises give the same.
struct TExerciseFile {
  std::string title;
  std::string text;
  std::string example;
  std::vector<std::pair<std::string, std::string>> settings;  // in the main window's order
};

const std::vector<TExerciseFile>& ManualExercises() {
  static const std::vector<TExerciseFile> exercises = {
    {"Oefening 1: steekproefomvang en spreiding", "Voer een simulatie uit (Start simulatie, Snel) en noteer uit Statistics de theoretische en de gesimuleerde standaardfout. Zet daarna de omvang op 200, de X-as van 23 tot 48 en de compressiefactor op 4, en herhaal. De verdere stappen staan in de handleiding.", "stad.pop", {{"n", "50"}, {"xmin", "0"}, {"xmax", "100"}, {"compressie", "8"}, {"start", "0"}}},
    {"Oefening 2: non-respons geeft vertekening", "Non-respons staat aan, op Leeftijd, met 95% respons bij de jongsten en 5% bij de oudsten. Bekijk met Toon variabele de verdeling van Leeftijd, voer dan een simulatie uit (Snel) en open Statistics. Zet daarna de omvang op 1000 en de compressiefactor op 8, en herhaal.", "stad.pop", {{"nonrespons", "ja"}, {"nrvar", "Leeftijd"}, {"xmin", "10"}, {"xmax", "60"}, {"compressie", "4"}, {"start", "0"}}},
    {"Oefening 3: weging die de vertekening wegneemt", "Non-respons op Leeftijd en weging naar Leeftijdsklasse staan aan. Voer een simulatie uit (Snel) en open Statistics; kies daarna Wijk als weegvariabele en herhaal. De verdere stappen staan in de handleiding.", "stad.pop", {{"nonrespons", "ja"}, {"nrvar", "Leeftijd"}, {"weging", "ja"}, {"weegvar", "Leeftijdsklasse"}, {"xmin", "10"}, {"xmax", "60"}, {"compressie", "4"}, {"start", "0"}}},
    {"Oefening 4: de dekking van 95%-intervallen", "Voer een simulatie uit met Auto en noteer de dekking (Percentage correcte intervallen). Zet daarna non-respons aan (Ja, Leeftijd, 95 en 5) en herhaal. De verdere stappen staan in de handleiding.", "stad.pop", {{"modus", "intervallen"}, {"xmin", "10"}, {"xmax", "60"}, {"start", "0"}}},
    {"Oefening 5: ratio- en regressieschatter", "Voer een simulatie uit (Snel) en open Statistics: de directe schatter van Inkomen. Kies daarna bij Schatter Ratio: Inkomensklasse, kies Opnieuw beginnen met startgetal 7 en herhaal; dan Regressie: Inkomensklasse. De verdere stappen staan in de handleiding.", "groot.pop", {{"doel", "Inkomen"}, {"start", "7"}}},
  };
  return exercises;
}

// Every byte but letters, digits and -._~ as %XX, as a link encodes it.
std::string Encoded(const std::string& text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '-' || b == '.' ||
        b == '_' || b == '~') {
      out += c;
    } else {
      out += '%';
      out += kDigits[b >> 4];
      out += kDigits[b & 15];
    }
  }
  return out;
}

std::string ExerciseText(const TExerciseFile& exercise) {
  // The licence lines are comments the program skips.
  std::string text = "Kavrund-oefening 1\n# SPDX-" "FileCopyrightText: 2026 Kavrund developers\n# SPDX-" "License-Identifier: GPL-3.0-or-later\n";
  text += "# Een oefening voor Kavrund: open haar met Lees populatie.\n";
  text += "titel=" + Encoded(exercise.title) + "\n";
  text += "tekst=" + Encoded(exercise.text) + "\n";
  for (const auto& [key, value] : exercise.settings) text += key + "=" + Encoded(value) + "\n";
  text += "voorbeeld=" + exercise.example + "\n";
  return text;
}

int WriteAll(const std::string& dir, bool check) {
  const std::pair<const char*, TPopulation> populations[] = {
      {"stad.pop", Town()}, {"klas.pop", Class()}, {"groot.pop", Large()}};
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& [name, pop] : populations) files.emplace_back(name, pop.Text());
  files.emplace_back("stad.csv", SpreadsheetText(populations[0].second));
  files.emplace_back("stad.sav", SpssBytes(populations[0].second));
  for (size_t k = 0; k < ManualExercises().size(); ++k)
    files.emplace_back("oefening" + std::to_string(k + 1) + ".kavrund", ExerciseText(ManualExercises()[k]));
  int status = 0;
  for (const auto& [name, text] : files) {
    const std::string path = dir + "/" + name;
    if (check) {
      std::ifstream in(path, std::ios::binary);
      const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (old != text) {
        std::fprintf(stderr, "%s differs from what kavrund_make_examples writes\n", path.c_str());
        status = 1;
      }
    } else {
      std::ofstream out(path, std::ios::binary);
      out << text;
      if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
      }
    }
  }
  ReportTown(populations[0].second);
  ReportLarge(populations[2].second);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2) return WriteAll(argv[1], false);
  if (argc == 3 && std::string(argv[1]) == "--check") return WriteAll(argv[2], true);
  std::fprintf(stderr, "usage: kavrund_make_examples [--check] DIR\n");
  return 2;
}
