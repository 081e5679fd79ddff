// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pictures and numbers of the manual, made by the program's own code from
// runs on the shipped example populations.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <map>

struct TManualPictures {
  std::map<QString, QImage> pictures;  // by the name used in <img src="kavrund:name">
  std::map<QString, QString> values;   // by the name used in <!--VAL name-->
  QStringList notes;                   // what could not be made, for the build log
};

// Loads the examples in `examplesDir` and runs the program's windows on them.
// Needs a QApplication (the offscreen platform is enough).
TManualPictures MakeManualPictures(const QString& examplesDir);

// Opens each exercise link of `html` (<a class="oefening" href="kavrund.html#...">)
// from a fresh start in the program's windows and runs it once; what differs
// from the figures `made` holds for that exercise's first run, one line each.
QStringList ManualLinkMismatches(const QString& html, const QString& examplesDir, const TManualPictures& made);
