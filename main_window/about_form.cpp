// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "main_window/about_form.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "core/core_state.h"
#include "widgets/label_fit.h"
#include "widgets/program_picture.h"
#include "widgets/accessibility.h"
#include "session/dialog_texts.h"
#include "widgets/form_builder.h"
#include "widgets/look.h"
#include "widgets/language.h"

// Shows the program's picture, version line and licence notice, and lets the user switch language
// without closing the dialog. The constructor builds the controls and connects both buttons, but
// leaves the version line to FormActivate, which runs on showing, on activation and on a language
// change. Texts set from code are also copied into the accessible names, so both must be refreshed
// together.
TAboutForm* AboutForm = nullptr;

namespace {

QString Text(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

}  // namespace

TAboutForm::TAboutForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setFont(ArialFont(12));
  const TBuiltForm form(this, AboutFormLayout());
  Image1 = form.Get<QLabel>("Image1");
  Panel1 = form.Get<QFrame>("Panel1");
  Label1 = form.Get<QLabel>("Label1");
  Panel2 = form.Get<QFrame>("Panel2");
  Label2 = form.Get<QLabel>("Label2");
  Shape2 = form.Control("Shape2");
  Notice = form.Get<QLabel>("Notice");
  CloseButton = form.Get<QPushButton>("CloseButton");
  LanguageButton = form.Get<QPushButton>("LanguageButton");
  Image1->setPixmap(QPixmap::fromImage(AboutPicture(devicePixelRatioF())));
  ShowNotice();
  form.Connect({{"CloseButtonClick", [this] { CloseButtonClick(); }},
                {"LanguageButtonClick", [this] { LanguageButtonClick(); }}});
  CloseButton->setFocus();
}

void TAboutForm::ShowNotice() {
  Notice->setText(Text(LicenceNotice()));
  Notice->setAccessibleName(Notice->text());
}

void TAboutForm::FormActivate() {
  const QString line = Text(VersionLine());
  // Set before the resize, since FittingWidth is given the label itself to work from.
  Label1->setText(line);
  Label1->resize(FittingWidth(Label1, 153), 19);
  Label1->setAccessibleName(line);
}

void TAboutForm::CloseButtonClick() { accept(); }

// The dialog stays open; its own texts are renewed when the LanguageChange event reaches
// changeEvent.
void TAboutForm::LanguageButtonClick() { SwitchLanguage(); }

void TAboutForm::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // ActivationChange also arrives when the window loses activation, hence the test for being
  // active now.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
  if (event->type() == QEvent::LanguageChange) {
    FormActivate();
    // Label2's text is not set here; only its width and accessible name are brought in line with
    // the text it holds.
    Label2->resize(FittingWidth(Label2, 202), 16);
    Label2->setAccessibleName(Label2->text());
    ShowNotice();
  }
}

void TAboutForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Drawn for the density of the screen it is shown on.
  Image1->setPixmap(QPixmap::fromImage(AboutPicture(devicePixelRatioF())));
  // Also here: a desktop without a window manager may never activate it.
  FormActivate();
  // The same dialog object is shown again each time, so focus left on LanguageButton is put back.
  CloseButton->setFocus();
  CentreOnScreen(this);
}
