#include "app/ui/ExportReport/templateMgr/templatepreview.h"

#include "platform/brixcontrol/brixdialogs.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QHoverEvent>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

namespace Tarvik {

namespace {

constexpr int kPreviewWidth = 560;
constexpr int kPreviewHeight = 760;

} // namespace

TemplatePreview::TemplatePreview(QWidget* owner) : m_owner(owner)
{
    m_nameLabel = new QLabel(owner);
    m_nameLabel->setObjectName(QStringLiteral("previewNameLabel"));
    m_nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_nameLabel->setFixedWidth(460);
    m_pictureLabel = new QLabel(owner);
    m_pictureLabel->setObjectName(QStringLiteral("previewPictureLabel"));
    m_popover = new BrixControl::CPopoverDialog(owner, BrixControl::CPopoverDialog::Above);
    m_popover->setObjectName(QStringLiteral("previewPopover"));
    m_popover->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    m_popover->setPopoverDirection(BrixControl::CPopoverDialog::Free);
    m_popover->setFixedSize(kPreviewWidth, kPreviewHeight);
    m_popover->setContentMargin(0);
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
    content->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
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
    m_hoveredRow = index.row();
    const QRect r = view->visualRect(index);
    const QPoint g = m_owner->mapToGlobal(QPoint(0, 0));
    m_popover->setTargetRect(QRect(QPoint(r.left() + g.x() - 12, r.top() + g.y()), r.size()));
    int lines = 1;
    m_nameLabel->setText(wrappedName(index.data(Qt::DisplayRole).toString(), m_nameLabel, &lines));
    m_nameLabel->setFixedHeight(lines * m_nameLabel->fontMetrics().lineSpacing());
    const int height = kPreviewHeight - m_nameLabel->height();
    const QIcon icon = qvariant_cast<QIcon>(index.data(Qt::DecorationRole));
    const QPixmap picture = icon.pixmap(QSize(kPreviewWidth, height), QIcon::Normal, QIcon::Off)
                                .scaled(kPreviewWidth, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_pictureLabel->setPixmap(picture.copy(0, 2, picture.width(), picture.height()));
    m_pictureLabel->setFixedHeight(height);
    m_popover->show();
}

void TemplatePreview::hide()
{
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
    case QEvent::HoverMove: {
        const QModelIndex index = view->indexAt(static_cast<QHoverEvent*>(event)->pos());
        if (index.row() != m_hoveredRow || !index.isValid())
            hide();
        return false;
    }
    case QEvent::HoverLeave:
    case QEvent::Leave:
        hide();
        return false;
    case QEvent::MouseMove:
        return true;
    default:
        return false;
    }
}

} // namespace Tarvik
