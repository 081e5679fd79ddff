// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>
#include <cstdio>

#include "app/startup.h"
#include "main_window/main_form.h"
#include "widgets/language.h"
#include "widgets/zoom.h"

int main(int argc, char** argv) {
  // The language kept from the last time, for the first message too.
  SetLanguage(RememberedLanguage());
  const char* why = nullptr;
  if (!DisplayAvailable(&why)) {
    std::fprintf(stderr, "%s\n", why);
    return 1;
  }
  // The program reads no command line, so Qt's own options (-reverse,
  // -style, -platform ...) must not act either: Qt sees the name alone.
  static char name[] = "kavrund";
  int qtArgc = 1;
  char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : name, nullptr};
  QApplication application(qtArgc, qtArgv);
  StartLanguage(RememberedLanguage());
  CreateForms();
  // The zoom the user chose last time, before any window is shown; a right
  // click on the main window offers the choice, Ctrl+Plus/Minus/0 anywhere.
  TZoom::Instance().ApplyRemembered(MainForm);
  MainForm->show();
  const int result = application.exec();
  DestroyForms();
  return result;
}
