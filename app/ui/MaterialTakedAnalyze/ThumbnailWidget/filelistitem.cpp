/*
 * Draws one card of a thumbnail strip in a graphics scene and handles its hover button and
 * selection by click. Pictures enter as pixmaps in loadThumbnailsAsync, are copied to images,
 * scaled by the worker pool when it has workers, and return through signalUpdate to onUpdate,
 * which makes pixmaps of them again. Until then the list is empty and paint draws the card without
 * a picture. The current mark and the colour tag are kept in the item's data slots, where paint
 * reads them back.
 */
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistitem.h"

#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/thumbnailresources.h"
#include "app/ui/MaterialTakedAnalyze/buttonitem.h"
#include "core/app/appcontext.h"
#include "core/app/programworkerpool.h"
#include "core/app/tserver.h"
#include "core/posting/posting.h"
#include "tasks/backgroundworkgroup.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTextItem>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionGraphicsItem>
#include <QTextDocument>
#include <QTextOption>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace Tarvik {

namespace {

const QColor kFrameColour(QStringLiteral("#2D7AFF"));

// May run in a worker thread, so it handles QImage only; QPixmap is tied to the GUI thread.
QList<QImage> scaleAll(const QList<QImage>& pictures, const QSize& itemSize)
{
    QList<QImage> out;
    out.reserve(pictures.size());
    for (const QImage& picture : pictures)
        out << FileListItem::scaledThumbnail(picture, itemSize);
    return out;
}

} // namespace

FileListItem::FileListItem()
{
    ensureThumbnailStripResources();
    // Registered by name so that the lists can be carried by queued signals.
    qRegisterMetaType<QList<QImage>>("QList<QImage>");
    qRegisterMetaType<QList<QPixmap>>("QList<QPixmap>");
    setFlag(QGraphicsItem::ItemIsSelectable);
    // Without this flag Qt does not report position changes to itemChange, and the card could
    // leave the scene's rectangle.
    setFlag(QGraphicsItem::ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
    setData(CurrentKey, false);

    m_numberLabel = new QGraphicsTextItem(this);
    m_numberLabel->setPos(0, 0);
    // Right alignment needs a text width. These 30 units are the strip left of the card, which
    // starts at x 30 in boundingRect.
    m_numberLabel->setTextWidth(30);
    m_numberLabel->setDefaultTextColor(Qt::white);
    QTextOption option = m_numberLabel->document()->defaultTextOption();
    option.setAlignment(Qt::AlignRight);
    m_numberLabel->document()->setDefaultTextOption(option);

    m_deleteButton = new ButtonItem(this);
    m_deleteButton->setPos(140, 2);
    m_deleteButton->hide();
    connect(m_deleteButton, &ButtonItem::clicked, this, &FileListItem::signalRemoveMe);
    connect(this, &FileListItem::signalUpdate, this, &FileListItem::onUpdate);
}

FileListItem::~FileListItem() = default;

void FileListItem::setName(const QString& name)
{
    m_name = name;
    setToolTip(name);
    update();
}

void FileListItem::setColorTag(const QString& iconPath)
{
    setData(ColorTagKey, iconPath);
    update();
}

QString FileListItem::colorTagIcon() const
{
    return data(ColorTagKey).toString();
}

void FileListItem::setCurrent(bool current)
{
    setData(CurrentKey, current);
}

bool FileListItem::isCurrent() const
{
    return data(CurrentKey).toBool();
}

void FileListItem::setNumber(int number)
{
    m_numberLabel->setPlainText(QString::number(number));
}

QString FileListItem::numberText() const
{
    return m_numberLabel->toPlainText();
}

QImage FileListItem::scaledThumbnail(const QImage& picture, const QSize& itemSize)
{
    // Empty pictures are refused before the division by the width below.
    if (picture.isNull() || picture.height() == 0 || picture.width() == 0)
        return QImage();
    // A wide picture is fitted inside the item: 600x300 into 160x120 gives 160x80. A tall or
    // square one takes the item's full height and a width to match: 300x600 has ratio 2 and
    // becomes 60x120.
    if (picture.width() > picture.height())
        return picture.scaled(itemSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const double ratio = double(picture.height()) / double(picture.width());
    return picture.scaled(int(itemSize.height() / ratio), itemSize.height(), Qt::IgnoreAspectRatio,
                          Qt::SmoothTransformation);
}

void FileListItem::loadThumbnailsAsync(const QList<QPixmap>& pictures)
{
    // Cleared at once, so the old pictures do not stay on view while the new ones are scaled.
    m_thumbnails.clear();
    update();
    // The pixmaps belong to the GUI thread: the worker gets image copies.
    QList<QImage> images;
    images.reserve(pictures.size());
    for (const QPixmap& picture : pictures)
        images << picture.toImage();
    // Copied so that the job does not have to read the item, which may be deleted while the job
    // runs.
    const QSize size = m_itemSize;
    QPointer<FileListItem> self(this);
    auto deliver = [self](QList<QImage> scaled) {
        // The check for a deleted item sits inside the function given to execOnMain, so it is made
        // right before the signal is emitted and not while the worker is still scaling.
        execOnMain([self, scaled]() {
            if (self)
                emit self->signalUpdate(scaled);
        });
    };
    Quillon::BackgroundWorkGroup* pool = programWorkerPool();
    // With no worker to take a job, the scaling is done here in the calling thread, and the result
    // goes the same way through deliver.
    if (!pool || pool->workerCount() == 0) {
        deliver(scaleAll(images, size));
        return;
    }
    pool->enqueue(nullptr, [images, size, deliver]() { deliver(scaleAll(images, size)); });
}

void FileListItem::onUpdate(const QList<QImage>& thumbnails)
{
    noteThumbnailPixmapThread();
    m_thumbnails.clear();
    for (const QImage& image : thumbnails)
        m_thumbnails << QPixmap::fromImage(image);
    update();
}

QRectF FileListItem::boundingRect() const
{
    // Starts right of the number label, which is a child item and paints itself. shape() follows
    // this rectangle, so the number strip is not part of the card's own hover and click area.
    return QRectF(QPointF(30, 0), m_itemSizeF);
}

QPainterPath FileListItem::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void FileListItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    const QRectF br = boundingRect();
    painter->save();
    // 1.-2. Hover and current frames.
    if (option && (option->state & QStyle::State_MouseOver)) {
        painter->setPen(QPen(kFrameColour, 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(br);
    }
    if (isCurrent()) {
        QColor fill(45, 122, 255);
        fill.setAlpha(102);
        painter->setPen(kFrameColour);
        painter->setBrush(fill);
        painter->drawRect(br);
    }
    // 3.-5. The drawn size and place of the picture.
    const QPixmap first = m_thumbnails.isEmpty() ? QPixmap() : m_thumbnails.first();
    // Without a picture this is 0/0, which is NaN for floats. NaN > 1 is false, so the second
    // branch runs, its isnan test picks the full width, and the empty card still gets its faint
    // frame.
    const float ratio = float(first.width()) / float(first.height());
    const qreal areaWidth = m_pictureSize.width();
    const qreal areaHeight = m_pictureSize.height();
    qreal drawnWidth = 0;
    qreal drawnHeight = 0;
    QPointF offset;
    // In an area of 160x120 a 2:1 picture is drawn 160x80 at offset (8, 24), centred in height. A
    // 1:2 picture is drawn 60x120 at (58, 4), centred in width.
    if (ratio > 1) {
        drawnWidth = areaWidth;
        drawnHeight = std::min<qreal>(areaWidth / ratio, areaHeight);
        offset = QPointF(8, (areaHeight - drawnHeight) / 2 + 4);
    } else {
        drawnHeight = areaHeight;
        drawnWidth = areaHeight * ratio;
        if (std::isnan(drawnWidth) || drawnWidth > areaWidth)
            drawnWidth = areaWidth;
        offset = QPointF((areaWidth - drawnWidth) / 2 + 8, 4);
        QColor faint(255, 255, 255);
        faint.setAlpha(25);
        painter->setPen(faint);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(br.x() + 8, br.y() + 4, areaWidth, areaHeight));
    }
    // The offsets so far are relative to the card; this moves them into item coordinates.
    offset += br.topLeft();
    // 6.-7. The stack of cards, the first on top.
    const QSize pictureSize = QSizeF(drawnWidth, drawnHeight).toSize();
    if (pictureSize.width() > 0 && pictureSize.height() > 0) {
        QImage stack(pictureSize, QImage::Format_ARGB32_Premultiplied);
        stack.fill(Qt::transparent);
        const int n = m_thumbnails.size();
        if (n > 0) {
            QPainter cards(&stack);
            // Each new card is painted beneath what is already there, so the first one stays on
            // top although it is painted first.
            cards.setCompositionMode(QPainter::CompositionMode_DestinationOver);
            // Cards shrink to leave room for the steps of 12 and 9. Three cards in 160x120 are
            // 136x102 each, and the last one, at (24, 18), ends exactly at the edge. With too many
            // cards the size drops to zero or below and none is drawn.
            const int cardWidth = int(drawnWidth - 12 * (n - 1));
            const int cardHeight = int(drawnHeight - 9 * (n - 1));
            if (cardWidth > 0 && cardHeight > 0)
                for (int i = 0; i < n; ++i)
                    cards.drawPixmap(12 * i, 9 * i,
                                     m_thumbnails[i].scaled(cardWidth, cardHeight, Qt::IgnoreAspectRatio,
                                                            Qt::SmoothTransformation));
        }
        painter->drawImage(QPoint(int(offset.x()), int(offset.y())), stack);
    }
    // 8. Colour tag and name.
    QFont font(QStringLiteral("Segoe UI"));
    font.setPointSize(10);
    painter->setFont(font);
    painter->setPen(QColor(QStringLiteral("#B3FFFFFF")));
    painter->setBrush(Qt::NoBrush);
    // The name starts at x 58 and ends 8 units before the card's right edge: a card 160 wide ends
    // at 190 and its name at 182.
    const int nameWidth = m_itemSize.width() - 36;
    const QFontMetrics metrics(font);
    // Shortened in the middle, so the start of the name and its ending stay readable.
    const QString shown =
        metrics.horizontalAdvance(m_name) < nameWidth ? m_name : metrics.elidedText(m_name, Qt::ElideMiddle, nameWidth);
    const QString tag = colorTagIcon();
    if (!tag.isEmpty())
        renderStripSvg(painter, tag, QRectF(br.x() + 8, m_itemSize.height() - 20, 20, 20));
    painter->drawText(QRectF(58, m_itemSize.height() - 20, nameWidth, 20),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWrapAnywhere, shown);
    if (!m_diagnosisLabel.isEmpty()) {
        painter->setPen(m_diagnosisColour);
        painter->drawText(QRectF(br.x() + 12, br.y() + 6, m_pictureSize.width() - 8, 20),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          metrics.elidedText(m_diagnosisLabel, Qt::ElideRight, int(m_pictureSize.width()) - 8));
    }
    painter->restore();
}

void FileListItem::setDiagnosisLabel(const QString& text, const QColor& colour)
{
    m_diagnosisLabel = text;
    m_diagnosisColour = colour;
    update();
}

QVariant FileListItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // The returned point replaces the proposed position. In a scene from 0 to 500 an x of -20
    // becomes 0 and 530 becomes 500. Only the item's origin is held inside, not its whole
    // rectangle.
    if (change == ItemPositionChange && scene()) {
        const QRectF rect = scene()->sceneRect();
        QPointF position = value.toPointF();
        if (!rect.contains(position)) {
            position.setX(std::min(rect.right(), std::max(position.x(), rect.left())));
            position.setY(std::min(rect.bottom(), std::max(position.y(), rect.top())));
            return position;
        }
    }
    return QGraphicsItem::itemChange(change, value);
}

void FileListItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    m_deleteButton->show();
    QGraphicsItem::hoverEnterEvent(event);
}

void FileListItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    m_deleteButton->hide();
    QGraphicsItem::hoverLeaveEvent(event);
}

void FileListItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // Accepting the press makes this item the mouse grabber, so the release arrives here. The base
    // class is not called, as it would already change the selection on the press.
    event->accept();
}

void FileListItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    const bool button = event->button() == Qt::LeftButton || event->button() == Qt::RightButton;
    // Other buttons, clicks with a modifier key and clicks on a selected card leave the selection
    // as it is.
    if (!button || event->modifiers() != Qt::NoModifier || isSelected())
        return;
    // setSelected only adds to the scene's selection, so the other items are cleared first. The
    // current mark is set before the selection, so code that reacts to the newly selected card
    // finds it already current.
    if (scene())
        scene()->clearSelection();
    if (!isCurrent())
        setCurrent(true);
    setSelected(true);
}

} // namespace Tarvik
