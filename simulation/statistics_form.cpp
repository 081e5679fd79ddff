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
#include "session/spoken_texts.h"
#include "session/statistics_rows.h"
#include "widgets/accessibility.h"
#include "widgets/controls.h"
#include "widgets/form_builder.h"
#include "widgets/look.h"
#include "widgets/language.h"

TStatisticsForm* StatisticsForm = nullptr;

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

QRect Rect(const TControlRect& r) { return QRect(r.left, r.top, r.width, r.height); }

// A row's caption or value label, named as the row names it; placed and
// sized when the window's rows are laid out.
QLabel* MakeLabel(QWidget* panel, const char* name, const QString& text) {
  QLabel* label = NewFittedLabel(panel, text, ArialFont(TStatisticsLayout().labelPixels), 0, 0);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

// At its place in the panel: one line as wide as its text, or wrapping
// within its width and growing downwards.
void Place(QLabel* label, const TStatisticsLabelPlace& place) {
  label->move(place.left, place.top);
  label->setWordWrap(place.wrapWidth > 0);
  if (place.wrapWidth > 0) {
    label->setFixedWidth(place.wrapWidth);
  } else {
    label->setMinimumWidth(0);
    label->setMaximumWidth(QWIDGETSIZE_MAX);
  }
}

// The caption a value label is read out with: the caption label's text
// without its colon.
QString Spoken(const QLabel* caption) {
  QString text = caption->text().trimmed();
  if (text.endsWith(QLatin1Char(':'))) text.chop(1);
  return text;
}

// A caption label keeps its Dutch source, with which its value is read out.
constexpr const char* kCaptionSource = "captionSource";

QLabel* CaptionLabel(QWidget* panel, const char* name, const char* caption) {
  QLabel* label = MakeLabel(panel, name, Texts::tr(caption));
  label->setProperty(kCaptionSource, QByteArray(caption));
  return label;
}

}  // namespace

TStatisticsForm::TStatisticsForm(QWidget* parent) : QDialog(parent) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  const TBuiltForm form(this, StatisticsFormLayout());
  Panel1 = form.Control("Panel1");
  CloseButton = form.Get<QPushButton>("CloseButton");

  // The rows' labels, made once; the rows a window shows, their places and
  // their texts come with its rows. A value wraps within its width.
  QLabel** captions[] = {&Lab1, &Lab2, &Lab3, &Lab4, &Lab5, &Lab6, &Lab7, &Lab8};
  QLabel** values[] = {&Lab11, &Lab12, &Lab13, &Lab14, &Lab15, &Lab16, &Lab17, &Lab18};
  const std::vector<TStatisticsRowName>& own = StatisticsRows();
  for (size_t i = 0; i < own.size() && i < 8; ++i)
    *captions[i] = CaptionLabel(Panel1, own[i].captionName, own[i].caption);
  for (size_t i = 0; i < own.size() && i < 8; ++i)
    *values[i] = MakeLabel(Panel1, own[i].valueName, QStringLiteral("000"));
  // The target variable's name comes from the file: shown as it stands, never as markup.
  Lab11->setTextFormat(Qt::PlainText);
  // The aids' rows, hidden while they are off.
  const std::vector<TStatisticsRowName>& aid = ResponseTheoryRows();
  QLabel** aidCaptions[] = {&LabW, &LabT[0], &LabT[1], &LabT[2], &LabT[3], &LabT[4], &LabT[5]};
  QLabel** aidValues[] = {&LabWV, &LabTV[0], &LabTV[1], &LabTV[2], &LabTV[3], &LabTV[4], &LabTV[5]};
  for (size_t i = 0; i < aid.size() && i < 7; ++i) {
    QLabel* caption = *aidCaptions[i] = CaptionLabel(Panel1, aid[i].captionName, aid[i].caption);
    QLabel* value = *aidValues[i] = MakeLabel(Panel1, aid[i].valueName, QStringLiteral("-"));
    value->setTextFormat(Qt::PlainText);  // the weighting variable's name, as the file gives it
    caption->hide();
    value->hide();
  }
  const std::vector<TStatisticsRowName>& compare = CompareDirectRows();
  for (size_t i = 0; i < compare.size() && i < 3; ++i) {
    QLabel* caption = LabD[i] = CaptionLabel(Panel1, compare[i].captionName, compare[i].caption);
    QLabel* value = LabDV[i] = MakeLabel(Panel1, compare[i].valueName, QStringLiteral("-"));
    caption->hide();
    value->hide();
  }
  // Where the window's own rows stand until it shows a run.
  for (const TStatisticsRow& row : StatisticsPlaces().rows) {
    Place(LabelNamed(row.captionName), row.captionPlace);
    Place(LabelNamed(row.valueName), row.valuePlace);
  }
  form.Connect({{"CloseButtonClick", [this] { CloseButtonClick(); }}});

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
  Panel1->setGeometry(Rect(layout.panel));
  CloseButton->setGeometry(Rect(layout.ok));
  for (QLabel* label : {LabW, LabWV, LabT[0], LabT[1], LabT[2], LabT[3], LabT[4], LabT[5], LabTV[0], LabTV[1],
                        LabTV[2], LabTV[3], LabTV[4], LabTV[5], LabD[0], LabD[1], LabD[2], LabDV[0], LabDV[1],
                        LabDV[2]})
    label->hide();
  for (const TStatisticsRow& row : layout.rows) {
    QLabel* caption = LabelNamed(row.captionName);
    QLabel* value = LabelNamed(row.valueName);
    if (caption == nullptr || value == nullptr) continue;
    caption->setText(Texts::tr(row.caption.c_str()));
    caption->setProperty(kCaptionSource, QByteArray::fromStdString(row.caption));
    Place(caption, row.captionPlace);
    Place(value, row.valuePlace);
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
    values[i]->setAccessibleName(QString::fromStdString(
        SpokenStatistic(caption->property(kCaptionSource).toByteArray().toStdString(), shown.toStdString())));
  }
}
