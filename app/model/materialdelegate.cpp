#include "app/model/materialdelegate.h"

#include "app/model/delegategeometry.h"
#include "app/model/materialInfoListModel/materialroles.h"
#include "app/model/tileicons.h"
#include "core/tags/colortags.h"
#include "platform/brixcontrol/brixmessages.h"

#include <QAbstractItemView>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QRegExpValidator>

namespace Tarvik {

namespace {

const QString kButtonIcons = QStringLiteral(":/Editor/Button/Images/Button/");
const QColor kCheckedFill(0, 52, 122, 178);
const QColor kHighlight(255, 255, 255, 51);

QString buttonIcon(const char* name)
{
    return kButtonIcons + QLatin1String(name);
}

void drawIcon(QPainter* painter, const QRect& target, const QString& path)
{
    const QPixmap& icon = tileIcon(path, target.size());
    if (!icon.isNull())
        painter->drawPixmap(target, icon);
}

void highlight(QPainter* painter, const QRect& area)
{
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->fillRect(area, kHighlight);
    painter->restore();
}

QString kindIconPath(int type, const QString& name)
{
    switch (type) {
    case 0:
    case 1:
    case 6:
        return buttonIcon("invalid_picture.svg");
    case 2:
        return buttonIcon("power.svg");
    case 3:
        return buttonIcon("heat.svg");
    case 4:
        return buttonIcon("picture.svg");
    case 7:
        if (name.endsWith(QLatin1String(".rv")))
            return buttonIcon("video_rv.svg");
        if (name.endsWith(QLatin1String(".hrv")))
            return buttonIcon("video_hrv.svg");
        return buttonIcon("video.svg");
    default:
        return {};
    }
}

QString leadModeIconPath(int mode)
{
    switch (mode) {
    case 1:
        return buttonIcon("copy.svg");
    case 2:
        return buttonIcon("cut.svg");
    case 3:
        return buttonIcon("index.svg");
    default:
        return {};
    }
}

// The top band: dark at the top, fading out over the band's height.
void paintTopBand(QPainter* painter, int x1, int y1, int x2)
{
    QLinearGradient band(x1 + 3, y1 + 3, x1 + 3, y1 + 47);
    band.setColorAt(0, QColor(0, 0, 0, 204));
    band.setColorAt(1, QColor(0, 0, 0, 0));
    painter->setPen(Qt::NoPen);
    painter->fillRect(QRect(QPoint(x1 + 3, y1 + 3), QPoint(x2 - 3, y1 + 46)), band);
}

} // namespace

QRectF tilePictureTarget(const QRect& tile, const QSize& picture)
{
    if (picture.width() <= 0 || picture.height() <= 0)
        return {};
    const double w = tile.width();
    const double h = tile.height();
    if (double(picture.width()) / picture.height() > 1)
        return QRectF(tile.left() + 3, tile.top() + 3, w - 6, h - 38);
    const double avail = h - 32;
    const double sw = picture.width() * avail / picture.height();
    return QRectF(tile.left() + 3 + (w - sw) / 2, tile.top() + 3, sw - 6, avail - 6);
}

void paintTilePicture(QPainter* painter, const QRect& tile, const QVariant& decoration)
{
    painter->save();
    if (decoration.canConvert<QPixmap>()) {
        const QPixmap picture = decoration.value<QPixmap>();
        const QRectF target = tilePictureTarget(tile, picture.size());
        if (!target.isEmpty())
            painter->drawPixmap(target, picture, QRectF(picture.rect()));
    }
    painter->restore();
}

// ---- MaterialDelegate ----

MaterialDelegate::MaterialDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QSize MaterialDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return m_tileSize;
}

QString MaterialDelegate::namePattern()
{
    return QStringLiteral("[A-Za-z0-9\\x4E00-\\x9FA5\\.\\(\\)\\x20\\x7E\\x5E\\!\\%\\{\\}\\#\\@\\$\\-\\_\\+]{1,64}");
}

QWidget* MaterialDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("MaterialNameEditor"));
    editor->setAlignment(Qt::AlignLeft);
    editor->setValidator(new QRegExpValidator(QRegExp(namePattern(), Qt::CaseSensitive), editor));
    return editor;
}

void MaterialDelegate::setEditorData(QWidget*, const QModelIndex&) const {}

void MaterialDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        model->setData(index, edit->text(), Qt::EditRole);
}

void MaterialDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const
{
    const QRect& tile = option.rect;
    editor->setGeometry(tile.left() + 22, tile.bottom() - 30, m_editorWidth, m_editorHeight);
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->setText(nameWithoutSuffix(index.data(Qt::EditRole).toString(), index.data(MaterialTypeRole).toInt(), true));
}

bool MaterialDelegate::helpEvent(QHelpEvent* event, QAbstractItemView*, const QStyleOptionViewItem& option,
                                 const QModelIndex& index)
{
    const QRect& tile = option.rect;
    if (!event || !QRect(tile.left() + 22, tile.bottom() - 32, m_nameWidth, m_nameHeight).contains(event->pos()))
        return false;
    BrixControl::CToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString());
    return true;
}

void MaterialDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!index.isValid())
        return;
    const QRect& tile = option.rect;
    const int x1 = tile.left(), y1 = tile.top(), x2 = tile.right(), y2 = tile.bottom();
    const int W = tile.width();
    const int checkState = index.data(Qt::CheckStateRole).toInt();

    painter->save();
    painter->setPen(Qt::NoPen);
    if (checkState == 2)
        painter->fillRect(tile, kCheckedFill);
    else if (checkState == 0)
        painter->fillRect(tile, QColor(0, 0, 0, 0));
    painter->restore();

    paintTilePicture(painter, tile, index.data(Qt::DecorationRole));

    painter->save();
    paintTopBand(painter, x1, y1, x2);
    painter->restore();

    const int id = index.data(MaterialIdRole).toInt();
    const int type = index.data(MaterialTypeRole).toInt();
    const QString name = index.data(Qt::DisplayRole).toString();
    const bool hovered = m_hoveredId == id;
    const QRect kindRect(x1 + m_iconLeft, y1 + m_iconTop, 24, 24);
    if (hovered && m_hoverPart == HoverKind)
        highlight(painter, kindRect);
    const QString kind = kindIconPath(type, name);
    if (!kind.isEmpty())
        drawIcon(painter, kindRect, kind);

    const QRect leadRect(x1 + 33, y1 + m_iconTop, 24, 24);
    if (hovered && m_hoverPart == HoverLeadMode)
        highlight(painter, leadRect);
    const QString lead = leadModeIconPath(index.data(LeadModeRole).toInt());
    if (!lead.isEmpty())
        drawIcon(painter, leadRect, lead);

    if (type != 0) {
        const int flag = index.data(AnnotationFlagRole).toInt();
        const QRect first(x1 + 61, y1 + m_iconTop, 24, 24);
        const QRect second(x1 + 89, y1 + m_iconTop, 24, 24);
        if (flag == 1 || flag == 3) {
            if (hovered && m_hoverPart == HoverText)
                highlight(painter, first);
            drawIcon(painter, first, buttonIcon("text.svg"));
        } else if (flag == 2) {
            if (hovered && m_hoverPart == HoverVoice)
                highlight(painter, first);
            drawIcon(painter, first, buttonIcon("voice.svg"));
        }
        if (flag == 3) {
            if (hovered && m_hoverPart == HoverVoice)
                highlight(painter, second);
            drawIcon(painter, second, buttonIcon("voice.svg"));
        }
    }

    const QRect checkRect(x2 - 29, y1 + m_iconTop, 24, 24);
    if (checkState == 2)
        drawIcon(painter, checkRect, buttonIcon("common_check_box_sel_nor_l.svg"));
    else if (checkState == 0)
        drawIcon(painter, checkRect, buttonIcon("common_check_box_nor_l.svg"));

    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setRenderHint(QPainter::Antialiasing);
    QLinearGradient bottom(x1, y2 - 76, x1, y2 - 32);
    bottom.setColorAt(0, QColor(0, 0, 0, 0));
    bottom.setColorAt(1, QColor(0, 0, 0, 255));
    painter->setBrush(bottom);
    if (option.state & QStyle::State_MouseOver) {
        painter->fillRect(cornerRect(x1 + 3, y2 - 76, x2 - 3, y2 - 32), bottom);
        painter->setPen(QColor(255, 255, 255, 230));
        painter->drawText(QRect(x1 + m_timeLeft, y2 - 56, W - 37, m_timeHeight), Qt::AlignLeft | Qt::AlignVCenter,
                          tileTimeText(index.data(ShootTimeRole)));
        drawIcon(painter, QRect(x2 - 29, y2 - 63, 24, 24), buttonIcon("common_delete.svg"));
    }
    painter->restore();

    painter->save();
    painter->setPen(QColor(255, 255, 255, 179));
    const QString shown = type == 5 ? name : nameWithoutSuffix(name, type == 2 ? 2 : 4, false);
    const QString elided = option.fontMetrics.elidedText(shown, Qt::ElideMiddle, W - 30, Qt::TextShowMnemonic);
    painter->drawText(QRect(x1 + 22, y2 - 32, m_nameWidth, m_nameHeight), Qt::AlignLeft | Qt::AlignVCenter, elided);
    painter->restore();

    drawIcon(painter, QRect(x1 + m_tagLeft, y2 - 26, 20, 20), colorTagIconPath(index.data(ColorTagRole).toInt()));
}

bool MaterialDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    if (!index.isValid())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return mousePress(static_cast<QMouseEvent*>(event), model, option, index);
    case QEvent::MouseButtonDblClick:
        return doubleClick(event, model, option, index);
    case QEvent::MouseMove:
        return mouseMove(static_cast<QMouseEvent*>(event), model, option, index);
    default:
        QStyledItemDelegate::editorEvent(event, model, option, index);
        return false;
    }
}

bool MaterialDelegate::mousePress(QMouseEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                  const QModelIndex& index)
{
    const QRect& tile = option.rect;
    const int x1 = tile.left(), y1 = tile.top(), x2 = tile.right(), y2 = tile.bottom();
    const QPoint at = event->pos();
    const int checkState = index.data(Qt::CheckStateRole).toInt();
    if (event->button() != Qt::LeftButton) {
        if (checkState == 0)
            model->setData(index, 2, SingleCheckRole);
        return false;
    }
    const auto toggle = [&] { model->setData(index, checkState == 2 ? 0 : 2, Qt::CheckStateRole); };
    if (QRect(x1, y1, 24, 24).contains(at)) {
        qDebug() << "topLeft icon";
        return true;
    }
    if (QRect(x2 - 29, y1 + m_iconTop, 24, 24).contains(at)) {
        toggle();
        return true;
    }
    int free = index.data(LeadModeRole).toInt() == 3 ? 58 : 29;
    const int flag = index.data(AnnotationFlagRole).toInt();
    if (flag == 1 || flag == 2)
        free += 29;
    else if (flag == 3)
        free += 58;
    if (cornerRect(x1 + free, y1, x2, y1 + 30).contains(at) || cornerRect(x1, y1 + 31, x2, y2 - 63).contains(at) ||
        cornerRect(x1, y2 - 63, x2 - 29, y2 - 33).contains(at)) {
        if (event->modifiers() == Qt::ControlModifier)
            toggle();
        else
            model->setData(index, 2, SingleCheckRole);
        return true;
    }
    if (cornerRect(x2 - 29, y2 - 63, x2 - 1, y2 - 33).contains(at)) {
        model->setData(index, QVariant(), DeleteClickRole);
        return true;
    }
    return false;
}

bool MaterialDelegate::doubleClick(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    const QRect& tile = option.rect;
    const QPoint at = static_cast<QMouseEvent*>(event)->pos();
    if (QRect(tile.right() - 29, tile.top() + m_iconTop, 24, 24).contains(at))
        return true;
    const QRect nameBand = cornerRect(tile.left(), tile.bottom() - 32, tile.right(), tile.bottom() - 1);
    if (nameBand.contains(at)) {
        if (index.data(FileStateRole).toInt() == 2)
            return true;
        QStyleOptionViewItem narrowed(option);
        narrowed.rect = nameBand;
        return QStyledItemDelegate::editorEvent(event, model, narrowed, index);
    }
    model->setData(index, QVariant(), DoubleClickRole);
    return true;
}

bool MaterialDelegate::mouseMove(QMouseEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                 const QModelIndex& index)
{
    const QRect& tile = option.rect;
    const int x1 = tile.left(), y1 = tile.top();
    const QPoint at = event->pos();
    const int previous = m_hoverPart;
    m_hoverPart = HoverNone;
    m_hoveredId = -1;
    const int id = index.data(MaterialIdRole).toInt();
    const auto globalRect = [&](const QRect& local) {
        const QPoint topLeft = option.widget ? option.widget->mapToGlobal(local.topLeft()) : local.topLeft();
        return QRect(topLeft, m_iconSize);
    };
    const auto hover = [&](int part, const QRect& local, int role) {
        m_hoverPart = part;
        m_hoveredId = id;
        model->setData(index, globalRect(local), role);
    };
    const QRect kind(x1 + m_iconLeft, y1 + m_iconTop, 24, 24);
    const QRect lead(x1 + 29, y1, 24, 24);
    const QRect first(x1 + 58, y1, 24, 24);
    const QRect second(x1 + 87, y1, 24, 24);
    const int flag = index.data(AnnotationFlagRole).toInt();
    if (kind.contains(at)) {
        hover(HoverKind, kind, MaterialTypeRole);
        return true;
    }
    if (lead.contains(at)) {
        hover(HoverLeadMode, lead, LeadModeTipRole);
        return true;
    }
    if ((flag == 1 || flag == 2) && first.contains(at)) {
        hover(flag == 1 ? HoverText : HoverVoice, first, AnnotationTipRole);
        model->setData(index, flag, AnnotationFlagRole);
        return true;
    }
    if (flag == 3 && (first.contains(at) || second.contains(at))) {
        const bool text = first.contains(at);
        hover(text ? HoverText : HoverVoice, text ? first : second, AnnotationTipRole);
        model->setData(index, text ? 1 : 2, AnnotationFlagRole);
        return true;
    }
    if (previous != HoverNone) {
        model->setData(index, QVariant(), HideTipRole);
        return true;
    }
    return false;
}

// ---- BaseDelegate ----

BaseDelegate::BaseDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QSize BaseDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return {177, 165};
}

bool BaseDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                               const QModelIndex& index)
{
    if (!index.isValid() || event->type() == QEvent::MouseButtonDblClick)
        return true;
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool BaseDelegate::helpEvent(QHelpEvent* event, QAbstractItemView*, const QStyleOptionViewItem& option,
                             const QModelIndex& index)
{
    const QRect& tile = option.rect;
    if (!event || !QRect(tile.left() + 22, tile.bottom() - 32, 146, 32).contains(event->pos()))
        return false;
    BrixControl::CToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString());
    return true;
}

void BaseDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect& tile = option.rect;
    const int x1 = tile.left(), y1 = tile.top(), x2 = tile.right(), y2 = tile.bottom();
    const int W = tile.width();
    const bool selected = option.state & QStyle::State_Selected;
    const bool underMouse = option.state & QStyle::State_MouseOver;

    painter->save();
    painter->setPen(Qt::NoPen);
    painter->fillRect(tile, selected ? kCheckedFill : QColor(0, 0, 0, 0));
    painter->restore();

    const QVariant decoration = index.data(Qt::DecorationRole);
    paintTilePicture(painter, tile, decoration);

    painter->save();
    if (!checkBoxMode) {
        if (selected) {
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(QColor(7, 141, 245, 255));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(cornerRect(x1 - 1, y1 - 1, x2, y2));
        }
    } else {
        const QString path = index.data(Qt::UserRole + 1).toString();
        const bool folder = QFileInfo(path).isDir();
        const QRect box(x2 - 26, y1 + 4, 24, 24);
        const QString boxIcon = buttonIcon(selected ? "common_check_box_sel_nor_l.svg" : "common_check_box_nor_l.svg");
        if (!folder) {
            paintTopBand(painter, x1, y1, x2);
            drawIcon(painter, box, boxIcon);
        } else if (underMouse || selected) {
            drawIcon(painter, box, boxIcon);
        }
    }
    painter->restore();

    if (showKindIcons) {
        const int type = index.data(MaterialTypeRole).toInt();
        const QRect kind(x1 + 2, y1 + 4, 24, 24);
        if (type == 2)
            drawIcon(painter, kind, buttonIcon("common_picture_elec.svg"));
        else if (type == 3)
            drawIcon(painter, kind, buttonIcon("common_picture_thermal.svg"));
        else if (type == 4)
            drawIcon(painter, kind, buttonIcon("common_picture.svg"));
        const bool quote = index.data(LeadModeRole).toInt() == 3;
        if (quote)
            drawIcon(painter, QRect(x1 + 30, y1 + 4, 24, 24), buttonIcon("common_quote.svg"));
        const int x = quote ? x1 + 58 : x1 + 30;
        const int flag = index.data(AnnotationFlagRole).toInt();
        if (flag == 1 || flag == 3)
            drawIcon(painter, QRect(x, y1 + 4, 24, 24), buttonIcon("common_comment.svg"));
        if (flag == 2)
            drawIcon(painter, QRect(x, y1 + 4, 24, 24), buttonIcon("common_audio.svg"));
        if (flag == 3)
            drawIcon(painter, QRect(x + 28, y1 + 4, 24, 24), buttonIcon("common_audio.svg"));
    }

    if (showHoverBand && underMouse) {
        painter->save();
        painter->setPen(Qt::NoPen);
        painter->setRenderHint(QPainter::Antialiasing);
        QLinearGradient bottom(x1 + 3, y2 - 76, x1, y2 - 32);
        bottom.setColorAt(0, QColor(0, 0, 0, 0));
        bottom.setColorAt(1, QColor(0, 0, 0, 255));
        painter->fillRect(cornerRect(x1, y2 - 76, x2 - 6, y2 - 32), bottom);
        painter->setPen(QColor(255, 255, 255, 230));
        const QSize picture = decoration.value<QPixmap>().size();
        const int width = int(tilePictureTarget(tile, picture).width()) - 34;
        painter->drawText(QRect(x1 + 4, y2 - 56, width, 16), Qt::AlignLeft | Qt::AlignVCenter,
                          tileTimeText(index.data(ShootTimeRole)));
        drawIcon(painter, QRect(x2 - 26, y2 - 60, 24, 24), buttonIcon("common_delete.svg"));
        painter->restore();
    }

    painter->save();
    painter->setPen(QColor(255, 255, 255, 179));
    const QString name = index.data(Qt::DisplayRole).toString();
    const QString shown = showFullName ? name
                          : showKindIcons ? nameWithoutSuffix(name, index.data(MaterialTypeRole).toInt(), true)
                                          : nameWithoutSuffix(name, 4, false);
    const QString elided = option.fontMetrics.elidedText(shown, Qt::ElideRight, showColorTag ? W - 34 : W - 8,
                                                         Qt::TextShowMnemonic);
    painter->drawText(showColorTag ? QRect(x1 + 22, y2 - 32, 146, 32) : QRect(x1 + 4, y2 - 32, 172, 32),
                      Qt::AlignCenter, elided);
    painter->restore();

    if (showColorTag)
        drawIcon(painter, QRect(x1 + 2, y2 - 26, 20, 20), colorTagIconPath(index.data(ColorTagRole).toInt()));
}

} // namespace Tarvik
