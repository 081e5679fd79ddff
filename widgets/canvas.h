// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The charts' canvas (chart/canvas.h) on the desktop: a back end that fills
// and writes into a QImage, with Qt's own text measurement, so every chart
// text is placed where Qt places it; and TCanvas, a chart canvas over an
// image that speaks in Qt's rectangles and strings.
//
// The image may have a device pixel ratio (QImage::devicePixelRatio), for a
// screen or projector that scales the desktop: the charts are drawn at the
// image's full resolution in the same logical layout.
#pragma once

#include <QFont>
#include <QPainter>
#include <QImage>
#include <QRect>
#include <QString>
#include <cstdint>

#include "chart/canvas.h"
#include "chart/chart_area.h"

// Where the chart area and the progress bar sit in a chart window.
inline constexpr QRect kChartRect{kChartLeft, kChartTop, kChartWidth, kChartHeight};
inline constexpr QRect kProgressRect{kProgressLeft, kProgressTop, kProgressWidth, kProgressHeight};

// The device pixels covered by a logical rectangle, its edges snapped.
QRect DeviceRect(const QRect& logical, double ratio);
// The smallest logical rectangle that covers the device rectangle `device`.
QRect LogicalRect(const QRect& device, double ratio);
// An image for `width` x `height` logical pixels at `ratio`, its device
// pixel ratio set (at ratio 1 a plain image of that size).
QImage CanvasImage(int width, int height, double ratio,
                   QImage::Format format = QImage::Format_RGB32);

QRect ToQRect(const TChartRect& rect);
TChartRect ToChartRect(const QRect& rect);

// The Qt font of a chart font: unsmoothed and unhinted, so that a chart's
// pixels are exactly ink or background.
QFont QtFont(const TChartFont& font);

// Qt's measurement of chart texts (QFontMetrics of the font at its pixel
// size), the one the desktop places its labels by.
class TQtTextMeasure : public TTextMeasure {
 public:
  TTextSize Measure(const std::string& text, const TChartFont& font) const override;

 private:
  // The last font asked for, made once.
  mutable TChartFont font_;
  mutable QFont qtFont_;
  mutable bool known_ = false;
};

// Draws into an image (Format_RGB32), which must outlive the back end, at the
// image's device pixel ratio.
class TQtImageBackEnd : public TChartBackEnd {
 public:
  explicit TQtImageBackEnd(QImage* image);
  int DeviceWidth() const override { return image_->width(); }
  int DeviceHeight() const override { return image_->height(); }
  double Ratio() const override { return ratio_; }
  void Fill(int left, int top, int right, int bottom, uint32_t bgr) override;
  void Text(int x, int baseline, const std::string& text, const TChartFont& font,
            uint32_t bgr) override;
  TTextSize Measure(const std::string& text, const TChartFont& font) const override;
  QImage& Image() { return *image_; }

 private:
  QImage* image_;
  double ratio_;
  TQtTextMeasure measure_;
};

// Fills and writes through a painter whose coordinates are device pixels, a
// surface of `width` x `height` of them at `ratio` (for what is drawn over a
// widget's screen).
class TQtPainterBackEnd : public TChartBackEnd {
 public:
  TQtPainterBackEnd(QPainter* painter, int width, int height, double ratio)
      : painter_(painter), width_(width), height_(height), ratio_(ratio) {}
  int DeviceWidth() const override { return width_; }
  int DeviceHeight() const override { return height_; }
  double Ratio() const override { return ratio_; }
  void Fill(int left, int top, int right, int bottom, uint32_t bgr) override;
  void Text(int x, int baseline, const std::string& text, const TChartFont& font,
            uint32_t bgr) override;
  TTextSize Measure(const std::string& text, const TChartFont& font) const override;

 private:
  QPainter* painter_;
  int width_, height_;
  double ratio_;
  TQtTextMeasure measure_;
};

class TCanvas : public TChartCanvas {
 public:
  // Draws into `image` (Format_RGB32), which must outlive the canvas, at the
  // image's device pixel ratio.
  explicit TCanvas(QImage* image);
  TCanvas(const TCanvas& other);
  TCanvas& operator=(const TCanvas& other);

  using TChartCanvas::TextOut;
  using TChartCanvas::TextWidth;
  void TextOut(int x, int y, const QString& text) { TextOut(x, y, text.toStdString()); }
  void TextOut(int x, int y, const char* text) { TextOut(x, y, std::string(text)); }
  int TextWidth(const QString& text) const { return TextWidth(text.toStdString()); }
  int TextWidth(const char* text) const { return TextWidth(std::string(text)); }

  // Bounding box of everything drawn since the last call, in logical
  // coordinates (a null rectangle when nothing was drawn).
  QRect TakeDirty() { return ToQRect(TakeChartDirty()); }

  QImage& Image() { return backEnd_.Image(); }

 private:
  TQtImageBackEnd backEnd_;
};
