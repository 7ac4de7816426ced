#include "dialogs/print_layout.h"

#include "dialogs/notation_lines.h"

#include <algorithm>

namespace Printing {

double PageMetrics::LineHeight(TextStyle style) const
{
    switch (style) {
    case TextStyle::Title:
        return titleLine;
    case TextStyle::Body:
        return bodyLine;
    case TextStyle::Small:
        return smallLine;
    case TextStyle::Mono:
        return monoLine;
    case TextStyle::Caption:
        return captionLine;
    }
    return bodyLine;
}

double PageMetrics::TextWidth(TextStyle style, const QString& text) const
{
    return measure ? measure(style, text) : 0;
}

namespace {

// Lines placed down the pages one after the other.
class Flow {
public:
    explicit Flow(const PageMetrics& metrics) : metrics_(metrics), document_(1) { }

    double Top() const { return y_; }
    double Room() const { return metrics_.height - y_; }
    bool AtPageTop() const { return y_ == 0; }
    Page& Current() { return document_.back(); }

    void NewPage()
    {
        document_.emplace_back();
        y_ = 0;
    }
    // A line of text, on a new page when it does not fit on this one, and
    // narrowed when it is wider than the page.
    void Line(TextStyle style, const QString& text, double scale = 1)
    {
        const double width = metrics_.TextWidth(style, text) * scale;
        if (width > metrics_.width && metrics_.width > 0)
            scale *= metrics_.width / width;
        const double height = metrics_.LineHeight(style) * scale;
        if (height > Room() && !AtPageTop())
            NewPage();
        if (!text.isEmpty())
            Current().texts.push_back({style, 0, y_, text, scale});
        y_ += height;
    }
    void Advance(double height) { y_ += height; }

    Document Finish() { return std::move(document_); }

private:
    const PageMetrics& metrics_;
    Document document_;
    double y_ = 0;
};

void Header(Flow& flow, const GameHeader& header)
{
    flow.Line(TextStyle::Title, QStringLiteral("Marrowdale game, ") + header.white
                                    + QStringLiteral(" vs. ") + header.black);
    flow.Line(TextStyle::Body, QString());
    flow.Line(TextStyle::Body, QString());
    flow.Line(TextStyle::Body, QStringLiteral("Game name : ") + header.name);
    flow.Line(TextStyle::Body, QStringLiteral("White : ") + header.white);
    flow.Line(TextStyle::Body, QStringLiteral("Black : ") + header.black);
    flow.Line(TextStyle::Body, QStringLiteral("Date started : ") + header.dateStarted);
}

// A diagram is ten squares wide and high; diagrams side by side keep half
// a square between them.
constexpr double DiagramSquares = 10;
constexpr double DiagramGap = 0.5;

// The table of notation lines: `columns` columns of `rows` lines, filled
// down each column first, on the lines' own pages. A table line narrower
// than the page is printed at full size; a line of `scaledFor` columns wider
// than the page is scaled down so no column is cut off. Gives the most
// columns a page of it fills.
int NotationTable(Flow& flow, const std::vector<std::string>& lines, int columns, int rows,
                  int scaledFor, const PageMetrics& metrics)
{
    const double lineWidth =
        double(scaledFor) * double(Support::NotationCellWidth) * metrics.monoAdvance;
    const double scale = lineWidth > metrics.width && lineWidth > 0 ? metrics.width / lineWidth : 1;
    const double rowHeight = metrics.monoLine * scale;
    const auto fitting = [&] { return std::max(1, int(flow.Room() / rowHeight)); };

    const int count = int(lines.size());
    int used = 0;
    for (int first = 0; first < count;) {
        const int wanted = std::min(rows, count - first);
        if (!flow.AtPageTop() && (first > 0 || fitting() < wanted))
            flow.NewPage();
        const int rowsHere = std::min(rows, fitting());
        used = std::max(used, std::min(columns, (count - first + rowsHere - 1) / rowsHere));
        for (int r = 0; r < rowsHere && first + r < count; ++r) {
            std::string text;
            for (int c = 0; c < columns; ++c) {
                const int index = first + c * rowsHere + r;
                if (index < count)
                    text += Support::NotationCell(lines[std::size_t(index)]);
            }
            flow.Line(TextStyle::Mono, QString::fromStdString(text), scale);
        }
        first += columns * rowsHere;
    }
    return used;
}

} // namespace

Document LayoutDiagrams(const GameHeader& header, const std::vector<Diagram>& diagrams, int columns,
                        int rows, const PageMetrics& metrics)
{
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    Flow flow(metrics);
    Header(flow, header);
    flow.Line(TextStyle::Body, QString());

    const double across = columns * DiagramSquares + (columns - 1) * DiagramGap;
    const double tallest = (metrics.height - metrics.captionLine) / (DiagramSquares + DiagramGap);
    const double square = std::max(1.0, std::min({DiagramSquare, metrics.width / across, tallest}));
    const double rowHeight = metrics.captionLine + (DiagramSquares + DiagramGap) * square;

    int rowsOnPage = 0;
    for (std::size_t first = 0; first < diagrams.size(); first += std::size_t(columns)) {
        if (rowsOnPage == rows || (rowHeight > flow.Room() && !flow.AtPageTop())) {
            flow.NewPage();
            rowsOnPage = 0;
        }
        const double top = flow.Top();
        for (std::size_t i = first; i < std::min(diagrams.size(), first + std::size_t(columns)); ++i) {
            const double x = double(i - first) * (DiagramSquares + DiagramGap) * square;
            // The caption starts over the board's left edge, inside the frame's
            // square, and ends by the diagram's right edge: on diagrams shrunk to
            // fit many across, a caption too long for that is narrowed, so it
            // never runs into its neighbour's. It keeps to its diagram's top.
            const double width = metrics.TextWidth(TextStyle::Caption, diagrams[i].caption);
            const double room = (DiagramSquares - 1) * square;
            const double scale = width > room ? room / width : 1;
            flow.Current().texts.push_back({TextStyle::Caption, x + square,
                                            top + metrics.captionLine * (1 - scale), diagrams[i].caption,
                                            scale});
            flow.Current().diagrams.push_back({x, top + metrics.captionLine, square, diagrams[i].lines});
        }
        flow.Advance(rowHeight);
        ++rowsOnPage;
    }
    return flow.Finish();
}

Document LayoutNotation(const GameHeader& header, const std::vector<std::string>& lines, int columns,
                        int rows, const PageMetrics& metrics)
{
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    Flow flow(metrics);
    Header(flow, header);
    flow.Line(TextStyle::Small, QString());
    flow.Line(TextStyle::Small, QString());
    const auto fits = [&metrics](const std::string& line) {
        return metrics.TextWidth(TextStyle::Small, QString::fromStdString(line)) <= metrics.width;
    };
    for (const std::string& line : Support::ParagraphLines(lines, Support::ParagraphWidth, fits))
        flow.Line(TextStyle::Small, QString::fromStdString(line));
    flow.Line(TextStyle::Small, QString());
    flow.Line(TextStyle::Small, QString());

    // The table is scaled for the columns the game fills, not for those
    // asked for and left empty; a page holding fewer rows than asked (below
    // the paragraph) may fill more, and is laid out again for them.
    const int count = int(lines.size());
    int filled = std::clamp((count + rows - 1) / rows, 1, columns);
    for (;;) {
        Flow table = flow;
        const int used = NotationTable(table, lines, columns, rows, filled, metrics);
        if (used <= filled)
            return table.Finish();
        filled = used;
    }
}

Document LayoutCurrentBoard(const GameHeader& header, const QString& moveLine,
                            const Support::DiagramText& board, const PageMetrics& metrics)
{
    Flow flow(metrics);
    Header(flow, header);
    flow.Line(TextStyle::Body, moveLine);
    flow.Line(TextStyle::Body, QString());
    double square = std::min(BoardSquare, metrics.width / DiagramSquares);
    if (square * DiagramSquares > flow.Room()) {
        if (flow.Room() < metrics.height / 2)
            flow.NewPage();
        square = std::min(square, flow.Room() / DiagramSquares);
    }
    flow.Current().diagrams.push_back({0, flow.Top(), std::max(square, 1.0), board});
    return flow.Finish();
}

QStringList PageTexts(const Page& page)
{
    std::vector<TextItem> texts = page.texts;
    std::stable_sort(texts.begin(), texts.end(), [](const TextItem& a, const TextItem& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    QStringList result;
    for (const TextItem& text : texts)
        result << text.text;
    return result;
}

} // namespace Printing
