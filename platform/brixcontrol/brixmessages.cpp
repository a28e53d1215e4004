#include "platform/brixcontrol/brixmessages.h"

#include "platform/brixcontrol/brixdialogs.h"
#include "platform/brixcontrol/brixinternal.h"
#include "platform/brixcontrol/brixtesting.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace BrixControl {

namespace {

void setShadow(QWidget* widget, bool show)
{
    if (!show) {
        widget->setGraphicsEffect(nullptr);
        return;
    }
    auto* shadow = new QGraphicsDropShadowEffect(widget);
    shadow->setBlurRadius(16);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 140));
    widget->setGraphicsEffect(shadow);
}

void centreAtTop(QWidget* widget)
{
    widget->adjustSize();
    if (QWidget* parent = widget->parentWidget())
        widget->move((parent->width() - widget->width()) / 2, 40);
}

} // namespace

// ---------------------------------------------------------------------------------------
// NoticeFrame

namespace Internal {

NoticeFrame::NoticeFrame(QWidget* parent, const char* name) : QFrame(parent)
{
    setObjectName(QLatin1String(name));
    if (!parent)
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_StyledBackground, true);
    applyLook(this);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &NoticeFrame::closeNotice);
    hide();
}

QPushButton* NoticeFrame::addCloseButton(const char* name)
{
    auto* button = new QPushButton(this);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(20, 20);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(CBaseDialog::toolTipStrings().value(0));
    // Queued, so the owner may destroy the notice in its slot without the button's own
    // click handling still running on it.
    connect(button, &QPushButton::clicked, this, &NoticeFrame::closeNotice, Qt::QueuedConnection);
    return button;
}

void NoticeFrame::armTimeOut(int ms)
{
    m_timer.stop();
    if (ms > 0 && isVisible())
        m_timer.start(ms);
}

void NoticeFrame::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    m_closing = false;
    raise();
}

void NoticeFrame::closeNotice()
{
    if (m_closing)
        return;
    m_closing = true;
    m_timer.stop();
    hide();
    reportClosed(); // last action: the owner may destroy the notice here
}

} // namespace Internal

// ---------------------------------------------------------------------------------------
// CNomalMessage

CNomalMessage::CNomalMessage(QWidget* parent) : NoticeFrame(parent, "NomalMessage")
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 10, 10, 10);
    layout->setSpacing(10);
    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("MsgIcon"));
    m_icon->setFixedSize(20, 20);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("MsgText"));
    m_text->setWordWrap(true);
    m_text->setMaximumWidth(480);
    m_text->setOpenExternalLinks(false);
    connect(m_text, &QLabel::linkActivated, this, &CNomalMessage::linkActivated);
    m_closeBtn = addCloseButton("MsgCloseBtn");
    m_closeBtn->hide();
    layout->addWidget(m_icon, 0, Qt::AlignTop);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_closeBtn, 0, Qt::AlignTop);
    setState(Success);
}

void CNomalMessage::setState(int state)
{
    const int before = m_state;
    m_state = state == Warning || state == Failure ? state : Success;
    static const char* const icons[] = {"success", "caution", "error"};
    m_icon->setPixmap(Internal::pixmap(QLatin1String(icons[m_state]), {20, 20}));
    // Owners set a reused notice's text and kind in either order: a new text on screen was
    // reported at once, and the kind set right after it belongs to that same notice.
    if (m_retextEntry && isVisible() && m_state != before)
        Testing::Internal::restateMessage(m_retextEntry, m_state);
    m_retextEntry = 0;
}

void CNomalMessage::setMsgText(const QString& text)
{
    const bool changed = m_text->text() != text;
    m_text->setText(text);
    // One line up to the widest a notice gets, wrapped beyond; a rich text is measured by
    // what it shows, not by its mark-up.
    const QString shown = Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
    m_text->setMinimumWidth(qMin(m_text->fontMetrics().horizontalAdvance(shown) + 2, m_text->maximumWidth()));
    adjustSize();
    // A notice already shown that gets a new text is a new notice: it is reported, and stays
    // its whole time, not what was left of the previous text's. The same text again is the
    // same notice.
    if (changed && isVisible()) {
        m_retextEntry = Testing::Internal::logMessage(m_state, m_text->text());
        // Only a kind set in the same go belongs to it; a later one starts the owner's next notice.
        QTimer::singleShot(0, this, [this] { m_retextEntry = 0; });
        armTimeOut(m_timeOut);
    }
}

QString CNomalMessage::msgText() const
{
    return m_text->text();
}

void CNomalMessage::setCloseEable(bool enable)
{
    m_closeBtn->setVisible(enable);
    adjustSize();
}

void CNomalMessage::setTimeOut(int ms)
{
    m_timeOut = qMax(0, ms);
    armTimeOut(m_timeOut);
}

void CNomalMessage::setShadowIsShow(bool show)
{
    setShadow(this, show);
}

void CNomalMessage::customMove(const QPoint& globalPoint)
{
    m_placed = true;
    move(isWindow() || !parentWidget() ? globalPoint : parentWidget()->mapFromGlobal(globalPoint));
}

void CNomalMessage::showEvent(QShowEvent* event)
{
    NoticeFrame::showEvent(event);
    if (!m_placed)
        centreAtTop(this);
    m_retextEntry = 0;
    Testing::Internal::logMessage(m_state, m_text->text());
    armTimeOut(m_timeOut);
}

void CNomalMessage::reportClosed()
{
    emit nomalMessageClose();
}

// ---------------------------------------------------------------------------------------
// CNotificationDlg

CNotificationDlg::CNotificationDlg(QWidget* parent) : NoticeFrame(parent, "NotificationDlg")
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 10, 10, 10);
    layout->setSpacing(10);
    m_notes = new QVBoxLayout;
    m_notes->setSpacing(8);
    layout->addLayout(m_notes, 1);
    layout->addWidget(addCloseButton("NoteCloseBtn"), 0, Qt::AlignTop);
}

void CNotificationDlg::addNoteWidget(QWidget* note)
{
    if (!note)
        return;
    note->setParent(this);
    m_notes->addWidget(note);
    note->show();
    adjustSize();
}

void CNotificationDlg::setAutoDisapear(bool automatic)
{
    m_autoDisappear = automatic;
    armTimeOut(automatic ? 5000 : 0);
}

void CNotificationDlg::setShadowIsShow(bool show)
{
    setShadow(this, show);
}

void CNotificationDlg::showEvent(QShowEvent* event)
{
    NoticeFrame::showEvent(event);
    armTimeOut(m_autoDisappear ? 5000 : 0);
}

void CNotificationDlg::reportClosed()
{
    emit notificationDlgClose();
}

// ---------------------------------------------------------------------------------------
// CToolTip

namespace {

// The tip window, with the timer that hides it.
class TipWindow : public QLabel
{
public:
    TipWindow()
    {
        setObjectName(QStringLiteral("BrixToolTip"));
        setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
        setAttribute(Qt::WA_ShowWithoutActivating);
        Internal::applyLook(this);
        hideTimer.setSingleShot(true);
        connect(&hideTimer, &QTimer::timeout, this, &QWidget::hide);
    }
    QTimer hideTimer;
};

QPointer<TipWindow>& tipLabel()
{
    static QPointer<TipWindow> label;
    return label;
}

void deleteTip()
{
    delete tipLabel().data();
}

TipWindow* ensureTip()
{
    QPointer<TipWindow>& label = tipLabel();
    if (!label) {
        label = new TipWindow;
        // The tip goes with the application object.
        qAddPostRoutine(deleteTip);
    }
    return label;
}

void showTipAt(const QPoint& point, const QString& text, const QWidget* widget = nullptr, int direction = -1,
               int gap = 0)
{
    Testing::ToolTipCall call;
    call.point = point;
    call.text = text;
    if (widget) {
        call.widgetName = widget->objectName();
        call.direction = direction;
        call.gap = gap;
    }
    Testing::Internal::logToolTip(call);
    if (text.isEmpty()) {
        CToolTip::hideTipImmediately();
        return;
    }
    TipWindow* label = ensureTip();
    label->setText(text);
    label->adjustSize();
    label->move(GetAvailableGeometry(QRect(point, label->size()), nullptr).topLeft());
    label->show();
    label->raise();
    label->hideTimer.start(qBound(3000, 60 * text.size(), 10000));
}

} // namespace

void CToolTip::showText(const QPoint& globalPoint, const QString& text, QWidget*)
{
    showTipAt(globalPoint + QPoint(2, 16), text);
}

void CToolTip::showText(const QString& text, QWidget* widget, int direction, int gap)
{
    if (!widget) {
        showTipAt(QCursor::pos(), text);
        return;
    }
    QLabel* label = text.isEmpty() ? nullptr : ensureTip();
    QSize size;
    if (label) {
        label->setText(text);
        label->adjustSize();
        size = label->size();
    }
    const QRect target(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    QPoint point;
    switch (direction) {
    case 1:
        point = {target.center().x() - size.width() / 2, target.top() - gap - size.height()};
        break;
    case 2:
        point = {target.left() - gap - size.width(), target.center().y() - size.height() / 2};
        break;
    case 3:
        point = {target.right() + 1 + gap, target.center().y() - size.height() / 2};
        break;
    default:
        point = {target.center().x() - size.width() / 2, target.bottom() + 1 + gap};
        break;
    }
    showTipAt(point, text, widget, direction, gap);
}

void CToolTip::hideTipImmediately()
{
    if (TipWindow* label = tipLabel())
        label->hide();
}

QWidget* CToolTip::tipWindow()
{
    return tipLabel();
}

} // namespace BrixControl
