/*
 * Turns a laid-out Document into printed pages and supplies the measurements the layout needs.
 * MeasurePage reads the printable area and each style's line height from the same style fonts that
 * DrawText uses, and gives a width function bound to the printer's fonts. RenderDocument scales
 * the painter so that one unit is one point, then draws each page's diagrams and afterwards its
 * texts. Pieces are drawn as glyph outlines from a font family loaded on its own.
 */
#include "dialogs/print_renderer.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>

#include <map>

namespace Printing {

namespace {

// Sizes in points; fonts are given pixel sizes in the painter's point
// coordinates, so they print at these sizes on any printer resolution.
QFont StyleFont(TextStyle style)
{
    QFont font = QFontDatabase::systemFont(style == TextStyle::Mono ? QFontDatabase::FixedFont
                                                                    : QFontDatabase::GeneralFont);
    switch (style) {
    case TextStyle::Title:
        font.setPixelSize(14);
        font.setBold(true);
        break;
    case TextStyle::Body:
        font.setPixelSize(12);
        break;
    case TextStyle::Small:
        font.setPixelSize(10);
        break;
    case TextStyle::Mono:
        font.setPixelSize(12);
        font.setFixedPitch(true);
        break;
    case TextStyle::Caption:
        font.setPixelSize(12);
        break;
    }
    // No ligatures: "Draw offer" prints (and reads back) letter by letter.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

QString GlyphFamily()
{
    // The static lambda runs once, on the first call. If the file does not load, the family list
    // is empty and the name is used as it stands.
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QStringLiteral("DejaVu Sans") : families.first();
    }();
    return family;
}

// The glyph U+2654.. of a piece letter (either case, either square shade):
// White pieces are drawn as the outlined glyph over a white fill, Black as
// the solid glyph.
struct Glyph {
    QChar outline;
    QChar solid;
    bool white = false;
};

bool PieceOf(char square, Glyph& glyph)
{
    // King, queen, rook, bishop, knight, pawn from U+2654; +6 solid.
    static const char light[] = "kqrbnp";
    static const char dark[] = "lwtvmo";
    const char lower = char(std::tolower(static_cast<unsigned char>(square)));
    // A letter's index in either table picks the glyph. Index 2 gives outline U+2656 and solid
    // U+265C.
    for (int i = 0; i < 6; ++i)
        if (lower == light[i] || lower == dark[i]) {
            glyph.outline = QChar(0x2654 + i);
            glyph.solid = QChar(0x2654 + 6 + i);
            // A lowercase letter marks a White piece and an uppercase letter a Black one.
            glyph.white = square == lower;
            return true;
        }
    return false;
}

bool IsDarkSquare(char square)
{
    // Any other character, including the light-table piece letters, gets a white square.
    return square == '/' || std::string_view("tmvwloTMVWLO").find(square) != std::string_view::npos;
}

void DrawPiece(QPainter& painter, const QRectF& cell, const Glyph& glyph)
{
    QFont font(GlyphFamily());
    // The glyph is 90% of the square, kept to at least 1 pixel: a 12-point square gives int(10.8)
    // = 10.
    font.setPixelSize(std::max(1, int(cell.height() * 0.9)));
    // NoFontMerging stops Qt from borrowing the glyph from another font.
    font.setStyleStrategy(QFont::NoFontMerging);
    QPainterPath solid;
    solid.addText(0, 0, font, QString(glyph.solid));
    QPainterPath outline;
    outline.addText(0, 0, font, QString(glyph.outline));
    // The shift comes from the solid glyph's box and is applied to both paths, so the outline lies
    // over the white fill.
    const QPointF shift = cell.center() - solid.boundingRect().center();
    painter.save();
    painter.translate(shift);
    painter.setPen(Qt::NoPen);
    if (glyph.white) {
        painter.setBrush(Qt::white);
        painter.drawPath(solid);
        painter.setBrush(Qt::black);
        painter.drawPath(outline);
    } else {
        painter.setBrush(Qt::black);
        painter.drawPath(solid);
    }
    painter.restore();
}

void DrawDiagram(QPainter& painter, const DiagramItem& diagram)
{
    const double s = diagram.square;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Only the inner 8 by 8 characters are drawn. Row and column 0 and 9 are skipped, and column 1
    // lands one square in from diagram.x: with s = 12 it starts at x + 12.
    for (int line = 1; line <= 8; ++line)
        for (int column = 1; column <= 8; ++column) {
            const char square = diagram.lines[std::size_t(line)][std::size_t(column)];
            const QRectF cell(diagram.x + column * s, diagram.y + line * s, s, s);
            painter.fillRect(cell, IsDarkSquare(square) ? QColor(0xB4, 0xB4, 0xB4) : QColor(Qt::white));
            Glyph glyph;
            if (PieceOf(square, glyph))
                DrawPiece(painter, cell, glyph);
        }
    // The frame: a heavy line round the board and a fine one outside it.
    const QRectF board(diagram.x + s, diagram.y + s, 8 * s, 8 * s);
    painter.setBrush(Qt::NoBrush);
    // The heavy pen is 0.08 s wide and its rectangle sits 0.04 s outside the board, so the line's
    // inner edge meets the board's edge. With s = 36 the pen is 2.88 points, and the fine
    // 0.9-point line runs 7.2 points out.
    painter.setPen(QPen(Qt::black, s * 0.08));
    painter.drawRect(board.adjusted(-s * 0.04, -s * 0.04, s * 0.04, s * 0.04));
    painter.setPen(QPen(Qt::black, s * 0.025));
    painter.drawRect(board.adjusted(-s * 0.2, -s * 0.2, s * 0.2, s * 0.2));
    painter.restore();
}

void DrawText(QPainter& painter, const TextItem& text)
{
    const QFont font = StyleFont(text.style);
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The scale comes after the translate, so a narrowed line shrinks toward its own top left.
    // drawText takes a baseline, hence the ascent below the top.
    painter.translate(text.x, text.y);
    painter.scale(text.scale, text.scale);
    painter.drawText(QPointF(0, QFontMetricsF(font).ascent()), text.text);
    painter.restore();
}

} // namespace

PageMetrics MeasurePage(const QPrinter& printer)
{
    const QRectF area = printer.pageLayout().paintRect(QPageLayout::Point);
    PageMetrics metrics;
    metrics.width = area.width();
    metrics.height = area.height();
    metrics.titleLine = QFontMetricsF(StyleFont(TextStyle::Title)).lineSpacing();
    metrics.bodyLine = QFontMetricsF(StyleFont(TextStyle::Body)).lineSpacing();
    metrics.smallLine = QFontMetricsF(StyleFont(TextStyle::Small)).lineSpacing();
    metrics.monoLine = QFontMetricsF(StyleFont(TextStyle::Mono)).lineSpacing();
    metrics.captionLine = QFontMetricsF(StyleFont(TextStyle::Caption)).lineSpacing();
    // The advance of 'M' stands for every character of the fixed-width face.
    metrics.monoAdvance = QFontMetricsF(StyleFont(TextStyle::Mono)).horizontalAdvance(QLatin1Char('M'));
    // Each style's font as the printer sets it.
    std::map<TextStyle, QFont> fonts;
    for (TextStyle style :
         {TextStyle::Title, TextStyle::Body, TextStyle::Small, TextStyle::Mono, TextStyle::Caption})
        fonts.emplace(style, QFont(StyleFont(style), &printer));
    // The map is moved into the lambda, so the function keeps its fonts after MeasurePage returns.
    // All five styles are inserted, so at() finds each one.
    metrics.measure = [fonts = std::move(fonts)](TextStyle style, const QString& text) {
        return QFontMetricsF(fonts.at(style)).horizontalAdvance(text);
    };
    return metrics;
}

bool RenderDocument(const Document& document, QPrinter& printer, QString& error)
{
    QPainter painter;
    if (!painter.begin(&printer)) {
        error = QStringLiteral("The printer could not be opened.");
        return false;
    }
    // Work in points from the printable area's top left.
    const double toDevice = printer.resolution() / 72.0;
    for (std::size_t i = 0; i < document.size(); ++i) {
        // newPage comes only between pages, so a one-page document never asks for a second page.
        if (i > 0 && !printer.newPage()) {
            error = QStringLiteral("The printer could not start a new page.");
            painter.end();
            return false;
        }
        // The transform is reset and set again for each page, so each page starts from the same
        // point scale.
        painter.resetTransform();
        painter.scale(toDevice, toDevice);
        // Diagrams go first, so any text drawn where they overlap lands on top.
        for (const DiagramItem& diagram : document[i].diagrams)
            DrawDiagram(painter, diagram);
        for (const TextItem& text : document[i].texts)
            DrawText(painter, text);
    }
    const bool ended = painter.end();
    // The printer's state is checked after end(), as well as end()'s own result, before success is
    // reported.
    if (!ended || printer.printerState() == QPrinter::Error) {
        error = QStringLiteral("The printer reported an error.");
        return false;
    }
    return true;
}

} // namespace Printing
