// A layout that places its items left to right and wraps them into further rows when the
// width runs out (the filter panel's choices).
#pragma once

#include <QLayout>
#include <QList>
#include <QStyle>

namespace Tarvik {

class FlowLayout : public QLayout
{
    Q_OBJECT
public:
    // Horizontal spacing 12, vertical 8, margins 0.
    explicit FlowLayout(QWidget* parent = nullptr);
    // Deletes every item it still holds, first to last.
    ~FlowLayout() override;

    void setHorizontalSpacing(int spacing) { m_hSpace = spacing; }
    void setVerticalSpacing(int spacing) { m_vSpace = spacing; }
    // The stored spacing when not negative; else the parent's (widget style metric or layout
    // spacing); -1 when neither gives one (the items' push-button spacing applies then).
    int horizontalSpacing() const;
    int verticalSpacing() const;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // The placing walk; places the items only when asked, answers the height used.
    int doLayout(const QRect& rect, bool place) const;
    int smartSpacing(QStyle::PixelMetric metric) const;

    QList<QLayoutItem*> m_items;
    int m_hSpace = 12;
    int m_vSpace = 8;
};

} // namespace Tarvik
