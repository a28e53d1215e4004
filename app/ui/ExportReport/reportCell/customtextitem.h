// The text of a custom table's cell: a rich text item inside the cell's margins that wraps at
// any character, asks its table for another row height when its text needs 10 pixels more or
// less than the row has, and edits in place (Return ends editing, Alt+Return breaks the line,
// Ctrl+V pastes plain text). Its parent is the cell. GUI thread only.
#pragma once

#include <QGraphicsTextItem>

namespace Tarvik {

class CustomTextItem : public QGraphicsTextItem
{
    Q_OBJECT

public:
    // The longest text a paste inserts.
    static constexpr int kMaxPasteLength = 65536;

    explicit CustomTextItem(QGraphicsItem* parent);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Moves the text to (left, top) and checks the row height again.
    void setMargins(double left, double top, double right, double bottom);
    double leftMargin() const { return m_leftMargin; }
    double topMargin() const { return m_topMargin; }
    double rightMargin() const { return m_rightMargin; }
    double bottomMargin() const { return m_bottomMargin; }
    void setTextWidthFor(double width);
    // Ends in-place editing.
    void stopEditing();
    bool isEditing() const;

public slots:
    void onSizeChanged();

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool sceneEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Ends editing here and edits the next free-text cell of the table (step 1) or the one
    // before it (step -1), row by row; nothing past the table's first or last cell.
    void moveToNeighbourCell(int step);

    QFont m_font;
    double m_leftMargin = 0;
    double m_topMargin = 0;
    double m_rightMargin = 0;
    double m_bottomMargin = 0;
};

} // namespace Tarvik
