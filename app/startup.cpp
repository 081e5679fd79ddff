// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/startup.h"

#include <QApplication>
#include <cstdlib>

#include "inspection/distribution_form.h"
#include "inspection/variable_form.h"
#include "intervals/intervals_form.h"
#include "simulation/statistics_form.h"
#include "main_window/about_form.h"
#include "main_window/main_form.h"
#include "widgets/program_picture.h"
#include "simulation/simulation_form.h"
#include "widgets/language.h"

void CreateForms() {
  QApplication::setWindowIcon(ProgramIcon());
  MainForm = new TMainForm();
  VariableForm = new TVariableForm(MainForm);
  DistributionForm = new TDistributionForm(MainForm);
  StatisticsForm = new TStatisticsForm(MainForm);
  AboutForm = new TAboutForm(MainForm);
  IntervalsForm = new TIntervalsForm(MainForm);
  SimulationForm = new TSimulationForm(MainForm);
  // Ctrl+L switches the language in whichever window has the focus.
  InstallLanguageKey();
  // Started in English: the captions that need it grow as a switch makes them.
  if (Language() == TLanguage::English)
    for (QWidget* window : QApplication::topLevelWidgets()) RetranslateTree(window);
}

void DestroyForms() {
  delete MainForm;  // owns the other windows
  MainForm = nullptr;
  VariableForm = nullptr;
  DistributionForm = nullptr;
  StatisticsForm = nullptr;
  AboutForm = nullptr;
  IntervalsForm = nullptr;
  SimulationForm = nullptr;
}

bool DisplayAvailable(const char** why) {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform && *platform) return true;  // the user chose a platform explicitly
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((x11 && *x11) || (wayland && *wayland)) return true;
  // Tx's texts end in a null byte: the Dutch literal and the table's strings alike.
  *why = Tx("Kavrund kan geen venster openen: er is geen beeldscherm gevonden "
            "(DISPLAY en WAYLAND_DISPLAY zijn leeg).\n"
            "Start het programma op een bureaublad, of onder een virtueel scherm (bijvoorbeeld xvfb-run).")
             .data();
  return false;
}
