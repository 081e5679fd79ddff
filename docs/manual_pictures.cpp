#include "docs/manual_pictures.h"

#include "docs/bell_picture.h"

TManualPictures MakeManualPictures(const QString& examplesDir) {
  TManualPictures made;
  made.pictures[QStringLiteral("icoon")] = BellPicture(128);
  (void)examplesDir;
  return made;
}
