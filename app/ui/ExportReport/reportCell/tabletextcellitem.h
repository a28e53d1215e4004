// The text cell of a table: a text drawn inside a margin of 10 pixels, either wrapped (the row
// grows to hold every line) or cut to the prefix that fits on one line.
// Its parent is always its table item, whose grid keeps the cells of a row equally high.
// GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/tablecellitem.h"

#include <QFont>
#include <QFontMetricsF>
#include <QRectF>
#include <QString>

namespace Tarvik {

class TableTextCellItem : public TableCellItem
{
public:
    static constexpr int kMargin = 10;
    // How a wrapped text breaks in a line of the width: between words while every word fits
    // the line, anywhere once a word (a name or number without spaces) is wider than it.
    static int wrapFlags(const QString& text, const QFontMetricsF& metrics, double lineWidth);

    TableTextCellItem(int row, int column, QGraphicsItem* parent);
    TableTextCellItem(int row, int column, QGraphicsItem* parent, const QFont& reportFont);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Stores, then fits the text.
    void setWidth(double width) override;
    // At least the minimum height; then the row follows this cell's height.
    void setHeight(double height) override;
    // Fits the text again.
    void setPixelSize(int size) override;
    void setAlignment(int flags) override;
    // A text cell keeps its vertical alignment: this does nothing.
    void setVerticalAlignment(int flags) override;
    // The rectangle the shown text needs in the text area, grown by the two margins.
    QRectF textRect() const override;

    void setText(const QString& text);
    QString text() const;
    // The part of the text the cell shows (all of it with word wrap).
    QString shownText() const;
    void setWordWrap(bool wrap);
    bool wordWrap() const;
    // Where the text went at the last paint; empty before the first one.
    QRectF paintedTextRect() const;

    // Chooses the shown text: with word wrap the whole text and a height that holds it; without,
    // the longest prefix that leaves a margin free beside it (at least the first character).
    void fitText();

private:
    QString m_text;
    bool m_wordWrap = true;
    QString m_shownText;
    QRectF m_paintedTextRect;
    // The last textRect and what it was measured from: a table's layout asks every cell of the
    // table again, mostly with nothing changed but the cell's height, which only moves the text.
    struct MeasuredText
    {
        QFont font;
        QString text;
        double width = 0;
        double height = 0;
        int alignment = 0;
        QRectF rect;
        // The size holds in a box of any height (see remember).
        bool heightFree = false;
        bool valid = false;
        bool matches(const QFont& f, const QString& t, double w, int a) const
        {
            return valid && width == w && alignment == a && text == t && font == f;
        }
        // The rectangle in a cell of that height.
        QRectF movedTo(double cellHeight, int flags) const;
    };
    // Keeps what the shown text needs in the cell as it is (bounds measured in the text area).
    void remember(const QRectF& bounds) const;
    mutable MeasuredText m_measured;
    // What the last fitText measured and found (the wrapped text's height and how it breaks,
    // or the length of the prefix shown): a table sets its cells' width, alignment, size and
    // text one after the other, each fitting the same text again.
    struct FittedText
    {
        QFont font;
        QString text;
        double width = 0;
        int alignment = 0;
        bool wordWrap = false;
        double value = 0;
        // wrapFlags of the text at the width (wrapped texts only; 0 otherwise).
        int wrapFlags = 0;
        bool valid = false;
        bool matches(const QFont& f, const QString& t, double w, int a, bool wrap) const
        {
            return valid && width == w && alignment == a && wordWrap == wrap && text == t && font == f;
        }
    };
    FittedText m_fitted;
};

} // namespace Tarvik
