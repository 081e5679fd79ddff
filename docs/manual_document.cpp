// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "docs/manual_document.h"
#include "widgets/language.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <cmath>
#include <QTextDocument>
#include <QUrl>
#include <vector>

namespace {

constexpr const char* kStyleSheet = R"(
body { font-family: 'Liberation Serif'; font-size: 11pt; }
h1 { font-family: 'Liberation Sans'; font-size: 18pt; font-weight: bold; color: #800000;
     margin-top: 22px; margin-bottom: 10px; }
h1.nieuw { margin-top: 0px; page-break-before: always; }
h2 { font-family: 'Liberation Sans'; font-size: 13pt; font-weight: bold; color: #4a5666;
     margin-top: 14px; margin-bottom: 4px; }
h3 { font-family: 'Liberation Sans'; font-size: 11pt; font-weight: bold; margin-top: 10px; margin-bottom: 2px; }
p { margin-top: 0px; margin-bottom: 7px; }
li { margin-bottom: 3px; }
pre { font-family: 'Liberation Mono'; font-size: 9.5pt; background-color: #eef2f7; }
code { font-family: 'Liberation Mono'; font-size: 10pt; }
th { background-color: #bad2ea; font-family: 'Liberation Sans'; }
p.figuur { margin-top: 6px; margin-bottom: 2px; }
p.onderschrift { font-family: 'Liberation Sans'; font-size: 9pt; color: #4a5666; margin-bottom: 12px; }
p.kader { background-color: #eaf0f6; }
p.inhoud1 { font-family: 'Liberation Sans'; font-size: 10pt; font-weight: bold; margin-top: 4px; margin-bottom: 0px; }
p.inhoud2 { font-size: 10pt; margin-bottom: 0px; }
)";

// Comments other than the markers below are notes for whoever edits the
// source; they may mention tags, so they go before anything else is read.
QString DropComments(const QString& html) {
  static const QRegularExpression comment(QStringLiteral("<!--(?!TOC-->|FIG |/FIG-->|VAL |/VAL-->).*?-->"),
                                          QRegularExpression::DotMatchesEverythingOption);
  return QString(html).remove(comment);
}

// Blocks between <!--FIG name--> and <!--/FIG--> show the picture "name"; they
// are left out when the build could not make that picture.
QString DropMissingFigures(QString html, const std::map<QString, QImage>& pictures) {
  static const QRegularExpression figure(QStringLiteral("<!--FIG ([a-z0-9_-]+)-->(.*?)<!--/FIG-->"),
                                         QRegularExpression::DotMatchesEverythingOption);
  QString out;
  qsizetype last = 0;
  auto it = figure.globalMatch(html);
  while (it.hasNext()) {
    const QRegularExpressionMatch match = it.next();
    out += html.mid(last, match.capturedStart() - last);
    if (pictures.count(match.captured(1)) > 0) out += match.captured(2);
    last = match.capturedEnd();
  }
  out += html.mid(last);
  return out;
}

// <!--VAL name-->fallback<!--/VAL--> becomes the value "name" from the runs
// made for the manual, or keeps its fallback text when there is none.
QString FillValues(const QString& html, const std::map<QString, QString>& values) {
  static const QRegularExpression value(QStringLiteral("<!--VAL ([a-z0-9_.-]+)-->(.*?)<!--/VAL-->"),
                                        QRegularExpression::DotMatchesEverythingOption);
  QString out;
  qsizetype last = 0;
  auto it = value.globalMatch(html);
  while (it.hasNext()) {
    const QRegularExpressionMatch match = it.next();
    out += html.mid(last, match.capturedStart() - last);
    const auto found = values.find(match.captured(1));
    out += found != values.end() ? found->second : match.captured(2);
    last = match.capturedEnd();
  }
  out += html.mid(last);
  return out;
}

struct THeading {
  int level;      // 1 chapter, 2 section
  QString title;  // with its number
};

// Numbers <h1> and <h2> (1, 1.1, ...) except headings of class "los", and
// lists them for the table of contents.
QString NumberHeadings(const QString& html, std::vector<THeading>* headings) {
  static const QRegularExpression heading(QStringLiteral("<h([12])([^>]*)>(.*?)</h\\1>"),
                                          QRegularExpression::DotMatchesEverythingOption);
  QString out;
  qsizetype last = 0;
  int chapter = 0, section = 0;
  auto it = heading.globalMatch(html);
  while (it.hasNext()) {
    const QRegularExpressionMatch match = it.next();
    out += html.mid(last, match.capturedStart() - last);
    last = match.capturedEnd();
    const int level = match.captured(1).toInt();
    const QString attributes = match.captured(2);
    QString title = match.captured(3).trimmed();
    if (!attributes.contains(QStringLiteral("los"))) {
      if (level == 1) {
        ++chapter;
        section = 0;
        title = QString::number(chapter) + QStringLiteral("&nbsp;&nbsp;") + title;
      } else {
        ++section;
        title = QStringLiteral("%1.%2&nbsp;&nbsp;").arg(chapter).arg(section) + title;
      }
      headings->push_back({level, title});
    }
    out += QStringLiteral("<h%1%2>%3</h%1>").arg(level).arg(attributes, title);
  }
  out += html.mid(last);
  return out;
}

QString TableOfContents(const std::vector<THeading>& headings, const std::vector<int>& pages) {
  QString toc = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\">");
  for (size_t k = 0; k < headings.size(); ++k) {
    const THeading& h = headings[k];
    const QString page = k < pages.size() && pages[k] > 0 ? QString::number(pages[k]) : QStringLiteral("00");
    const QString indent = h.level == 1 ? QString() : QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;");
    const QString cls = h.level == 1 ? QStringLiteral("inhoud1") : QStringLiteral("inhoud2");
    toc += QStringLiteral("<tr><td><p class=\"%1\">%2%3</p></td><td align=\"right\"><p class=\"%1\">%4</p></td></tr>")
               .arg(cls, indent, h.title, page);
  }
  toc += QStringLiteral("</table>");
  return toc;
}

struct TLayout {
  QPdfWriter* writer;
  double pageWidth;
  double pageHeight;  // of the text, the footer band excluded
  double footerBand;
};

// A heading that lands in the last few lines of a page would stand there
// without its text: such a heading starts the next page instead.
void KeepHeadingsWithText(QTextDocument& document, const TLayout& layout) {
  const double room = layout.writer->resolution() * 0.9;  // about three lines of text
  QAbstractTextDocumentLayout* documentLayout = document.documentLayout();
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const int level = block.blockFormat().headingLevel();
    if (level < 1 || level > 3) continue;
    const QRectF rect = documentLayout->blockBoundingRect(block);
    const double pageEnd = (std::floor(rect.top() / layout.pageHeight) + 1) * layout.pageHeight;
    if (pageEnd - rect.bottom() >= room) continue;
    QTextBlockFormat format = block.blockFormat();
    format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(block).setBlockFormat(format);
    // A changed block format alone leaves parts of the old layout in place
    // (text then went missing from the drawn pages): lay out the rest anew.
    document.markContentsDirty(block.position(), document.characterCount() - block.position());
  }
}

// Sets the document up on the writer's pages and returns the page of each
// numbered heading, in document order.
std::vector<int> LayOut(QTextDocument& document, const QString& html, const TLayout& layout,
                        const std::map<QString, QImage>& pictures) {
  document.clear();
  document.setDefaultStyleSheet(QString::fromUtf8(kStyleSheet));
  document.setDefaultFont(QFont(QStringLiteral("Liberation Serif"), 11));
  document.documentLayout()->setPaintDevice(layout.writer);
  document.setPageSize(QSizeF(layout.pageWidth, layout.pageHeight));
  document.setDocumentMargin(0);
  // The program's pictures are pixel-exact: enlarged without smoothing, so a
  // PDF viewer or a printer shows sharp lines instead of blurring them.
  for (const auto& [name, image] : pictures)
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("kavrund:") + name),
                         image.scaled(image.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation));
  document.setHtml(html);
  KeepHeadingsWithText(document, layout);

  std::vector<int> pages;
  QAbstractTextDocumentLayout* documentLayout = document.documentLayout();
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const int level = block.blockFormat().headingLevel();
    if (level != 1 && level != 2) continue;
    if (!block.text().contains(QRegularExpression(QStringLiteral("^\\d+(\\.\\d+)?\\x{a0}")))) continue;
    const double top = documentLayout->blockBoundingRect(block).top();
    pages.push_back(int(top / layout.pageHeight) + 1);
  }
  return pages;
}

}  // namespace

QString PrepareManualHtml(const TManualContent& content) {
  std::vector<THeading> headings;
  return NumberHeadings(FillValues(DropMissingFigures(DropComments(content.html), content.pictures), content.values), &headings);
}

TManualResult WriteManualPdf(const TManualContent& content, const QString& pdfPath) {
  TManualResult result;
  std::vector<THeading> headings;
  const QString body =
      NumberHeadings(FillValues(DropMissingFigures(DropComments(content.html), content.pictures), content.values), &headings);
  if (!body.contains(QStringLiteral("<!--TOC-->"))) {
    result.error = QStringLiteral("the source has no <!--TOC--> marker");
    return result;
  }

  QPdfWriter writer(pdfPath);
  writer.setResolution(300);
  writer.setTitle(Texts::tr("Kavrund - Handleiding"));
  writer.setCreator(QStringLiteral("Kavrund"));
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(22, 20, 22, 14),
                                   QPageLayout::Millimeter));
  TLayout layout{&writer, double(writer.width()), 0, 0};
  layout.footerBand = writer.resolution() * 0.45;  // a little under 12 mm
  layout.pageHeight = writer.height() - layout.footerBand;

  // The page numbers in the contents depend on the layout, and the contents
  // take room themselves: lay out until the numbers stop changing.
  QTextDocument document;
  std::vector<int> pages;
  for (int round = 0; round < 4; ++round) {
    QString html = body;
    html.replace(QStringLiteral("<!--TOC-->"), TableOfContents(headings, pages));
    const std::vector<int> found = LayOut(document, html, layout, content.pictures);
    if (found.size() != headings.size()) {
      result.error = QStringLiteral("found %1 numbered headings in the layout, expected %2")
                         .arg(found.size())
                         .arg(headings.size());
      return result;
    }
    if (found == pages) break;
    pages = found;
  }

  const int pageCount = document.pageCount();
  QPainter painter;
  if (!painter.begin(&writer)) {
    result.error = QStringLiteral("cannot write ") + pdfPath;
    return result;
  }
  const QFont footerFont(QStringLiteral("Liberation Sans"), 8);
  for (int page = 0; page < pageCount; ++page) {
    if (page > 0) writer.newPage();
    painter.save();
    painter.translate(0, -page * layout.pageHeight);
    // One device pixel short of the page: the first line of the next page
    // starts exactly at the boundary and would otherwise be written here too,
    // clipped from sight but still in the PDF's text.
    document.drawContents(&painter, QRectF(0, page * layout.pageHeight, layout.pageWidth, layout.pageHeight - 1));
    painter.restore();
    if (page == 0) continue;  // the title page carries no footer
    painter.save();
    painter.setFont(footerFont);
    painter.setPen(QColor(74, 86, 102));
    const double lineY = writer.height() - layout.footerBand * 0.55;
    painter.drawLine(QPointF(0, lineY), QPointF(layout.pageWidth, lineY));
    const QRectF band(0, lineY, layout.pageWidth, writer.height() - lineY);
    painter.drawText(band, Qt::AlignLeft | Qt::AlignVCenter, Texts::tr("Kavrund 1.01 \u2013 Handleiding"));
    painter.drawText(band, Qt::AlignRight | Qt::AlignVCenter,
                     Texts::tr("pagina %1 van %2").arg(page + 1).arg(pageCount));
    painter.restore();
  }
  painter.end();
  result.pages = pageCount;
  return result;
}

QStringList ManualValueMismatches(const QString& html, const std::map<QString, QString>& values) {
  static const QRegularExpression value(QStringLiteral("<!--VAL ([a-z0-9_.-]+)-->(.*?)<!--/VAL-->"),
                                        QRegularExpression::DotMatchesEverythingOption);
  QStringList mismatches;
  auto it = value.globalMatch(html);
  while (it.hasNext()) {
    const QRegularExpressionMatch match = it.next();
    const QString name = match.captured(1);
    const QString written = match.captured(2);
    const auto found = values.find(name);
    if (found == values.end())
      mismatches << QStringLiteral("%1: the text says \"%2\", the replay made no such figure").arg(name, written);
    else if (found->second != written)
      mismatches << QStringLiteral("%1: the text says \"%2\", the replay shows \"%3\"").arg(name, written, found->second);
  }
  return mismatches;
}
