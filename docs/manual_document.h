// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Turns the manual's HTML source into a paginated PDF: numbered chapters and
// sections, a table of contents with page numbers, the program's pictures and
// figures from real runs, and a footer on every page but the title page.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <map>

struct TManualContent {
  QString html;                           // the source, as written in docs/
  std::map<QString, QImage> pictures;     // "kavrund:<name>" images by name
  std::map<QString, QString> values;      // numbers from runs, by name
};

struct TManualResult {
  int pages = 0;
  QString error;  // empty on success
};

// Fills in the source (see handleiding.html for its markers) and writes the
// PDF to `pdfPath`.
TManualResult WriteManualPdf(const TManualContent& content, const QString& pdfPath);

// The source with pictures that are missing dropped, values filled in and
// headings numbered; exposed so that its steps can be checked on their own.
QString PrepareManualHtml(const TManualContent& content);

// Every figure the source quotes (<!--VAL name-->text<!--/VAL-->) whose text
// differs from what the replay of its exercise showed, or that the replay did
// not make: one readable line each. Empty when the text says what a student
// who follows the steps will see.
QStringList ManualValueMismatches(const QString& html, const std::map<QString, QString>& values);
