/*
 * Draws and manages a strip of at most two buttons with vertical titles. Both are created once,
 * hidden and outside the layout; addPackupBtn places one and gives it its title, and a press takes
 * it out again and emits signalShow with its kind. The layout is the record of what is shown: it
 * ends in one permanent stretch, which isEmpty and the insert position count on.
 */
#include "app/ui/ExportReport/header/packupnavigationwidget.h"

#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/thumbnailresources.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace Tarvik {

namespace {

const QString kPackupUnfoldIcon = QStringLiteral(":/Editor/Button/Images/Button/unfold.svg");
constexpr int kPackupTitlePixelSize = 12;

// Serves both the measuring in setText and the drawing in paintEvent; if the two fonts differed,
// the title would no longer match the height reserved for it.
QFont packupTitleFont(QFont font)
{
    font.setPixelSize(kPackupTitlePixelSize);
    return font;
}

} // namespace

// ---- PackupBtn ----

PackupBtn::PackupBtn(const QString& text, const QPixmap& icon, QWidget* parent)
    : QWidget(parent), m_text(text), m_icon(icon)
{
    // Without this attribute Qt sends no hover events and m_hovered would stay false. The height
    // for the title is not set here but in setText.
    setAttribute(Qt::WA_Hover, true);
}

void PackupBtn::setText(const QString& text)
{
    m_text = text;
    const QFontMetrics metrics(packupTitleFont(font()));
    // The title runs vertically, so its width counts as height: a title 60 wide with an icon 16
    // high needs 60 + 16 + 10 = 86.
    setMinimumHeight(metrics.horizontalAdvance(m_text) + m_icon.height() + 10);
    setToolTip(m_text);
    update();
}

bool PackupBtn::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        m_hovered = true;
        update();
        break;
    case QEvent::HoverLeave:
        m_hovered = false;
        update();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void PackupBtn::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit signalPackBtnClick();
}

void PackupBtn::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setPen(QColor(Qt::white));
    painter.setFont(packupTitleFont(painter.font()));

    const int w = width();
    const int h = height();
    const int pw = m_icon.width();
    const int ph = m_icon.height();
    const QFontMetrics metrics(painter.font());
    const int tw = metrics.horizontalAdvance(m_text);
    const int fh = metrics.height();

    // The origin moves to the point between title and icon. At height 86 with a 16 high icon that
    // is y 60: the title fills the 60 pixels above, the icon covers 65 to 80 and the line falls on
    // 85, the last row.
    painter.translate(w / 2, h - ph - 10);
    if (m_hovered) {
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(QStringLiteral("#404348")));
        // The background is given in widget coordinates, hence the reset; restore brings back the
        // moved origin and the white pen.
        painter.resetTransform();
        // From (5, 0) to (w - 6, ph + tw + 4) inclusive.
        painter.drawRoundedRect(QRect(QPoint(5, 0), QPoint(w - 6, ph + tw + 4)), 4, 4);
        painter.restore();
    }
    painter.rotate(-90);
    painter.drawText(QRect(0, -fh / 2, tw, fh), Qt::AlignCenter, m_text);
    painter.rotate(90);
    painter.drawPixmap(QRect(-pw / 2, 5, pw, ph), m_icon);
    painter.setPen(QColor(93, 95, 95));
    painter.drawLine(QPoint(7 - w / 2, ph + 9), QPoint(w / 2 - 7, ph + 9));
    painter.end();
    QWidget::paintEvent(event);
}

// ---- PackupNavigationWidget ----

PackupNavigationWidget::PackupNavigationWidget(QWidget* parent) : QWidget(parent)
{
    qRegisterMetaType<Packuptype>("Tarvik::PackupNavigationWidget::Packuptype");
    setObjectName(QStringLiteral("PackupNavigationWidget"));
    // The titles are drawn in white: the strip has the dark ground of the page list.
    setAttribute(Qt::WA_StyledBackground, true);
    // The id selector must equal the object name set above; it keeps the colour off the child
    // buttons.
    setStyleSheet(QStringLiteral("#PackupNavigationWidget { background-color: #282B30; }"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 15, 0, 15);

    const QPixmap icon = stripIcon(kPackupUnfoldIcon, QSize(16, 16));
    m_basketBtn = new PackupBtn(QString(), icon, this);
    m_basketBtn->setObjectName(QStringLiteral("packupBasketBtn"));
    m_pageListBtn = new PackupBtn(QString(), icon, this);
    m_pageListBtn->setObjectName(QStringLiteral("packupPageListBtn"));
    for (PackupBtn* btn : {m_basketBtn, m_pageListBtn}) {
        btn->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        btn->hide();
        connect(btn, &PackupBtn::signalPackBtnClick, this, &PackupNavigationWidget::onPackBtnClick);
    }
    m_layout->addStretch();
}

PackupBtn* PackupNavigationWidget::button(int type) const
{
    switch (type) {
    case Packup_MateBasket:
        return m_basketBtn;
    case Packup_PageThumbnail:
        return m_pageListBtn;
    default:
        return nullptr;
    }
}

void PackupNavigationWidget::addPackupBtn(Packuptype type, const QString& title)
{
    if (layout() == nullptr)
        return;
    PackupBtn* btn = button(type);
    if (btn == nullptr)
        return;
    // A button already shown is placed again, so it is never in the layout twice.
    m_layout->removeWidget(btn);
    btn->show();
    btn->setText(title);
    // count() - 1 is the index of the stretch: beside the basket the page list goes to 1, alone it
    // goes to 0. The order thus holds whichever button is added first.
    if (type == Packup_MateBasket)
        m_layout->insertWidget(0, btn);
    else
        m_layout->insertWidget(m_layout->count() - 1, btn);
}

bool PackupNavigationWidget::isEmpty() const
{
    return layout() == nullptr || layout()->count() == 1;
}

void PackupNavigationWidget::takeOut(PackupBtn* btn)
{
    // removeWidget leaves the button a visible child of the strip, so it must be hidden too. For a
    // button outside the layout it does nothing, which lets clearButtons call this for both.
    m_layout->removeWidget(btn);
    btn->hide();
}

void PackupNavigationWidget::clearButtons()
{
    if (layout() == nullptr)
        return;
    takeOut(m_basketBtn);
    takeOut(m_pageListBtn);
}

void PackupNavigationWidget::onPackBtnClick()
{
    // A direct call has no sender and changes nothing. The button leaves before the signal goes
    // out, so a receiver already sees the new isEmpty().
    QObject* from = sender();
    if (from == m_basketBtn) {
        takeOut(m_basketBtn);
        emit signalShow(Packup_MateBasket);
    } else if (from == m_pageListBtn) {
        takeOut(m_pageListBtn);
        emit signalShow(Packup_PageThumbnail);
    }
}

} // namespace Tarvik
