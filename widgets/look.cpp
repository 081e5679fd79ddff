#include "widgets/look.h"

#include <QPalette>
#include <QWidget>

QColor BgrColour(uint32_t bgr) {
  return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

QFont ArialFont(int pixels, bool bold) {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

QFont ChartFont() {
  // 8 points at 96 dots per inch is 10.67 pixels, which the original platform
  // rounds to an 11-pixel font. Chart texts are drawn without antialiasing so
  // that every pixel of a chart is exactly black or the colour beneath; hinting
  // off keeps the small glyphs from being squeezed out of shape.
  QFont font = ArialFont(11);
  font.setStyleStrategy(QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

void SetWindowLook(QWidget* window, int clientWidth, int clientHeight) {
  window->setFixedSize(clientWidth, clientHeight);
  SetBackground(window, kWindowColour);
}

void SetBackground(QWidget* widget, uint32_t bgr) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, BgrColour(bgr));
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

void SetTextColour(QWidget* widget, uint32_t bgr) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, BgrColour(bgr));
  palette.setColor(QPalette::ButtonText, BgrColour(bgr));
  palette.setColor(QPalette::Text, BgrColour(bgr));
  widget->setPalette(palette);
}

QString TextFromBytes(const std::string& bytes) {
  const QByteArray raw(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QString utf8 = QString::fromUtf8(raw);
  if (!utf8.contains(QChar::ReplacementCharacter)) return utf8;
  // Windows-1252: Latin-1 except for 0x80..0x9F.
  static const char16_t k80[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                   0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
  QString text;
  text.reserve(raw.size());
  for (char c : raw) {
    const auto b = static_cast<unsigned char>(c);
    text += (b >= 0x80 && b < 0xA0) ? QChar(k80[b - 0x80]) : QChar(b);
  }
  return text;
}
