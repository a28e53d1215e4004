#include "app/ui/ExportReport/reportCell/tabletextcellitem.h"

#include "app/ui/ExportReport/reportCell/tablecellgrid.h"
#include "app/ui/ExportReport/reportCell/tableunititem.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace Tarvik {

TableTextCellItem::TableTextCellItem(int row, int column, QGraphicsItem* parent) : TableCellItem(row, column, parent)
{
}

TableTextCellItem::TableTextCellItem(int row, int column, QGraphicsItem* parent, const QFont& reportFont)
    : TableCellItem(row, column, parent, reportFont)
{
}

void TableTextCellItem::setWidth(double width)
{
    storeWidth(width);
    fitText();
}

void TableTextCellItem::setHeight(double height)
{
    storeHeight(std::max(m_minimumHeight, height));
    if (TableUnitItem* table = tableItem()) {
        if (TableCellGrid* grid = table->grid())
            grid->alignRowHeights(row(), column());
    }
}

void TableTextCellItem::setPixelSize(int size)
{
    TableCellItem::setPixelSize(size);
    fitText();
}

void TableTextCellItem::setAlignment(int flags)
{
    m_alignment = flags;
    fitText();
}

void TableTextCellItem::setVerticalAlignment(int flags)
{
    Q_UNUSED(flags)
}

int TableTextCellItem::wrapFlags(const QString& text, const QFontMetricsF& metrics, double lineWidth)
{
    // Words are what lies between runs of the six ASCII white-space characters (what "\s"
    // matches without Unicode properties); scanned in place, as every layout of a table asks
    // this of every cell, most of them empty.
    const auto isSpace = [](QChar c) { return c == QLatin1Char(' ') || (c.unicode() >= 9 && c.unicode() <= 13); };
    const int size = text.size();
    int i = 0;
    while (i < size) {
        while (i < size && isSpace(text.at(i)))
            ++i;
        const int start = i;
        while (i < size && !isSpace(text.at(i)))
            ++i;
        if (i > start && metrics.horizontalAdvance(text.mid(start, i - start)) > lineWidth)
            return Qt::TextWrapAnywhere;
    }
    return Qt::TextWordWrap;
}

namespace {

// What a text needs in a box, measured as the cell measures it. The cells of a table share
// their font, column widths and row heights, and most of their texts (empty ones above all), so
// a table of a hundred rows measured the same text in the same box hundreds of times: the
// measurements of the GUI thread are kept, a few thousand at most, and forgotten whenever the
// application's fonts change.
struct Measure
{
    QFont font;
    QString text;
    double width;
    double height;
    int alignment;
    bool operator==(const Measure& other) const
    {
        return width == other.width && height == other.height && alignment == other.alignment && text == other.text
               && font == other.font;
    }
};

uint qHash(const Measure& key, uint seed = 0)
{
    return ::qHash(key.text, seed) ^ ::qHash(key.font, seed) ^ ::qHash(key.width, seed) ^ ::qHash(key.height, seed)
           ^ uint(key.alignment);
}

struct Measured
{
    QRectF bounds;
    int wrapFlags;
};

Measured measureText(const QFont& font, const QString& text, const QRectF& box, int alignment)
{
    const auto measure = [&] {
        const QFontMetricsF metrics(font);
        const int flags = TableTextCellItem::wrapFlags(text, metrics, box.width());
        return Measured{metrics.boundingRect(box, alignment | flags, text), flags};
    };
    QCoreApplication* const app = qGuiApp;
    if (!qGuiApp || QThread::currentThread() != app->thread())
        return measure();
    static QHash<Measure, Measured>* kept = nullptr;
    if (!kept) {
        kept = new QHash<Measure, Measured>;
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, [] { kept->clear(); });
        QObject::connect(app, &QObject::destroyed, [] {
            delete kept;
            kept = nullptr;
        });
    }
    constexpr int kKept = 4096;
    Measure key{font, text, box.width(), box.height(), alignment};
    const auto found = kept->constFind(key);
    if (found != kept->constEnd())
        return found.value();
    if (kept->size() >= kKept)
        kept->clear();
    const Measured measured = measure();
    kept->insert(std::move(key), measured);
    return measured;
}

} // namespace

QRectF TableTextCellItem::textRect() const
{
    if (m_measured.matches(m_font, m_shownText, m_width, m_alignment)) {
        if (m_measured.height == m_height)
            return m_measured.rect;
        if (m_measured.heightFree)
            return m_measured.movedTo(m_height, m_alignment);
    }
    const QRectF box(0, 0, m_width - 2 * kMargin, m_height - 2 * kMargin);
    remember(measureText(m_font, m_shownText, box, m_alignment).bounds);
    return m_measured.rect;
}

void TableTextCellItem::remember(const QRectF& bounds) const
{
    QRectF needed = bounds;
    needed.setWidth(needed.width() + 2 * kMargin);
    needed.setHeight(needed.height() + 2 * kMargin);
    // A text with length variants takes the first variant that fits the box, whose height
    // then counts; any other text needs the same size in any box of its width.
    const bool heightFree = !m_shownText.contains(QChar(ushort(0x9c)));
    m_measured = MeasuredText{m_font, m_shownText, m_width, m_height, m_alignment, needed, heightFree, true};
}

QRectF TableTextCellItem::MeasuredText::movedTo(double cellHeight, int flags) const
{
    // The text sits where the vertical alignment puts it in the box of the other height.
    QRectF moved = rect;
    const double grown = cellHeight - height;
    if (flags & Qt::AlignBottom)
        moved.translate(0, grown);
    else if (flags & Qt::AlignVCenter)
        moved.translate(0, grown / 2);
    return moved;
}

void TableTextCellItem::setText(const QString& text)
{
    m_text = text;
    fitText();
}

QString TableTextCellItem::text() const
{
    return m_text;
}

QString TableTextCellItem::shownText() const
{
    return m_shownText;
}

void TableTextCellItem::setWordWrap(bool wrap)
{
    m_wordWrap = wrap;
    fitText();
}

bool TableTextCellItem::wordWrap() const
{
    return m_wordWrap;
}

QRectF TableTextCellItem::paintedTextRect() const
{
    return m_paintedTextRect;
}

void TableTextCellItem::fitText()
{
    m_shownText = m_text;
    const bool known = m_fitted.matches(m_font, m_text, m_width, m_alignment, m_wordWrap);
    if (m_wordWrap) {
        // The height a wrapped text needs depends on the line width, not on the box's height.
        double wanted = m_fitted.value;
        if (!known) {
            const QRectF box(0, 0, m_width - 2 * kMargin, m_height - 2 * kMargin);
            const Measured measured = measureText(m_font, m_text, box, m_alignment);
            // The shown text is the whole text: what it needs is the cell's text rectangle too.
            remember(measured.bounds);
            wanted = m_measured.rect.height();
            m_fitted = FittedText{m_font, m_text, m_width, m_alignment, m_wordWrap, wanted, measured.wrapFlags, true};
        }
        if (std::abs(wanted - m_height) > 1e-8)
            setHeight(wanted);
    } else if (!m_text.isEmpty()) {
        // The longest prefix after which a margin stays free; the first character otherwise.
        int n = int(m_fitted.value);
        if (!known) {
            const QFontMetricsF metrics(m_font);
            const double room = m_width - 2 * kMargin - kMargin;
            n = m_text.size();
            while (n > 1 && !(room > metrics.horizontalAdvance(m_text.left(n))))
                --n;
            m_fitted = FittedText{m_font, m_text, m_width, m_alignment, m_wordWrap, double(n), 0, true};
        }
        m_shownText = m_text.left(n);
    }
    update();
}

void TableTextCellItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    painter->save();
    painter->setPen(m_textColor);
    painter->setFont(m_font);
    const QRectF box(kMargin, kMargin, m_width - 2 * kMargin, m_height - 2 * kMargin);
    if (m_wordWrap) {
        const int flags = m_fitted.matches(m_font, m_text, m_width, m_alignment, m_wordWrap)
                              ? m_fitted.wrapFlags
                              : wrapFlags(m_text, QFontMetricsF(m_font), box.width());
        painter->drawText(box, m_alignment | flags, m_text, &m_paintedTextRect);
    } else {
        painter->drawText(box, m_alignment, m_shownText, &m_paintedTextRect);
    }
    painter->restore();
    TableCellItem::paint(painter, option, widget);
}

} // namespace Tarvik
