// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/language.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QAction>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QSettings>
#include <QKeyEvent>
#include <QPointer>
#include <QTranslator>
#include <QWidget>

namespace {

QTranslator* programTranslator = nullptr;
QTranslator* qtTranslator = nullptr;

QString SettingsKey() { return QStringLiteral("taal"); }

// The user's settings of the program (a test points Qt's settings folder elsewhere).
QSettings UserSettings() { return QSettings(QStringLiteral("Kavrund"), QStringLiteral("Kavrund")); }

QString LanguageCode(TLanguage language) {
  return language == TLanguage::English ? QStringLiteral("en") : QStringLiteral("nl");
}

// Every Dutch source and every translation shown so far, to its source: a
// text on screen is retranslated through it. Filled by Remember.
QHash<QString, QString>& Sources() {
  static QHash<QString, QString> sources;
  return sources;
}

// The source of the shown text `text`, or nothing when it is no known
// translation (a number, a name from the user's file).
const QString* SourceOf(const QString& text) {
  const auto& sources = Sources();
  const auto found = sources.constFind(text);
  return found == sources.constEnd() ? nullptr : &found.value();
}

// The same for texts shown trimmed (a caption read out without its spaces).
QHash<QString, QString>& TrimmedSources() {
  static QHash<QString, QString> sources;
  return sources;
}

// Remembered as shown, so that a later switch finds it again.
QString TranslatedSource(const QString& source) {
  const QByteArray utf8 = source.toUtf8();
  const QString qt = Texts::tr(utf8.constData());
  if (qt != source) return qt;
  return CoreText(utf8.toStdString());
}

}  // namespace

QString RetranslatedText(const QString& text) {
  if (text.isEmpty()) return text;
  // The source is copied out of its table before it is translated: the
  // translation remembers what it shows in the same tables, and a table
  // that grows moves its entries.
  const QString* source = SourceOf(text);
  if (source == nullptr) {
    const auto trimmed = TrimmedSources().constFind(text);
    if (trimmed == TrimmedSources().constEnd()) return text;
    const QString trimmedSource = trimmed.value();
    return TranslatedSource(trimmedSource).trimmed();
  }
  const QString sourceText = *source;
  return TranslatedSource(sourceText);
}

namespace {

QString Retranslated(const QString& text) { return RetranslatedText(text); }

// A caption keeps the width the window's layout gave it and grows where the
// other language needs more, so that no caption is cut.
// In Dutch, the window's own layout, exactly.
void FitWidth(QWidget* widget, int needed) {
  static const char* const kLaidOutWidth = "kavrundLaidOutWidth";
  QVariant laidOut = widget->property(kLaidOutWidth);
  if (!laidOut.isValid()) {
    if (Language() == TLanguage::Dutch) return;
    laidOut = widget->width();
    widget->setProperty(kLaidOutWidth, laidOut);
  }
  const int width = Language() == TLanguage::Dutch ? laidOut.toInt() : std::max(laidOut.toInt(), needed);
  if (width != widget->width()) widget->resize(width, widget->height());
}

// Whether `text` is one of the program's own texts, in either language
// (not a number or a name from the user's file).
bool IsProgramText(const QString& text) {
  return !text.isEmpty() && (SourceOf(text) != nullptr || TrimmedSources().contains(text));
}

void Remember(const QString& source, const QString& shown) {
  auto& sources = Sources();
  sources.insert(source, source);
  // Two sources may share a translation ("Annuleer", "Annuleren": "Cancel");
  // the first one shown keeps it, and a control remembers its own source.
  if (shown != source && !sources.contains(shown)) sources.insert(shown, source);
  if (source.trimmed() != source) {
    TrimmedSources().insert(source.trimmed(), source);
    TrimmedSources().insert(shown.trimmed(), source);
  }
}

// `text`, shown as `kind` of `widget`, in the language now chosen. The
// control keeps the source it showed, so that a translation two sources share
// goes back to its own.
QByteArray SourceKey(const char* kind) { return QByteArray("kavrundSource_") + kind; }

QString RetranslatedFor(QWidget* widget, const char* kind, const QString& text) {
  if (text.isEmpty()) return text;
  const QByteArray key = SourceKey(kind);
  const QStringList stored = widget->property(key.constData()).toStringList();
  QString source;
  if (stored.size() == 2 && stored[1] == text) {
    source = stored[0];
  } else if (const QString* found = SourceOf(text)) {
    source = *found;
  } else {
    return Retranslated(text);
  }
  const QString shown = TranslatedSource(source);
  widget->setProperty(key.constData(), QStringList{source, shown});
  return shown;
}

void RetranslateWidget(QWidget* widget) {
  const auto again = [](const QString& text) { return Retranslated(text); };
  if (widget->isWindow()) {
    const QString title = RetranslatedFor(widget, "title", widget->windowTitle());
    if (title != widget->windowTitle()) widget->setWindowTitle(title);
  }
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    const QString text = RetranslatedFor(widget, "text", label->text());
    if (text != label->text()) label->setText(text);
    if (IsProgramText(text) && !label->wordWrap() && label->pixmap().isNull()) {
      const QFontMetrics metrics = label->fontMetrics();
      FitWidth(label, std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).right() + 1) +
                          2 * label->margin() + 2 * label->frameWidth());
    }
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    const QString text = RetranslatedFor(widget, "text", button->text());
    if (text != button->text()) button->setText(text);
    // A radio button or check box grows with its caption; a push button
    // keeps its size, which every caption fits.
    if (IsProgramText(text) && qobject_cast<QPushButton*>(button) == nullptr)
      FitWidth(button, button->sizeHint().width());
  } else if (auto* menu = qobject_cast<QMenu*>(widget)) {
    menu->setTitle(again(menu->title()));
    for (QAction* action : menu->actions()) action->setText(again(action->text()));
  } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    group->setTitle(again(group->title()));
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    for (int k = 0; k < combo->count(); ++k) {
      const QString text = again(combo->itemText(k));
      if (text != combo->itemText(k)) combo->setItemText(k, text);
    }
  } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
    for (int k = 0; k < list->count(); ++k) list->item(k)->setText(again(list->item(k)->text()));
  } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    edit->setPlaceholderText(again(edit->placeholderText()));
  }
  const QString name = RetranslatedFor(widget, "name", widget->accessibleName());
  if (name != widget->accessibleName()) widget->setAccessibleName(name);
  const QString description = RetranslatedFor(widget, "description", widget->accessibleDescription());
  if (description != widget->accessibleDescription()) widget->setAccessibleDescription(description);
  const QString tip = again(widget->toolTip());
  if (tip != widget->toolTip()) widget->setToolTip(tip);
}

}  // namespace

bool InstallTranslators(TLanguage language, const QString& qtFolder) {
  for (QTranslator** installed : {&programTranslator, &qtTranslator}) {
    if (*installed == nullptr) continue;
    QCoreApplication::removeTranslator(*installed);
    delete *installed;
    *installed = nullptr;
  }
  // Qt's own texts (its dialogs and standard buttons) are English; the
  // Dutch ones come from its translations. Without them (a system that lacks
  // the file, or a damaged one) Qt speaks English and the program carries on.
  if (language == TLanguage::Dutch) {
    auto* qt = new QTranslator(QCoreApplication::instance());
    if (qt->load(QStringLiteral("qtbase_nl"), qtFolder) && QCoreApplication::installTranslator(qt))
      qtTranslator = qt;
    else
      delete qt;
  }
  // The program's English texts are compiled into it; Dutch is its source.
  if (language == TLanguage::English) {
    auto* program = new QTranslator(QCoreApplication::instance());
    if (program->load(QStringLiteral(":/i18n/kavrund_en.qm")) && QCoreApplication::installTranslator(program))
      programTranslator = program;
    else
      delete program;
  }
  return language == TLanguage::English || qtTranslator != nullptr;
}

// Remembers what it returns, so that a switch of language finds the text
// again on screen.
QString Texts::tr(const char* sourceText, const char* disambiguation, int n) {
  const QString shown = QCoreApplication::translate("Texts", sourceText, disambiguation, n);
  Remember(QString::fromUtf8(sourceText), shown);
  return shown;
}

QString CoreText(const std::string& dutch) {
  const std::string_view shown = Tx(dutch);
  const QString text = QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
  Remember(QString::fromUtf8(dutch.data(), static_cast<qsizetype>(dutch.size())), text);
  return text;
}

TLanguage RememberedLanguage() {
  QSettings settings = UserSettings();
  return settings.value(SettingsKey()).toString() == LanguageCode(TLanguage::English) ? TLanguage::English
                                                                                       : TLanguage::Dutch;
}

void StartLanguage(TLanguage language) {
  SetLanguage(language);
  InstallTranslators(language, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

void ChooseLanguage(TLanguage language) {
  StartLanguage(language);
  const QWidgetList windows = QApplication::topLevelWidgets();
  for (QWidget* window : windows) RetranslateTree(window);
  // Then the windows' own texts that depend on their state. A window passes
  // the event on to its children, the windows it owns among them.
  for (QWidget* window : windows) {
    if (window->parentWidget() != nullptr) continue;
    QEvent event(QEvent::LanguageChange);
    QCoreApplication::sendEvent(window, &event);
  }
  QSettings settings = UserSettings();
  settings.setValue(SettingsKey(), LanguageCode(language));
}

void SwitchLanguage() {
  ChooseLanguage(Language() == TLanguage::Dutch ? TLanguage::English : TLanguage::Dutch);
}

namespace {

// Ctrl+L in any window of the program, modal ones and the teaching aids'
// included, before the focused control sees the key.
class TLanguageKey : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_L || key->modifiers() != Qt::ControlModifier) return false;
    if (!key->isAutoRepeat()) SwitchLanguage();
    return true;
  }
};

}  // namespace

void InstallLanguageKey() {
  static QPointer<TLanguageKey> filter;
  if (filter != nullptr) return;
  filter = new TLanguageKey(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(filter);
}

void KeepSource(QAbstractButton* button, const char* source) {
  if (button == nullptr) return;
  button->setProperty(SourceKey("text").constData(), QStringList{QString::fromUtf8(source), button->text()});
}

void RetranslateTree(QWidget* root) {
  RetranslateWidget(root);
  for (QWidget* child : root->findChildren<QWidget*>()) RetranslateWidget(child);
}
