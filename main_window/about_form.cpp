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
#include "main_window/label_fit.h"
#include "widgets/program_picture.h"
#include "widgets/accessibility.h"
#include "widgets/controls.h"
#include "widgets/look.h"
#include "widgets/language.h"

TAboutForm* AboutForm = nullptr;

namespace {

// The label starts without text; the caller fills it and then fits its width.
QLabel* MakeLabel(QWidget* parent, int pixels, int left, int top, int width, int height) {
  return NewLabel(parent, QString(), ArialFont(pixels, true), QRect(left, top, width, height));
}

}  // namespace

// The line break gives the licence address a line of its own, apart from the wrapped sentences
// before it.
QString LicenceNotice() {
  return Texts::tr(
      "Copyright \u00A9 2026 Kavrund-ontwikkelaars. Vrije software onder de GNU GPL, versie 3 of later "
      "(GPL-3.0-or-later): verspreiden en wijzigen mag. ZONDER ENIGE GARANTIE. Licentie:\n"
      "www.gnu.org/licenses/gpl-3.0.html");
}

TAboutForm::TAboutForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setWindowTitle(Texts::tr("Over Kavrund"));
  SetWindowLook(this, 258, 233);
  setFont(ArialFont(12));

  Image1 = new QLabel(this);
  Image1->setGeometry(18, 18, 32, 32);
  // A first picture at the density known now; showEvent draws it again, since the dialog may
  // appear on a screen with another density.
  Image1->setPixmap(QPixmap::fromImage(AboutPicture(devicePixelRatioF())));

  Panel1 = NewPanel(this, QRect(66, 18, 174, 30));
  // Stays empty until FormActivate writes the version line.
  Label1 = MakeLabel(Panel1, 16, 6, 6, 153, 19);

  Panel2 = NewPanel(this, QRect(18, 66, 222, 108));
  Label2 = MakeLabel(Panel2, 13, 6, 4, 202, 16);
  Label2->setText(Texts::tr("Simulatie van peilingen (polls)"));
  // The width is worked out after the text is set, with the 202 pixels of the label's place as the
  // second argument.
  Label2->resize(FittingWidth(Label2, 202), 16);
  Shape2 = new QWidget(Panel2);
  // A child one pixel high and as wide as Panel2 serves as the line between title and notice.
  Shape2->setGeometry(0, 25, 222, 1);
  SetBackground(Shape2, kBlack);
  Notice = NewLabel(Panel2, LicenceNotice(), ArialFont(11), QRect(6, 28, 210, 78));
  // Plain text keeps Qt from guessing whether the notice is markup.
  Notice->setTextFormat(Qt::PlainText);
  Notice->setWordWrap(true);
  Notice->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  CloseButton = NewButton(this, QStringLiteral("OK"), QRect(165, 192, 75, 25));
  // Both buttons take the application's font instead of the Arial that the form sets for itself
  // above.
  CloseButton->setFont(QApplication::font());
  CloseButton->setDefault(true);
  connect(CloseButton, &QPushButton::clicked, this, &TAboutForm::CloseButtonClick);
  // The same caption in both languages, so that either reader finds it.
  LanguageButton = NewButton(this, Texts::tr("Nederlands / English"), QRect(18, 192, 138, 25),
                             Texts::tr("Taal: Nederlands / English"));
  LanguageButton->setFont(QApplication::font());
  // Without auto-default this button does not become the default when it gets the focus, so Enter
  // still means OK.
  LanguageButton->setAutoDefault(false);
  connect(LanguageButton, &QPushButton::clicked, this, &TAboutForm::LanguageButtonClick);
  CloseButton->setFocus();
  NameControls({{Image1, "Image1"}, {Panel1, "Panel1"}, {Label1, "Label1"}, {Panel2, "Panel2"},
                {Label2, "Label2"}, {Shape2, "Shape2"}, {Notice, "Notice"}, {CloseButton, "CloseButton"},
                {LanguageButton, "LanguageButton"}});

  SetAccessibleRole(Panel1, QAccessible::Grouping);
  SetAccessibleRole(Panel2, QAccessible::Grouping);
  SetAccessibleRole(Shape2, QAccessible::Separator);
  Image1->setAccessibleName(Texts::tr("Afbeelding van Kavrund: een klokvormig histogram"));
  Panel1->setAccessibleName(Texts::tr("Versie"));
  Panel2->setAccessibleName(Texts::tr("Titel"));
  // These accessible names are copies of the texts, so changeEvent has to copy them again after a
  // change of language.
  Label2->setAccessibleName(Label2->text());
  Notice->setAccessibleName(Notice->text());
  Shape2->setAccessibleName(Texts::tr("Scheidingslijn"));
  CloseButton->setAccessibleName(Texts::tr("OK: venster Over Kavrund sluiten"));
}

// Can be called any number of times: showing, activation and a change of language all come here,
// and each call rebuilds the whole line. The text is set before the width is fitted to it.
void TAboutForm::FormActivate() {
  const QString line = Texts::tr("Kavrund - Versie ") + QString::fromLatin1(VERSIONNUMBER);
  Label1->setText(line);
  Label1->resize(FittingWidth(Label1, 153), 19);
  Label1->setAccessibleName(line);
}

void TAboutForm::CloseButtonClick() { accept(); }

// The dialog stays open, so the reader sees the result at once; its sizes and accessible names are
// brought up to date when the LanguageChange event reaches changeEvent.
void TAboutForm::LanguageButtonClick() { SwitchLanguage(); }

void TAboutForm::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // Qt sends ActivationChange both on gaining and on losing activation; isActiveWindow() keeps
  // only the gain.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
  if (event->type() == QEvent::LanguageChange) {
    // Label1 is composed anew, but Label2 and Notice get no text here: only the width and the
    // accessible names are derived again from the text they hold at this moment.
    FormActivate();
    Label2->resize(FittingWidth(Label2, 202), 16);
    Label2->setAccessibleName(Label2->text());
    Notice->setAccessibleName(Notice->text());
  }
}

void TAboutForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Drawn for the density of the screen it is shown on.
  Image1->setPixmap(QPixmap::fromImage(AboutPicture(devicePixelRatioF())));
  // Also here: a desktop without a window manager may never activate it.
  FormActivate();
  // At each showing the focus returns to OK, also when the language button had it last time.
  CloseButton->setFocus();
  CentreOnScreen(this);
}
