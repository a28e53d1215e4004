/*
 * Maps a zoom factor onto a slider in two linear halves that meet in the middle, with a percentage
 * label and step buttons beside it, and supplies a closable one-line message bar. The slider
 * position is the only store of the current zoom: setScale() writes it and scale() derives the
 * factor from it. Drags, button clicks and setScale() calls all end in the slider's valueChanged,
 * whose slot refreshes the label and then tells the outside. The buttons in turn take the shown
 * percentage as the start of their next step. The message bar is independent of the slider and
 * deletes itself once closed.
 */
#include "app/ui/MaterialTakedAnalyze/zoomcontrolslider.h"

#include "app/ui/MaterialTakedAnalyze/doublesliderruler.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLocale>
#include <QSpacerItem>

#include <cmath>

namespace Tarvik {

namespace {

// Slider positions are plain integers from 0 to this value whatever the scale limits are, so
// changing a limit changes what a position means but not the range.
constexpr int kSliderMax = 10000;
constexpr int kSliderMid = 5000;

// The normal and the disabled picture (the widget set's icon button keeps its icon in step
// with its state from these).
void setButtonPictures(BrixControl::CIconPushButton* button, const char* normal, const char* disabled)
{
    // The property is addressed by its name as a string, so a mismatch with the widget's own
    // property would not show up at compile time.
    button->setProperty("m_disabledIcon", QString::fromLatin1(disabled));
    button->setNormalIcon(QString::fromLatin1(normal));
}

BrixControl::CIconPushButton* zoomButton(QWidget* parent, const char* name)
{
    auto* button = new BrixControl::CIconPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumSize(24, 24);
    button->setMaximumSize(24, 24);
    button->setText(QString());
    return button;
}

// The percentage label with the widget set's own tool tip (an elided text shows in full).
class RateLabel : public BrixControl::CLabel
{
public:
    using CLabel::CLabel;
};

} // namespace

ZoomControlSlider::ZoomControlSlider(QWidget* parent) : QWidget(parent)
{
    ensureAnalysisBarResources();
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ZoomControlSlider"));
    resize(393, 38);
    setMaximumSize(16777215, 16777215);
    setWindowTitle(QCoreApplication::translate("ZoomControlSlider", "ZoomControlSlider"));
    auto* outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout_2"));
    outer->setSpacing(4);
    outer->setContentsMargins(4, 0, 4, 0);
    m_rateLabel = new RateLabel(this);
    m_rateLabel->setObjectName(QStringLiteral("zoomRateLabel"));
    m_rateLabel->setMaximumSize(16777215, 36);
    m_rateLabel->setAlignment(Qt::AlignCenter);
    outer->addWidget(m_rateLabel);
    m_line = new QFrame(this);
    m_line->setObjectName(QStringLiteral("line"));
    m_line->setMinimumSize(1, 0);
    m_line->setMaximumSize(1, 16777215);
    m_line->setFrameShape(QFrame::VLine);
    m_line->setFrameShadow(QFrame::Sunken);
    outer->addWidget(m_line);
    auto* inner = new QHBoxLayout;
    inner->setObjectName(QStringLiteral("horizontalLayout"));
    inner->setSpacing(0);
    m_minusBtn = zoomButton(this, "minusBtn");
    inner->addWidget(m_minusBtn);
    m_slider = new BrixControl::CSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("slider"));
    inner->addWidget(m_slider);
    m_addBtn = zoomButton(this, "addBtn");
    inner->addWidget(m_addBtn);
    outer->addLayout(inner);

    // A plain QWidget subclass paints a style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    connect(m_slider, &QSlider::valueChanged, this, &ZoomControlSlider::onSliderValueChanged);
    connect(m_addBtn, &QPushButton::clicked, this, &ZoomControlSlider::onAddBtnClicked);
    connect(m_minusBtn, &QPushButton::clicked, this, &ZoomControlSlider::onMinusBtnClicked);
    m_rateLabel->setAttribute(Qt::WA_TranslucentBackground);
    // "100%" fits the fixed 36 pixels.
    m_rateLabel->setStyleSheet(QStringLiteral("font-size:11px; padding:0px; margin:0px;"));
    m_rateLabel->setMinimumWidth(36);
    m_rateLabel->setMaximumWidth(36);
    m_rateLabel->setShowTooltip(true);
    initStyle();
    m_slider->setRange(0, kSliderMax);
    m_addBtn->setIconSize(QSize(24, 24));
    m_minusBtn->setIconSize(QSize(24, 24));
    setButtonPictures(m_addBtn, ":/Editor/Button/Images/Button/amplify_nor.svg",
                      ":/Editor/Button/Images/Button/amplify_dis.svg");
    m_addBtn->setToolTip(QCoreApplication::translate("ZoomControlSlider", "Zoominyicqcthb"));
    setButtonPictures(m_minusBtn, ":/Editor/Button/Images/Button/reduce_nor.svg",
                      ":/Editor/Button/Images/Button/reduce_dis.svg");
    m_minusBtn->setToolTip(QCoreApplication::translate("ZoomControlSlider", "Zoomoutiuyfwlna"));
}

ZoomControlSlider::~ZoomControlSlider() = default;

// The last word on heights: the 24 pixel limit set here replaces the maximum of 36 that the
// constructor gave the label earlier.
void ZoomControlSlider::initStyle()
{
    m_slider->setMaximumHeight(24);
    m_addBtn->setFixedSize(24, 24);
    m_minusBtn->setFixedSize(24, 24);
    m_rateLabel->setMinimumHeight(24);
    m_rateLabel->setMaximumHeight(24);
}

// Each half of the slider has its own slope, so the middle scale always sits at 5000. With scales
// 0.5, 1 and 5, a factor of 0.75 gives 0.25 * 5000 / 0.5 = 2500, and 3 gives 2 * 5000 / 4 + 5000 =
// 7500. The result may lie outside 0 to 10000; the slider clamps it in setValue().
int ZoomControlSlider::scaleToSliderValue(double x) const
{
    const double v = x < m_midScale ? (x - m_minScale) * kSliderMid / (m_midScale - m_minScale)
                                    : (x - m_midScale) * kSliderMid / (m_maxScale - m_midScale) + kSliderMid;
    // Two equal scale limits make the divisor zero and the result infinite or NaN; the slider then
    // stays where it is.
    if (!std::isfinite(v))
        return m_slider->value();
    // The bound keeps the value within int, because converting a double beyond that range is
    // undefined. The fraction is cut off, not rounded, so a position can stand for a slightly
    // smaller factor than the one asked for.
    return static_cast<int>(std::trunc(qBound(-2e9, v, 2e9)));
}

// The inverse of scaleToSliderValue(): 0 gives the minimum, 5000 the middle and 10000 the maximum
// scale. With scales 0.5, 1 and 5, position 2500 gives 0.5 * 2500 / 5000 + 0.5 = 0.75.
double ZoomControlSlider::sliderValueToScale(int v) const
{
    if (v < kSliderMid)
        return (m_midScale - m_minScale) * v / kSliderMid + m_minScale;
    return (m_maxScale - m_midScale) * (v - kSliderMid) / kSliderMid + m_midScale;
}

// Emits the same signals as a drag by the user, but only if the slider position really changes; a
// factor that lands on the current position is silent.
void ZoomControlSlider::setScale(double factor)
{
    if (!std::isfinite(factor))
        return;
    m_slider->setValue(scaleToSliderValue(factor));
}

// Returns the factor of the whole slider position, so it can differ a little from the last
// setScale() argument: with scales 0.5, 1 and 5, 1.101 is stored as 5126 and read back as 1.1008.
double ZoomControlSlider::scale() const
{
    return sliderValueToScale(m_slider->value());
}

// The slider keeps its position, so the factor it stands for can shift without a signal. Set the
// limits first and the scale after them.
void ZoomControlSlider::setMinScale(double factor)
{
    m_minScale = factor;
    m_slider->setRange(0, kSliderMax);
}

void ZoomControlSlider::setMaxScale(double factor)
{
    m_maxScale = factor;
    m_slider->setRange(0, kSliderMax);
}

QString ZoomControlSlider::rateText() const
{
    return m_rateLabel->text();
}

// Works from the rounded percentage on the label, not from the exact factor. A label without a
// number, such as an empty one, counts as 0.
int ZoomControlSlider::currentPercent() const
{
    QString text = rateText();
    text.remove(QLatin1Char('%'));
    bool ok = false;
    const int percent = text.toInt(&ok, 10);
    return ok ? percent : 0;
}

// The label is updated before the signals go out, so a receiver that asks for rateText() already
// gets the new text.
void ZoomControlSlider::onSliderValueChanged(int iVal)
{
    const double factor = sliderValueToScale(iVal);
    const int percent = qRound(factor * 100);
    const QString text = QLocale().toString(percent) + QStringLiteral("%");
    m_rateLabel->setText(text);
    emit signalTextChanged(text);
    emit signalValueChanged(factor);
    m_rateLabel->setToolTip(text);
    m_slider->setToolTip(text);
}

void ZoomControlSlider::onAddBtnClicked()
{
    const int p = currentPercent();
    // Step mode 1 goes to the next multiple of ten above the current value, so both 110 and 113
    // lead to 120; any other mode adds one percent.
    const int next = m_stepMode == 1 ? (p / 10 + 1) * 10 : p + 1;
    // A step past the maximum goes straight to the end position, so the maximum is reached exactly
    // even if it is no multiple of the step.
    if (next > m_maxScale * 100)
        m_slider->setValue(kSliderMax);
    else
        setScale(next / 100.0 + 0.001);
}

void ZoomControlSlider::onMinusBtnClicked()
{
    const int p = currentPercent();
    int next;
    // Downwards, 113 first drops to 110, and 110 then goes to 100.
    if (m_stepMode == 1)
        next = p % 10 != 0 ? (p / 10) * 10 : p - 10;
    else
        next = p - 1;
    // The added 0.001 makes up for the fraction cut off in scaleToSliderValue(). With scales 0.5,
    // 1 and 5, a target of 110 becomes 1.101, position 5126 and factor 1.1008, which shows as
    // 110%.
    if (m_minScale * 100 > next)
        m_slider->setValue(0);
    else
        setScale(next / 100.0 + 0.001);
}

// ---------------------------------------------------------------- ZoomControlTipMessage

ZoomControlTipMessage::ZoomControlTipMessage(QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ZoomControlTipMessage"));
    resize(355, 32);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setWindowTitle(QCoreApplication::translate("ZoomControlTipMessage", "ZoomControlTipMessage"));
    auto* outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    outer->addWidget(frame);
    auto* inner = new QHBoxLayout(frame);
    inner->setObjectName(QStringLiteral("horizontalLayout_2"));
    inner->setSpacing(6);
    inner->setContentsMargins(0, 3, 0, 3);
    inner->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_iconLabel = new BrixControl::CLabel(frame);
    m_iconLabel->setObjectName(QStringLiteral("iconLabel"));
    m_iconLabel->setFixedSize(24, 24);
    inner->addWidget(m_iconLabel);
    m_messageLabel = new BrixControl::CLabel(frame);
    m_messageLabel->setObjectName(QStringLiteral("messageLabel"));
    inner->addWidget(m_messageLabel);
    auto* line = new QFrame(frame);
    line->setObjectName(QStringLiteral("line"));
    line->setMinimumSize(1, 0);
    line->setMaximumSize(1, 16777215);
    line->setFrameShape(QFrame::StyledPanel);
    line->setFrameShadow(QFrame::Raised);
    inner->addWidget(line);
    m_closeBtn = new BrixControl::CLinkButton(frame);
    m_closeBtn->setObjectName(QStringLiteral("closeBtn"));
    m_closeBtn->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    inner->addWidget(m_closeBtn);
    inner->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));

    // Closing the widget deletes it, so it must be created with new, and a pointer kept by its
    // user is not valid after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    const QString closeText = QCoreApplication::translate("ZoomControlTipMessage", "Close");
    m_closeBtn->setText(closeText);
    m_closeBtn->setToolTip(closeText);
    m_closeBtn->setMode(1);
    // The signal goes out first, while the widget is still open. A close() called from elsewhere
    // does not pass through here and emits no signalCloseBtnClicked().
    connect(m_closeBtn, &QPushButton::clicked, this, [this] {
        emit signalCloseBtnClicked();
        close();
    });
}

ZoomControlTipMessage::~ZoomControlTipMessage() = default;

void ZoomControlTipMessage::setMessage(const QString& message)
{
    m_messageLabel->SetText(message);
}

} // namespace Tarvik
