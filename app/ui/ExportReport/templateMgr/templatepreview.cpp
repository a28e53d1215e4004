#include "app/ui/ExportReport/templateMgr/templatepreview.h"

#include "platform/brixcontrol/brixdialogs.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QHoverEvent>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace Tarvik {

namespace {

constexpr int kPreviewWidth = 560;
constexpr int kPreviewHeight = 760;
constexpr int kGap = 8;
constexpr int kNameWidth = 460;
// Beside a tile on a small screen the preview is made no narrower than this.
constexpr int kSmallestWidth = 160;

} // namespace

TemplatePreview::TemplatePreview(QWidget* owner)
{
    m_nameLabel = new QLabel(owner);
    m_nameLabel->setObjectName(QStringLiteral("previewNameLabel"));
    m_nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_nameLabel->setFixedWidth(kNameWidth);
    m_pictureLabel = new QLabel(owner);
    m_pictureLabel->setObjectName(QStringLiteral("previewPictureLabel"));
    m_popover = new BrixControl::CPopoverDialog(owner, BrixControl::CPopoverDialog::Above);
    m_popover->setObjectName(QStringLiteral("previewPopover"));
    m_popover->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    // Beside the tile, to its right where the screen has the room, else to its left: never
    // over the tile under the mouse (the list would lose the hover that keeps it).
    m_popover->setPopoverDirection(BrixControl::CPopoverDialog::Right);
    m_popover->setFixedSize(kPreviewWidth, kPreviewHeight);
    m_popover->setContentMargin(kGap);
    QWidget* content = m_popover->GetSetUpUiWidget();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* nameRow = new QHBoxLayout;
    nameRow->setContentsMargins(50, 12, 50, 0);
    nameRow->setSpacing(0);
    nameRow->addWidget(m_nameLabel);
    column->addLayout(nameRow);
    column->addWidget(m_pictureLabel);
    // The name dark on the white page (the program's texts are light, for its dark windows).
    content->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255); color: rgb(32, 32, 32);"));
    m_popover->hide();
}

QString TemplatePreview::wrappedName(const QString& name, const QLabel* label, int* lines)
{
    const QFontMetrics metrics(label->font());
    const int width = label->width();
    QString text = name;
    int count = 1;
    if (metrics.horizontalAdvance(text) >= width) {
        int sum = 0;
        for (int i = 0; i < text.size(); ++i) {
            sum += metrics.horizontalAdvance(text.at(i));
            if (sum > width) {
                // The overflowing character opens the new line.
                text.insert(i, QLatin1Char('\n'));
                ++count;
                sum = 0;
                ++i;
                sum += metrics.horizontalAdvance(text.at(i));
            }
        }
    }
    if (lines != nullptr)
        *lines = count;
    return text;
}

void TemplatePreview::show(QAbstractItemView* view, const QModelIndex& index)
{
    // The preview follows the pointer over the tile: moves are reported while it is up.
    view->viewport()->setAttribute(Qt::WA_Hover, true);
    view->viewport()->setMouseTracking(true);
    const QRect shown = view->visualRect(index).intersected(view->viewport()->rect());
    const QRect tile(view->viewport()->mapToGlobal(shown.topLeft()), shown.size());
    // Outside the chooser, level with the tile, on the side of the window with more room
    // (the right one when it holds the whole preview), made smaller to fit that room: over the
    // chooser it would hide the tile's neighbours and the Confirm and Cancel buttons. With
    // not even the smallest preview's room beside the window there is none.
    const QRect window = view->window()->frameGeometry();
    QScreen* screen = view->window()->windowHandle() ? view->window()->windowHandle()->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::screenAt(tile.center());
    const QRect area = screen ? screen->availableGeometry() : QRect();
    const int right = area.isValid() ? area.right() - window.right() - kGap : kPreviewWidth;
    const int left = area.isValid() ? window.left() - kGap - area.left() : 0;
    const bool onRight = right >= kPreviewWidth || right >= left;
    const int room = std::min(onRight ? right : left, kPreviewWidth);
    const int tall = area.isValid() ? std::min(area.height(), kPreviewHeight) : kPreviewHeight;
    const double scale = std::min(double(room) / kPreviewWidth, double(tall) / kPreviewHeight);
    const QSize size(int(kPreviewWidth * scale), int(kPreviewHeight * scale));
    if (size.width() < kSmallestWidth) {
        hide();
        return;
    }
    m_hoveredRow = index.row();
    m_hoveredTile = view->visualRect(index);
    const QRect target(window.left(), tile.top(), window.width(), tile.height());
    const int direction = onRight ? BrixControl::CPopoverDialog::Right : BrixControl::CPopoverDialog::Left;
    m_popover->setFixedSize(size);
    m_popover->setPopoverDirection(direction);
    m_popover->setTargetRect(target);
    // The name keeps its side margins of 50.
    m_nameLabel->setFixedWidth(std::max(60, kNameWidth - (kPreviewWidth - size.width())));
    int lines = 1;
    m_nameLabel->setText(wrappedName(index.data(Qt::DisplayRole).toString(), m_nameLabel, &lines));
    m_nameLabel->setFixedHeight(lines * m_nameLabel->fontMetrics().lineSpacing());
    const int height = size.height() - m_nameLabel->height();
    const QIcon icon = qvariant_cast<QIcon>(index.data(Qt::DecorationRole));
    const QPixmap picture = icon.pixmap(QSize(size.width(), height), QIcon::Normal, QIcon::Off)
                                .scaled(size.width(), height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_pictureLabel->setPixmap(picture.copy(0, 2, picture.width(), picture.height()));
    m_pictureLabel->setFixedHeight(height);
    m_popover->show();
    m_popover->raise();
}

void TemplatePreview::hide()
{
    m_hoveredTile = QRect();
    if (m_popover && m_popover->isVisible())
        m_popover->hide();
}

bool TemplatePreview::handleViewportEvent(QAbstractItemView* view, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip: {
        const QPoint at = view->viewport()->mapFromGlobal(static_cast<QHelpEvent*>(event)->globalPos());
        const QModelIndex index = view->indexAt(at);
        const QString text = index.data(Qt::DisplayRole).toString();
        if (index.isValid() && !text.isEmpty() && (m_plainText.isEmpty() || text != m_plainText))
            show(view, index);
        return false;
    }
    case QEvent::HoverMove:
        // Off the tile (onto a gap, a neighbour or the list's edge) the preview goes.
        if (!m_hoveredTile.contains(static_cast<QHoverEvent*>(event)->pos()))
            hide();
        return false;
    case QEvent::HoverLeave:
    case QEvent::Leave:
        hide();
        return false;
    case QEvent::MouseMove:
        if (!m_hoveredTile.contains(static_cast<QMouseEvent*>(event)->pos()))
            hide();
        return true;
    default:
        return false;
    }
}

} // namespace Tarvik
