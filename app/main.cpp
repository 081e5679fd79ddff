#include <QApplication>
#include <cstdio>

#include "app/startup.h"
#include "main_window/main_form.h"

int main(int argc, char** argv) {
  const char* why = nullptr;
  if (!DisplayAvailable(&why)) {
    std::fprintf(stderr, "%s\n", why);
    return 1;
  }
  QApplication application(argc, argv);
  CreateForms();
  MainForm->show();
  const int result = application.exec();
  DestroyForms();
  return result;
}
