/*
 * Covers a parent widget with a translucent veil and reports the progress of a job on it. The
 * owner sets the total, the done count and a message, then calls updateProgress, which turns them
 * into the bar's percentage and text. Reaching the total clears the job's data but leaves the
 * bar's last value standing until finish hides the overlay. The busy form swaps the bar for a ring
 * of dots driven by a timer. An event filter on the parent keeps the veil at the parent's size.
 */
#include "app/ui/publicWidget/ProgressWidget/progresswidget.h"

#include "platform/brixcontrol/brixcontrols.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace Tarvik {

LoadingAnimation::LoadingAnimation(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pLoadingAnimation"));
    setFixedSize(sizeHint());
    m_timer.setInterval(80);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // Eight steps of 80 ms make one turn in 640 ms.
        m_phase = (m_phase + 1) % 8;
        update();
    });
}

void LoadingAnimation::start()
{
    show();
    m_timer.start();
}

void LoadingAnimation::stop()
{
    m_timer.stop();
    m_phase = 0;
    hide();
}

QSize LoadingAnimation::sizeHint() const
{
    return QSize(24, 24);
}

void LoadingAnimation::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // QRectF gives the true middle, (12, 12) for 24x24; the integer QRect centre would be (11, 11)
    // and put the ring off centre.
    const QPointF centre = QRectF(rect()).center();
    const double radius = std::min(width(), height()) / 2.0 - 3.0;
    for (int i = 0; i < 8; ++i) {
        const double angle = i * M_PI / 4.0;
        QColor colour(0x07, 0x8D, 0xF5);
        // The dot at m_phase is opaque and each further index loses 28, down to 59. Adding 8 keeps
        // the remainder from going negative: with phase 6, dot 1 gives 3 and alpha 171.
        colour.setAlpha(255 - ((i - m_phase + 8) % 8) * 28);
        painter.setBrush(colour);
        painter.drawEllipse(centre + QPointF(std::cos(angle) * radius, std::sin(angle) * radius), 2.5, 2.5);
    }
}

ProgressWidget::ProgressWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ProgressWidget"));
    setAttribute(Qt::WA_StyledBackground, false);
    // Clicks on the veil must not travel on to the parent, which the overlay is there to block.
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::StrongFocus);
    // An explicit hide keeps the overlay from appearing along with a parent that is shown later.
    hide();

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addStretch();
    auto* row = new QHBoxLayout;
    row->addStretch();
    m_inner = new QFrame(this);
    m_inner->setObjectName(QStringLiteral("pInnerFrame"));
    m_inner->setMinimumWidth(240);
    m_inner->setStyleSheet(QStringLiteral("#pInnerFrame{background-color:rgb(40,43,48);border-radius:4px;}"));
    // With stretch 1 against the spacers' 0 the frame takes the width first; once it meets its
    // maximum, the spacers share the rest and centre it.
    row->addWidget(m_inner, 1);
    row->addStretch();
    outer->addLayout(row);
    outer->addStretch();

    auto* inner = new QVBoxLayout(m_inner);
    inner->setContentsMargins(16, 12, 16, 12);
    inner->setSpacing(8);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    m_animation = new LoadingAnimation(m_inner);
    m_animation->hide();
    top->addWidget(m_animation);
    m_messageLabel = new BrixControl::CLabel(m_inner);
    m_messageLabel->setObjectName(QStringLiteral("pMessageLabel"));
    m_messageLabel->setShowTooltip(true);
    m_messageLabel->hide();
    top->addWidget(m_messageLabel, 1);
    inner->addLayout(top);
    m_bar = new BrixControl::CIconTextProgressBar(m_inner);
    m_bar->setObjectName(QStringLiteral("pProgressBar"));
    m_bar->setRadius(2);
    inner->addWidget(m_bar);
    m_cancel = new BrixControl::CPushButton(m_inner);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    m_cancel->setText(tr("Cancel"));
    m_cancel->hide();
    connect(m_cancel, &QPushButton::clicked, this, &ProgressWidget::signalCancelRequested);
    inner->addWidget(m_cancel, 0, Qt::AlignHCenter);

    // No layout of the parent manages the overlay, so its resizes are learned through this filter.
    if (parent)
        parent->installEventFilter(this);
}

ProgressWidget::~ProgressWidget() = default;

void ProgressWidget::resetProgress()
{
    resetJob();
    m_bar->setCustomText(QString());
    m_bar->setPercentage(0);
}

// The visibility of the message label and the Cancel button is left alone, so those choices carry
// over to the next job.
void ProgressWidget::resetJob()
{
    m_total = 0;
    m_done = 0;
    m_message.clear();
    m_messageLabel->clear();
    m_animation->stop();
    m_animation->hide();
    m_bar->show();
    m_bar->setProgressBarBusyState(false);
}

void ProgressWidget::showBusy()
{
    m_animation->show();
    m_animation->start();
    m_bar->hide();
}

bool ProgressWidget::isBusy() const
{
    // isHidden looks at each widget's own flag, so the answer holds even while the overlay itself
    // is not shown. The bar has to be tested too, because showOverParent also starts the
    // animation.
    return !m_animation->isHidden() && m_bar->isHidden();
}

void ProgressWidget::showOverParent()
{
    // Parent resizes are ignored while the overlay is hidden, so the size must be caught up before
    // showing.
    fitParent();
    show();
    raise();
    m_animation->start();
    setFocus();
}

void ProgressWidget::updateProgress()
{
    // Without a total nothing is divided and the bar keeps what it shows.
    if (m_total == 0) {
        resetJob();
        return;
    }
    // The product is 64-bit because 30000000 * 100 would overflow an int. Division truncates: 199
    // of 200 gives 99, so rounding never shows 100 early.
    const int percent = static_cast<int>(static_cast<qint64>(m_done) * 100 / m_total);
    const QString number = QStringLiteral("%1%").arg(percent);
    m_bar->setPercentage(static_cast<float>(percent));
    // The message is joined on rather than passed through arg, so a "%1" inside it stays as
    // written.
    m_bar->setCustomText(m_message.isEmpty() ? number : m_message + QLatin1Char(' ') + number);
    // A completed job shows its 100 until finish; its counters and message are spent.
    if (m_done >= m_total)
        resetJob();
}

void ProgressWidget::finish()
{
    // Hiding first keeps the bar's drop to 0 out of sight.
    hide();
    resetProgress();
}

void ProgressWidget::setTextPos(int position)
{
    m_bar->setTextPos(position);
}

void ProgressWidget::setMessageVisible(bool visible)
{
    m_messageLabel->setVisible(visible);
}

void ProgressWidget::setMessageText(const QString& text)
{
    m_message = text;
    m_messageLabel->setText(text);
}

void ProgressWidget::setInnerMaximumSize(const QSize& size)
{
    m_inner->setMaximumSize(size);
}

void ProgressWidget::setCancelVisible(bool visible)
{
    m_cancel->setVisible(visible);
}

bool ProgressWidget::isCancelVisible() const
{
    return !m_cancel->isHidden();
}

QString ProgressWidget::progressText() const
{
    return m_bar->shownText();
}

int ProgressWidget::percentage() const
{
    return static_cast<int>(m_bar->percentage());
}

bool ProgressWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        fitParent();
    // The base filter lets the event pass, so the parent still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void ProgressWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 180));
}

void ProgressWidget::fitParent()
{
    if (QWidget* parent = parentWidget())
        setGeometry(QRect(QPoint(0, 0), parent->size()));
}

} // namespace Tarvik
