// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The test process at a desktop scaling given as --scale-factor=R.
#include <QApplication>
#include <QByteArray>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  testing::InitGoogleTest(&argc, argv);
  const QByteArray flag = "--scale-factor=";
  for (int i = 1; i < argc; ++i)
    if (QByteArray(argv[i]).startsWith(flag)) qputenv("QT_SCALE_FACTOR", QByteArray(argv[i]).mid(flag.size()));
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
