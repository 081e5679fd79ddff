// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The zoom tests' process: on the offscreen platform a desktop of 1920 x 1080
// (a projector's), and the user's settings in a folder of the process's own,
// unless the test that started it as a child names one.
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

void RegisterZoomChild();

int main(int argc, char** argv) {
  QTemporaryDir folder;
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (platform.isEmpty() || platform == "offscreen") {
    const QString config = folder.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (file.open(QIODevice::WriteOnly))
      file.write(R"({"screens": [{"name": "Projector", "x": 0, "y": 0, "width": 1920, "height": 1080,
                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
  }
  if (qEnvironmentVariableIsEmpty("KAVRUND_ZOOM_CHILD")) {
    QDir(folder.path()).mkpath(QStringLiteral("config"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(QStringLiteral("config"))));
  }
  testing::InitGoogleTest(&argc, argv);
  if (!qEnvironmentVariableIsEmpty("KAVRUND_ZOOM_CHILD")) RegisterZoomChild();
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
