// Build step: writes Kavrund-Manual.pdf from handleiding.html, with pictures
// drawn by the program's own windows from runs on the example populations.
//
//   kavrund_make_manual SOURCE.html EXAMPLES_DIR OUTPUT.pdf
#include <QApplication>
#include <QFile>
#include <cstdio>

#include "docs/manual_document.h"
#include "docs/manual_pictures.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s SOURCE.html EXAMPLES_DIR OUTPUT.pdf\n", argv[0]);
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);

  QFile source(QString::fromLocal8Bit(argv[1]));
  if (!source.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  TManualContent content;
  content.html = QString::fromUtf8(source.readAll());

  TManualPictures made = MakeManualPictures(QString::fromLocal8Bit(argv[2]));
  for (const QString& note : made.notes) std::fprintf(stderr, "manual: %s\n", qPrintable(note));
  content.pictures = std::move(made.pictures);
  content.values = std::move(made.values);

  const QString output = QString::fromLocal8Bit(argv[3]);
  const TManualResult result = WriteManualPdf(content, output);
  if (!result.error.isEmpty()) {
    std::fprintf(stderr, "manual: %s\n", qPrintable(result.error));
    QFile::remove(output);
    return 1;
  }
  std::printf("%s: %d pages\n", argv[3], result.pages);
  return 0;
}
