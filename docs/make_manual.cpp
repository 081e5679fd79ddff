// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Build step: writes Kavrund-Manual.pdf from handleiding.html (and
// Kavrund-Manual-en.pdf from manual-en.html), with pictures drawn by the
// program's own windows from runs on the example populations. A source
// marked <html lang="en"> is replayed in the English windows.
//
//   kavrund_make_manual SOURCE.html EXAMPLES_DIR OUTPUT.pdf
//       fails, writing nothing, when a figure the source quotes differs from
//       what the replay of its exercise shows
//   kavrund_make_manual --check SOURCE.html EXAMPLES_DIR
//       replays the exercises and exits 1 unless every figure that the
//       source quotes is the one its replay shows (the differences listed)
#include <QApplication>
#include <QFile>
#include <cstdio>
#include <cstring>

#include "docs/manual_document.h"
#include "docs/manual_pictures.h"
#include "widgets/language.h"

int main(int argc, char** argv) {
  const bool check = argc == 4 && std::strcmp(argv[1], "--check") == 0;
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s SOURCE.html EXAMPLES_DIR OUTPUT.pdf\n       %s --check SOURCE.html EXAMPLES_DIR\n",
                 argv[0], argv[0]);
    return 2;
  }
  char** args = check ? argv + 1 : argv;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);

  QFile source(QString::fromLocal8Bit(args[1]));
  if (!source.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot read %s\n", args[1]);
    return 1;
  }
  TManualContent content;
  content.html = QString::fromUtf8(source.readAll());
  StartLanguage(content.html.contains(QStringLiteral("<html lang=\"en\">")) ? TLanguage::English : TLanguage::Dutch);

  TManualPictures made = MakeManualPictures(QString::fromLocal8Bit(args[2]));
  for (const QString& note : made.notes) std::fprintf(stderr, "manual: %s\n", qPrintable(note));
  QStringList mismatches = ManualValueMismatches(content.html, made.values);
  // The exercises' links give the figures of their first runs.
  mismatches << ManualLinkMismatches(content.html, QString::fromLocal8Bit(args[2]), made);
  for (const QString& mismatch : mismatches) std::fprintf(stderr, "manual: %s\n", qPrintable(mismatch));
  if (check) {
    for (const auto& [name, value] : made.values) std::printf("%s = %s\n", qPrintable(name), qPrintable(value));
    if (!made.notes.isEmpty() || !mismatches.isEmpty()) return 1;
    std::printf("%zu figures in the text are those of their replay\n", made.values.size());
    return 0;
  }
  // A manual whose exercises promise figures a student will not see is not
  // written: the build stops here until the text is corrected.
  if (!mismatches.isEmpty()) {
    std::fprintf(stderr, "manual: %s quotes figures that its replay does not show (see above)\n", args[1]);
    return 1;
  }
  content.pictures = std::move(made.pictures);
  content.values = std::move(made.values);

  const QString output = QString::fromLocal8Bit(args[3]);
  const TManualResult result = WriteManualPdf(content, output);
  if (!result.error.isEmpty()) {
    std::fprintf(stderr, "manual: %s\n", qPrintable(result.error));
    QFile::remove(output);
    return 1;
  }
  std::printf("%s: %d pages\n", args[3], result.pages);
  return 0;
}
