// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Build step: writes the program's icon in the sizes a desktop asks for,
//   OUTDIR/NxN/kavrund.png for N = 16, 32, 48, 64, 128.
#include <QDir>
#include <QImage>
#include <cstdio>

#include "widgets/program_picture.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  // The window's own 128 x 128 icon; the smaller sizes are smooth reductions
  // of it, as a desktop would make them, so every size shows the same drawing.
  const QImage large = ProgramIconImage();
  for (const int size : {16, 32, 48, 64, 128}) {
    const QString folder = QStringLiteral("%1x%1").arg(size);
    const QString path = out.filePath(folder + QStringLiteral("/kavrund.png"));
    if (!out.mkpath(folder) || !large.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(path, "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
