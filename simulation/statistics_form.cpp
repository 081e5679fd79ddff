// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "simulation/statistics_form.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/core_state.h"
#include "core/estimators.h"
#include "core/number_text.h"
#include "core/target_text.h"
#include "core/teaching_figures.h"
#include "session/statistics_rows.h"
#include "widgets/accessibility.h"
#include "widgets/controls.h"
#include "widgets/look.h"
#include "widgets/language.h"

TStatisticsForm* StatisticsForm = nullptr;

namespace {

// A caption or value label; a value wraps within its width and grows
// downwards, as far as the panel allows.
QLabel* MakeLabel(QWidget* parent, int left, int top, const QString& caption, bool wordWrap,
                  int wrapWidth) {
  return NewFittedLabel(parent, caption, ArialFont(13), left, top, wordWrap ? wrapWidth : 0);
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The caption a value label is read out with: the caption label's text
// without its colon.
QString Spoken(const QLabel* caption) {
  QString text = caption->text().trimmed();
  if (text.endsWith(QLatin1Char(':'))) text.chop(1);
  return text;
}

}  // namespace

TStatisticsForm::TStatisticsForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(Texts::tr("Statistics"));
  setAccessibleName(Texts::tr("Statistieken van de simulatie"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  SetWindowLook(this, 317, 266);

  Panel1 = new QWidget(this);
  Panel1->setGeometry(18, 18, 282, 192);
  SetBackground(Panel1, kPanelColour);
  SetAccessibleRole(Panel1, QAccessible::Grouping);
  Panel1->setAccessibleName(Texts::tr("Resultaten van de simulatie"));

  // Captions fit left of column 177; values wrap within the panel.
  constexpr int kCaptionWidth = 165;
  constexpr int kValueWidth = 282 - 177 - 4;
  Lab1 = MakeLabel(Panel1, 6, 12, Texts::tr("Doelvariabele:"), true, kCaptionWidth);
  Lab2 = MakeLabel(Panel1, 6, 30, Texts::tr("Omvang steekproef:"), false, 0);
  Lab3 = MakeLabel(Panel1, 6, 48, Texts::tr("Non-respons: "), false, 0);
  Lab4 = MakeLabel(Panel1, 6, 66, Texts::tr("Aantal simulaties:"), false, 0);
  Lab5 = MakeLabel(Panel1, 6, 96, Texts::tr("Gemiddelde (theoretisch):"), false, 0);
  Lab6 = MakeLabel(Panel1, 6, 114, Texts::tr("Gemiddelde (gesimuleerd):"), false, 0);
  Lab7 = MakeLabel(Panel1, 6, 144, Texts::tr("Standaardfout (theoretisch):"), false, 0);
  Lab8 = MakeLabel(Panel1, 6, 162, Texts::tr("Standaardfout (gesimuleerd):"), false, 0);
  QLabel** values[] = {&Lab11, &Lab12, &Lab13, &Lab14, &Lab15, &Lab16, &Lab17, &Lab18};
  const int tops[] = {12, 30, 48, 66, 96, 114, 144, 162};
  for (int i = 0; i < 8; ++i)
    *values[i] = MakeLabel(Panel1, 177, tops[i], QStringLiteral("000"), true, kValueWidth);
  // The target variable's name comes from the file: shown as it stands, never as markup.
  Lab11->setTextFormat(Qt::PlainText);
  // The aid's rows, hidden while it is off; their places and texts come with
  // the window's rows.
  const std::vector<TStatisticsRowName>& aid = ResponseTheoryRows();
  QLabel** aidCaptions[] = {&LabW, &LabT[0], &LabT[1], &LabT[2], &LabT[3], &LabT[4], &LabT[5]};
  QLabel** aidValues[] = {&LabWV, &LabTV[0], &LabTV[1], &LabTV[2], &LabTV[3], &LabTV[4], &LabTV[5]};
  for (size_t i = 0; i < aid.size() && i < 7; ++i) {
    QLabel* caption = *aidCaptions[i] = MakeLabel(Panel1, 6, 0, Texts::tr(aid[i].caption), false, 0);
    QLabel* value = *aidValues[i] = MakeLabel(Panel1, 177, 0, QStringLiteral("-"), true, kValueWidth);
    value->setTextFormat(Qt::PlainText);  // the weighting variable's name, as the file gives it
    caption->setObjectName(QString::fromLatin1(aid[i].captionName));
    value->setObjectName(QString::fromLatin1(aid[i].valueName));
    caption->hide();
    value->hide();
  }
  const std::vector<TStatisticsRowName>& compare = CompareDirectRows();
  for (size_t i = 0; i < compare.size() && i < 3; ++i) {
    QLabel* caption = LabD[i] = MakeLabel(Panel1, 6, 0, Texts::tr(compare[i].caption), false, 0);
    QLabel* value = LabDV[i] = MakeLabel(Panel1, 177, 0, QStringLiteral("-"), true, kValueWidth);
    caption->setObjectName(QString::fromLatin1(compare[i].captionName));
    value->setObjectName(QString::fromLatin1(compare[i].valueName));
    caption->hide();
    value->hide();
  }

  CloseButton = NewButton(this, QStringLiteral("OK"), QRect(225, 228, 75, 25),
                          Texts::tr("OK: sluit de statistieken"));
  CloseButton->setFont(ArialFont(13));
  CloseButton->setDefault(true);
  connect(CloseButton, &QPushButton::clicked, this, &TStatisticsForm::CloseButtonClick);

  NameControls({{Panel1, "Panel1"}, {Lab1, "Lab1"}, {Lab2, "Lab2"}, {Lab3, "Lab3"}, {Lab4, "Lab4"},
                {Lab5, "Lab5"}, {Lab6, "Lab6"}, {Lab7, "Lab7"}, {Lab8, "Lab8"}, {Lab11, "Lab11"},
                {Lab12, "Lab12"}, {Lab13, "Lab13"}, {Lab14, "Lab14"}, {Lab15, "Lab15"}, {Lab16, "Lab16"},
                {Lab17, "Lab17"}, {Lab18, "Lab18"}, {CloseButton, "CloseButton"}});

  StatisticsForm = this;
  FormActivate();
}

TStatisticsForm::~TStatisticsForm() {
  if (StatisticsForm == this) StatisticsForm = nullptr;
}

void ShowStatistics(QWidget* opener, int samplesDrawn, std::vector<double> directEstimates) {
  // The program makes the window at start; a chart window shown on its own
  // (as in a test) makes it here, owned by the same window as the opener.
  if (StatisticsForm == nullptr) {
    QWidget* owner = opener != nullptr && opener->parentWidget() != nullptr ? opener->parentWidget()
                                                                            : opener;
    new TStatisticsForm(owner);
  }
  StatisticsForm->ShowForRun(opener, samplesDrawn, std::move(directEstimates));
}

void TStatisticsForm::ShowForRun(QWidget* opener, int samplesDrawn, std::vector<double> directEstimates) {
  opener_ = opener;
  samplesDrawn_ = samplesDrawn;
  directEstimates_ = std::move(directEstimates);
  CentreOnScreen(this);
  exec();
}

void TStatisticsForm::showEvent(QShowEvent* event) {
  FormActivate();
  QDialog::showEvent(event);
}

bool TStatisticsForm::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) FormActivate();
  if (event->type() == QEvent::LanguageChange && isVisible()) FormActivate();
  return QDialog::event(event);
}

void TStatisticsForm::CloseButtonClick() { accept(); }

void TStatisticsForm::FormActivate() {
  TCoreState& s = CoreState;
  if (s.TRGVAR >= 1 && s.TRGVAR <= s.P) FillValues();  // else no population yet
  NameLabels();
}

QLabel* TStatisticsForm::LabelNamed(const std::string& name) const {
  QLabel* const labels[] = {Lab1,     Lab2,     Lab3,     Lab4,     Lab5,     Lab6,     Lab7,     Lab8,
                            Lab11,    Lab12,    Lab13,    Lab14,    Lab15,    Lab16,    Lab17,    Lab18,
                            LabW,     LabWV,    LabT[0],  LabT[1],  LabT[2],  LabT[3],  LabT[4],  LabT[5],
                            LabTV[0], LabTV[1], LabTV[2], LabTV[3], LabTV[4], LabTV[5],
                            LabD[0],  LabD[1],  LabD[2],  LabDV[0], LabDV[1], LabDV[2]};
  for (QLabel* label : labels)
    if (label->objectName() == QLatin1String(name.c_str())) return label;
  return nullptr;
}

void TStatisticsForm::FillValues() {
  TCoreState& s = CoreState;
  // Which rows, where, and their texts (SMEAN, SERROR, TMEAN and TERROR set
  // for the samples of this run); the window only places them.
  const TStatisticsLayout layout = StatisticsLayout(samplesDrawn_, directEstimates_);
  setFixedSize(layout.clientWidth, layout.clientHeight);
  Panel1->setGeometry(18, 18, layout.panelWidth, layout.panelHeight);
  CloseButton->setGeometry(layout.okLeft, layout.okTop, 75, 25);
  Lab1->setFixedWidth(layout.captionWidth);
  for (QLabel* label : {LabW, LabWV, LabT[0], LabT[1], LabT[2], LabT[3], LabT[4], LabT[5], LabTV[0], LabTV[1],
                        LabTV[2], LabTV[3], LabTV[4], LabTV[5], LabD[0], LabD[1], LabD[2], LabDV[0], LabDV[1],
                        LabDV[2]})
    label->hide();
  for (const TStatisticsRow& row : layout.rows) {
    QLabel* caption = LabelNamed(row.captionName);
    QLabel* value = LabelNamed(row.valueName);
    if (caption == nullptr || value == nullptr) continue;
    caption->setText(Texts::tr(row.caption.c_str()));
    caption->move(6, row.top);
    value->move(layout.valueLeft, row.top);
    caption->show();
    value->show();
    if (value != Lab11) value->setText(Text(row.value));
  }
  // The name is shown on one line, cut with an ellipsis where it is wider
  // than its column, so that a long name never runs into the figures below
  // or beside it; the whole name is in the tooltip and read out.
  targetName_ = NameFromBytes(s.VARNAME[s.TRGVAR]);
  const QString shownName = QFontMetrics(Lab11->font())
                                .elidedText(targetName_, Qt::ElideRight, Lab11->contentsRect().width());
  Lab11->setText(shownName);
  // A tooltip would take a name like "<b>x</b>" as markup: it is given as
  // escaped rich text, spaces kept, so that it shows the name as it stands.
  Lab11->setToolTip(shownName == targetName_
                        ? QString()
                        : QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(targetName_.toHtmlEscaped()));
}

void TStatisticsForm::NameLabels() {
  const QString dash = QStringLiteral("-");
  QLabel* captions[] = {Lab1, Lab2, Lab3, Lab4, Lab5, Lab6, Lab7, Lab8, LabW, LabT[0], LabT[1], LabT[2], LabT[3], LabT[4], LabT[5],
                        LabD[0], LabD[1], LabD[2]};
  QLabel* values[] = {Lab11, Lab12, Lab13, Lab14, Lab15, Lab16, Lab17, Lab18, LabWV, LabTV[0], LabTV[1], LabTV[2], LabTV[3], LabTV[4], LabTV[5],
                      LabDV[0], LabDV[1], LabDV[2]};
  for (int i = 0; i < 18; ++i) {
    QLabel* caption = captions[i];
    caption->adjustSize();
    caption->setAccessibleName(Spoken(caption));
    values[i]->adjustSize();
    const QString shown = values[i] == Lab11 && !targetName_.isEmpty() ? targetName_ : values[i]->text();
    const QString text = shown == dash ? Texts::tr("nog niet bekend") : shown;
    values[i]->setAccessibleName(Spoken(caption) + QStringLiteral(": ") + text);
  }
}
