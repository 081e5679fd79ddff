// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the page's constants module: the numbers of the module's C boundary
// (the settings, the fields, the aids' bits, the start check's outcomes) as
// JavaScript, taken by the compiler from the headers that declare them, so
// that the page never writes a bare number for them. Run by the build:
//   node kavrund_boundary_constants.js > kavrund_constants.mjs
#include <cstdio>
#include <initializer_list>

#include "web/chart_api.h"
#include "web/page_api.h"

namespace {

struct TConstant {
  const char* name;
  int value;
};

void Group(const char* name, std::initializer_list<TConstant> constants) {
  std::printf("export const %s = Object.freeze({", name);
  const char* separator = "";
  for (const TConstant& constant : constants) {
    std::printf("%s %s: %d", separator, constant.name, constant.value);
    separator = ",";
  }
  std::printf(" });\n");
}

}  // namespace

#define KV(prefix, name) TConstant{#name, prefix##name}

int main() {
  std::printf("// Written by the build (web/boundary_constants.cpp) from the module's headers.\n");
  Group("SETTING", {KV(KV_SETTING_, TRGVAR), KV(KV_SETTING_, NRPVAR), KV(KV_SETTING_, AUXVAR), KV(KV_SETTING_, NONRESP),
                    KV(KV_SETTING_, WEIGHTING), KV(KV_SETTING_, INTERVAL), KV(KV_SETTING_, COMPRESSION),
                    KV(KV_SETTING_, DATAAVAILABLE), KV(KV_SETTING_, MM), KV(KV_SETTING_, SIM), KV(KV_SETTING_, N),
                    KV(KV_SETTING_, P)});
  Group("FIELD", {KV(KV_FIELD_, SAMPLE_SIZE), KV(KV_FIELD_, NRP_LOW), KV(KV_FIELD_, NRP_UPP), KV(KV_FIELD_, SIM),
                  KV(KV_FIELD_, LOW_BOUND), KV(KV_FIELD_, UPP_BOUND), KV(KV_FIELD_, COUNT)});
  Group("AID", {KV(KV_AID_, MEAN_LINE), KV(KV_AID_, PREVIOUS_RUN), KV(KV_AID_, NORMAL_CURVE), KV(KV_AID_, MARK_MISSED),
                KV(KV_AID_, AUTO_COMPRESSION), KV(KV_AID_, RESPONSE_THEORY)});
  Group("START", {KV(KV_START_, RUN), KV(KV_START_, NO_POPULATION), KV(KV_START_, FIELD_REFUSED),
                  KV(KV_START_, SETTINGS_REFUSED)});
  Group("PLACE", {KV(KV_PLACE_, DETAILS), KV(KV_PLACE_, LAST_SAMPLE), KV(KV_PLACE_, OWNER), KV(KV_PLACE_, LEFT),
                  KV(KV_PLACE_, TOP), KV(KV_PLACE_, WIDTH), KV(KV_PLACE_, HEIGHT)});
  Group("EXERCISE", {KV(KV_EXERCISE_, SETTINGS_BYTES)});
  return 0;
}
