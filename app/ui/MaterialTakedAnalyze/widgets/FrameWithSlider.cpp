/*
 * Builds the label, help button and slider in one grid row, passes slider changes on as its own
 * signal and decides from the mouse position whether the frame is visible. The help text is stored
 * in the frame and shown both on a click on the button and on its tool-tip event, which the frame
 * sees through an event filter. Mouse moves on the frame lead to followMouse(), which can also be
 * called from outside.
 */
#include "app/ui/MaterialTakedAnalyze/widgets/FrameWithSlider.h"

#include "app/ui/MaterialTakedAnalyze/widgets/AnalysisWidgetResources.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixmessages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QMouseEvent>

namespace Tarvik {

FrameWithSlider::FrameWithSlider(QWidget* parent) : QFrame(parent)
{
    ensureAnalysisWidgetResources();
    setObjectName(QStringLiteral("FrameWithSlider"));
    resize(254, 32);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    setMinimumSize(254, 32);
    setMaximumHeight(32);
    // Shown over the picture: the window colour of the dark look behind its texts.
    setStyleSheet(QStringLiteral("Tarvik--FrameWithSlider { background: #20252D; border-radius: 3px; }"));
    setWindowTitle(QCoreApplication::translate("FrameWithSlider", "FrameWithSlider"));
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(0);
    grid->setContentsMargins(9, 0, 9, 0);
    m_label = new BrixControl::CLabel(this);
    m_label->setObjectName(QStringLiteral("m_alphaLabel"));
    m_label->setText(QCoreApplication::translate("FrameWithSlider", "Transparency"));
    grid->addWidget(m_label, 0, 0);
    m_helpButton = new BrixControl::CIconPushButton(this);
    m_helpButton->setObjectName(QStringLiteral("m_alphaDescriptionBtn"));
    m_helpButton->setMaximumSize(24, 24);
    m_helpButton->setMinimumHeight(24);
    m_helpButton->setCheckable(false);
    m_helpButton->setNormalIcon(QStringLiteral(":/Editor/Button/Images/Button/icon_tanhao_nor.svg"));
    grid->addWidget(m_helpButton, 0, 1);
    m_slider = new BrixControl::CSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("m_alphaSlider"));
    m_slider->setMinimumHeight(32);
    m_slider->setMaximumHeight(32);
    grid->addWidget(m_slider, 0, 2);

    setMouseTracking(true);
    // Set before the signals are connected, so preparing the slider sends no signalSliderChanged.
    resetSliderRange();
    connect(m_slider, &QSlider::valueChanged, this, &FrameWithSlider::signalSliderChanged);
    connect(m_helpButton, &QPushButton::clicked, this, &FrameWithSlider::showHelpTip);
    m_helpButton->installEventFilter(this);
}

void FrameWithSlider::setSliderValue(int value)
{
    // The slider emits valueChanged for a new value, so a call from code also reaches listeners of
    // signalSliderChanged; setting the present value emits nothing.
    m_slider->setValue(qBound(0, value, 100));
}

int FrameWithSlider::sliderValue() const
{
    return m_slider->value();
}

void FrameWithSlider::setLabelText(const QString& text)
{
    m_label->setText(text);
}

void FrameWithSlider::setHelpTip(const QString& text)
{
    m_helpTip = text;
}

void FrameWithSlider::resetSliderRange()
{
    m_slider->setRange(0, 100);
    m_slider->setSingleStep(1);
}

void FrameWithSlider::showHelpTip()
{
    BrixControl::CToolTip::showText(m_helpTip, m_helpButton, 1, 0);
}

bool FrameWithSlider::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_helpButton && event->type() == QEvent::ToolTip)
        showHelpTip();
    return QFrame::eventFilter(watched, event);
}

QRect FrameWithSlider::hotArea() const
{
    const QWidget* parent = parentWidget();
    if (!parent)
        return {};
    // Centred on the frame: a 254 x 32 frame at (273, 568) in an 800 x 600 parent gives x = 273 +
    // (254 - 800) / 2 = 0 and y = 568 - 600 - 3 = -35. The lower edge is the frame's top row, so
    // there is no gap between the two areas.
    const QRect frame = geometry();
    const int x = frame.left() + (frame.width() - parent->width()) / 2;
    const int y = frame.top() - parent->height() - 3;
    return QRect(QPoint(x, y), QPoint(x + parent->width(), frame.top()));
}

void FrameWithSlider::followMouse(const QPoint& globalPos)
{
    if (!parentWidget())
        return;
    setVisible(hotArea().contains(globalPos) || geometry().contains(globalPos));
}

void FrameWithSlider::mouseMoveEvent(QMouseEvent* event)
{
    followMouse(event->globalPos());
    QFrame::mouseMoveEvent(event);
}

} // namespace Tarvik
