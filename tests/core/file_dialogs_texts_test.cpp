// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The file dialogs' texts both front ends take from the core: the open
// dialog's caption and filters, the chart's save types, in either language.
#include <gtest/gtest.h>

#include <string>

#include "core/open_filters.h"
#include "core/texts.h"
#include "tests/support/core_support.h"

namespace {

TEST(FileDialogTexts, CaptionAndSaveTypesInEitherLanguage) {
  struct TCase {
    TLanguage language;
    const char* caption;
    const char* saveFilter;
  };
  const TCase cases[] = {
      {TLanguage::Dutch, "Read population file",
       "Bitmap file (*.bmp);;PNG-afbeelding (*.png);;Schattingen als CSV (*.csv)"},
      {TLanguage::English, "Read population file", "Bitmap file (*.bmp);;PNG image (*.png);;Estimates as CSV (*.csv)"},
  };
  for (const TCase& c : cases) {
    const TLanguageScope language(c.language);
    EXPECT_EQ(OpenDialogCaption(), c.caption);
    EXPECT_EQ(ChartSaveDialogFilter(), c.saveFilter);
  }
}

TEST(FileDialogTexts, EachSaveTypeNamesItsOwnExtension) {
  ASSERT_EQ(ChartSaveFilters().size(), 3u);
  EXPECT_STREQ(ChartSaveFilters().front().suffix, "bmp");  // the default
  for (const TSaveFilter& filter : ChartSaveFilters()) {
    const std::string pattern = std::string("(*.") + filter.suffix + ")";
    const std::string text = filter.description;
    EXPECT_EQ(text.substr(text.size() - pattern.size()), pattern) << text;
  }
}

}  // namespace
