// The horizontal header of the local file table: sections painted by hand, a tri-state check
// box in the first section (a press on it toggles and is consumed) and the sort arrow of the
// sorted section (any other left press flips that section's order).
#pragma once

#include <QHeaderView>

namespace Tarvik {

class CustomHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    explicit CustomHeaderView(QWidget* parent = nullptr);

    int checkState() const { return m_checkState; }
    void setCheckState(int state);
    int sortedSection() const { return m_sortedSection; }

signals:
    void signalCheckStateChanged(int state);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_checkState = Qt::Unchecked;
    int m_sortedSection = 1;
};

} // namespace Tarvik
