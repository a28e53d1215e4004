// One entry of the working set's thumbnail strip: the numbered, stacked thumbnail of one
// material group with its colour tag and name, and a delete button shown while hovered.
#pragma once

#include <QColor>
#include <QGraphicsItem>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QSizeF>

class QGraphicsTextItem;

namespace Tarvik {

class ButtonItem;

class FileListItem : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)
public:
    // Item data keys.
    enum DataKey { CurrentKey = 358, ColorTagKey = 361 };

    FileListItem();
    ~FileListItem() override;

    void setName(const QString& name);
    QString name() const { return m_name; }
    void setColorTag(const QString& iconPath);
    QString colorTagIcon() const;
    void setCurrent(bool current);
    bool isCurrent() const;
    void setGroupKey(int key) { m_groupKey = key; }
    int groupKey() const { return m_groupKey; }
    int materialIndex() const { return m_materialIndex; }
    // The 1-based position shown left of the thumbnail.
    void setNumber(int number);
    QString numberText() const;
    ButtonItem* deleteButton() const { return m_deleteButton; }
    QList<QPixmap> thumbnails() const { return m_thumbnails; }
    QSize itemSize() const { return m_itemSize; }
    // The diagnosis label drawn over the top left of the picture in its colour (none while
    // the text is empty).
    void setDiagnosisLabel(const QString& text, const QColor& colour);
    QString diagnosisLabel() const { return m_diagnosisLabel; }
    QColor diagnosisLabelColour() const { return m_diagnosisColour; }

    // Empties the thumbnails and has a pool thread scale copies of the pictures; the result
    // comes back on the GUI thread (dropped when the item is gone by then).
    void loadThumbnailsAsync(const QList<QPixmap>& pictures);
    // The scaling of one picture as the preparation does it (tests).
    static QImage scaledThumbnail(const QImage& picture, const QSize& itemSize);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void signalRemoveMe();
    // Prepared thumbnails, as images: the handler makes the pixmaps on the GUI thread.
    void signalUpdate(QList<QImage> thumbnails);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private slots:
    void onUpdate(const QList<QImage>& thumbnails);

private:
    int m_materialIndex = 0;
    int m_groupKey = 0;
    QString m_name;
    QList<QPixmap> m_thumbnails;
    QGraphicsTextItem* m_numberLabel = nullptr;
    ButtonItem* m_deleteButton = nullptr;
    QSize m_itemSize{136, 116};
    QSizeF m_itemSizeF{136.0, 116.0};
    QSizeF m_pictureSize{122.0, 92.0};
    QString m_diagnosisLabel;
    QColor m_diagnosisColour;
};

} // namespace Tarvik

Q_DECLARE_METATYPE(QList<QImage>)
