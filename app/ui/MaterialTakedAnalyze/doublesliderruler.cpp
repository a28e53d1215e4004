/*
 * Draws a horizontal track with two draggable handles that select a low and a high value, with a
 * label and a pop-up editor for each. Both ends are kept as integer positions, 100000 across the
 * span, and setSpan sets the slope and intercept that turn them into values. Handle drags, drags
 * of the bar between them and typed numbers all end in setPositions, which redraws through
 * relayout and passes a large enough change to commitPositions. That one reports it in Celsius,
 * thinned out by a 200 ms timer. Drags are followed by an event filter on the application.
 */
#include "app/ui/MaterialTakedAnalyze/doublesliderruler.h"

#include "core/settings/basesetting.h"
#include "core/units/units.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSpacerItem>

#include <climits>
#include <cmath>
#include <mutex>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initAnalysisBarResources()
{
    Q_INIT_RESOURCE(analysisbars);
    Q_INIT_RESOURCE(analysistoolbar);
}

namespace Tarvik {

void ensureAnalysisBarResources()
{
    static std::once_flag once;
    std::call_once(once, initAnalysisBarResources);
}

namespace {

const char* const kNormalHandle = ":/Editor/Slider/Images/Slider/normal_slider.png";
const char* const kHoverHandle = ":/Editor/Slider/Images/Slider/hover_slider.png";
const char* const kAutoOn = ":/Editor/Button/Images/Button/auto_nor.svg";
const char* const kAutoOff = ":/Editor/Button/Images/Button/auto_off_nor.svg";

double powerOfTen(int decimals)
{
    static const double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    return powers[qBound(0, decimals, 9)];
}

// The file is entered for the state Off only, so the button's checked state does not choose the
// picture. A toggle therefore needs a new icon, which onAutoModeChanged sets.
QIcon autoIcon(bool checked)
{
    QIcon icon;
    icon.addFile(QString::fromLatin1(checked ? kAutoOn : kAutoOff), QSize(30, 24), QIcon::Normal, QIcon::Off);
    return icon;
}

// Whether the event ends a drag that follows the left button.
bool endsDrag(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::UngrabMouse:
    case QEvent::ApplicationDeactivate:
    case QEvent::WindowDeactivate:
        return true;
    case QEvent::MouseMove:
        return !(static_cast<const QMouseEvent*>(event)->buttons() & Qt::LeftButton);
    default:
        return false;
    }
}

// Thins out the drag steps to every second pixel: offsets 2, 4 and -6 pass, 1, 3 and 0 do not.
bool isEvenNonZero(int offset)
{
    return offset != 0 && offset % 2 == 0;
}

} // namespace

// Rounds halves away from zero, 2.5 to 3 and -2.5 to -3, and gives no value for NaN, infinity or a
// result outside int, such as 3e9. The test comes before the cast because converting such a double
// to int is undefined; callers choose their own fallback.
std::optional<int> checkedRound(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double rounded = value >= 0.0 ? std::floor(value + 0.5) : std::ceil(value - 0.5);
    if (rounded < static_cast<double>(INT_MIN) || rounded > static_cast<double>(INT_MAX))
        return std::nullopt;
    return static_cast<int>(rounded);
}

// ---------------------------------------------------------------- SliderHandle

SliderHandle::SliderHandle(int which, DoubleSliderRuler* ruler) : QWidget(ruler), m_which(which), m_ruler(ruler)
{
    ensureAnalysisBarResources();
    m_normal = QPixmap(QString::fromLatin1(kNormalHandle));
    m_hover = QPixmap(QString::fromLatin1(kHoverHandle));
    setObjectName(which == 1 ? QStringLiteral("leftHandle") : QStringLiteral("rightHandle"));
    m_current = m_normal;
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
}

SliderHandle::~SliderHandle()
{
    if (m_dragging)
        qApp->removeEventFilter(this);
}

void SliderHandle::endDrag()
{
    if (!m_dragging)
        return;
    m_dragging = false;
    m_pressPoint = QPoint(0, 0);
    qApp->removeEventFilter(this);
    emit sliderMoveEnd();
}

bool SliderHandle::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_dragging)
        return QWidget::eventFilter(watched, event);
    // The filter sits on the application, so a release over another widget ends the drag too. It
    // returns false for this event, so the widget concerned still gets it.
    if (event->type() == QEvent::MouseButtonRelease) {
        endDrag();
        return false;
    }
    if (endsDrag(event)) {
        endDrag();
        return false;
    }
    if (event->type() == QEvent::MouseMove) {
        // Global coordinates are needed because the handle moves under the mouse, and a position
        // inside the handle would shift with it. The ruler reads the offset from the press in
        // onSliderMoved.
        m_cursor = static_cast<QMouseEvent*>(event)->globalPos();
        if (isEvenNonZero(m_cursor.x() - m_pressPoint.x()))
            emit sliderMove(m_which);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool SliderHandle::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
        m_current = m_hover;
        update();
        emit signalShowTips(m_which);
        break;
    case QEvent::HoverLeave:
        m_current = m_normal;
        update();
        emit signalHideTips(m_which);
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void SliderHandle::paintEvent(QPaintEvent*)
{
    if (m_current.isNull())
        return;
    QPainter painter(this);
    if (width() < m_current.width()) {
        // A handle narrower than its picture shows the middle of it instead of the whole picture
        // shrunk. At a ruler height of 48 the handle is 17 wide, so for a wider picture a 21 x 21
        // piece is scaled down to it.
        const QSize size = width() < 20 ? QSize(21, 21) : this->size();
        QRect source(QPoint(0, 0), size);
        source.moveCenter(m_current.rect().center());
        painter.drawPixmap(rect(), m_current, source);
    } else {
        painter.drawPixmap(rect(), m_current);
    }
}

void SliderHandle::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressPoint = event->globalPos();
        m_cursor = m_pressPoint;
        m_startPosition = m_which == 1 ? m_ruler->leftPosition() : m_ruler->rightPosition();
        if (!m_dragging) {
            m_dragging = true;
            qApp->installEventFilter(this);
        }
    }
    QWidget::mousePressEvent(event);
}

void SliderHandle::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit sliderDoubleClickTips(m_which);
    QWidget::mouseDoubleClickEvent(event);
}

void SliderHandle::hideEvent(QHideEvent* event)
{
    endDrag();
    QWidget::hideEvent(event);
}

// ---------------------------------------------------------------- SliderTip

SliderTip::SliderTip(int which, DoubleSliderRuler* ruler)
    : QFrame(ruler, Qt::Window | Qt::FramelessWindowHint), m_which(which)
{
    ensureAnalysisBarResources();
    setObjectName(QStringLiteral("SliderTip"));
    resize(106, 38);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("background-color:#313742;"));
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowTitle(QCoreApplication::translate("SliderTip", "Form"));
    m_grid = new QGridLayout(this);
    m_grid->setObjectName(QStringLiteral("gridLayout"));
    m_grid->setHorizontalSpacing(6);
    m_grid->setVerticalSpacing(0);
    m_grid->setContentsMargins(6, 0, 6, 0);
    m_spinBox = new BrixControl::CDoubleSpinBox(this);
    m_spinBox->setObjectName(QStringLiteral("doubleSpinBox"));
    m_spinBox->setMinimumSize(0, 30);
    m_spinBox->setMaximumSize(16777215, 30);
    m_spinBox->setDecimals(1);
    m_grid->addWidget(m_spinBox, 0, 1);
    m_spacer = new QSpacerItem(20, 5, QSizePolicy::Minimum, QSizePolicy::Preferred);
    m_grid->addItem(m_spacer, 1, 1);
    m_autoBtn = new QPushButton(this);
    m_autoBtn->setObjectName(QStringLiteral("pAutoBtn"));
    m_autoBtn->setCheckable(true);
    m_autoBtn->setMaximumSize(30, 24);
    m_autoBtn->setIconSize(QSize(30, 24));
    m_grid->addWidget(m_autoBtn, 0, 0);

    m_spinBox->setKeyboardTracking(false);
    m_autoBtn->hide();
    m_autoBtn->setIcon(autoIcon(false));
    connect(m_spinBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &SliderTip::onSpinboxValueChanged);
    connect(m_autoBtn, &QPushButton::toggled, this, &SliderTip::onAutoModeChanged);
    m_spinBox->installEventFilter(this);
    if (QLineEdit* edit = m_spinBox->findChild<QLineEdit*>())
        edit->installEventFilter(this);
    m_spinBox->setFocusPolicy(Qt::ClickFocus);
    // The box is silent while the tip is hidden: showEvent opens its signals and hideEvent closes
    // them again. Methods that block it for a moment must therefore restore the earlier state and
    // not simply unblock.
    m_spinBox->blockSignals(true);
}

void SliderTip::setSuffix(const QString& suffix)
{
    m_suffix = suffix;
    m_spinBox->setSuffix(suffix);
}

void SliderTip::setValue(double value)
{
    // The number is formatted and read back, so that formatNumber does the rounding; text that
    // cannot be read as a number falls back to the raw value. The tiny addition lifts values that
    // floating point left just below a rounding limit. What the box then really holds, after its
    // own range limit, becomes the value that Escape restores.
    const QString text = formatNumber(value + 0.000002, m_decimals);
    bool ok = false;
    const double shown = QLocale().toDouble(text, &ok);
    const bool blocked = m_spinBox->blockSignals(true);
    m_spinBox->setValue(ok ? shown : value);
    m_spinBox->blockSignals(blocked);
    m_lastValue = m_spinBox->value();
}

void SliderTip::setRange(double low, double high)
{
    const bool blocked = m_spinBox->blockSignals(true);
    m_spinBox->setMaximum(high + 0.000002);
    m_spinBox->setMinimum(low + 0.000002);
    m_spinBox->setDecimals(m_decimals);
    m_spinBox->setSingleStep(1.0 / powerOfTen(m_decimals));
    m_spinBox->blockSignals(blocked);
}

void SliderTip::setAutoButtonVisible(bool visible)
{
    m_autoBtn->setVisible(visible);
}

bool SliderTip::isAutoButtonVisible() const
{
    // The button's own hidden flag is asked, because isVisible() would be false whenever the tip
    // itself is hidden.
    return !m_autoBtn->isHidden();
}

void SliderTip::uncheckAuto()
{
    m_autoBtn->setChecked(false);
}

bool SliderTip::isAutoChecked() const
{
    return m_autoBtn->isChecked();
}

// Mode 1 puts the cursor in the box with the whole number selected, ready to be typed over;
// another mode takes the focus away. Call it after show(), since showEvent clears the focus.
void SliderTip::focusEditor(int mode)
{
    activateWindow();
    if (mode == 1) {
        m_spinBox->setFocus(Qt::OtherFocusReason);
        m_spinBox->selectAll();
    } else {
        m_spinBox->clearFocus();
    }
}

void SliderTip::restoreLastValue()
{
    activateWindow();
    m_spinBox->clearFocus();
    const bool blocked = m_spinBox->blockSignals(true);
    m_spinBox->setValue(m_lastValue);
    m_spinBox->blockSignals(blocked);
}

// Decides what happens to a typed number: Return takes it, while Escape, loss of focus and Tab,
// through the focus it gives up, put the last value back.
bool SliderTip::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            restoreLastValue();
            return true;
        }
        if (key == Qt::Key_Tab) {
            activateWindow();
            m_spinBox->clearFocus();
            // The name tells the ruler which tip to leave, so it has to be the object name that
            // the ruler's constructor gave.
            emit tabSwitch(objectName());
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The editor reports the value itself on Return (keyboard tracking is off).
            m_spinBox->interpretText();
            m_lastValue = m_spinBox->value();
        }
    } else if (event->type() == QEvent::FocusOut && watched == m_spinBox) {
        // The filter runs before the box handles the event itself, so an unconfirmed number is
        // replaced before the box could report it.
        restoreLastValue();
    }
    return QFrame::eventFilter(watched, event);
}

void SliderTip::onSpinboxValueChanged(double value)
{
    Q_UNUSED(value)
    emit valueChanged(m_which, m_spinBox->value());
}

void SliderTip::onAutoModeChanged(bool bAuto)
{
    m_autoBtn->setIcon(autoIcon(bAuto));
    emit signalAutoModeChanged(bAuto);
}

void SliderTip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(QStringLiteral("#313742")));
    // The spacer's height, 5, is both the height and the width of the arrow at the bottom. A tip
    // of 128 x 38 gets a body 33 high and, with offset 0, an arrow from x 61 to 66 with its point
    // at 63.
    const int a = m_spacer->sizeHint().height();
    painter.drawRoundedRect(QRectF(0, 0, width(), height() - a), 2, 2);
    const int l = (width() - a) / 2 + m_arrowOffset;
    const QPointF pointer[3] = {QPointF(l, height() - a), QPointF(l + a, height() - a),
                                QPointF(l + a / 2, height())};
    painter.drawPolygon(pointer, 3);
}

void SliderTip::showEvent(QShowEvent* event)
{
    m_spinBox->blockSignals(false);
    m_spinBox->clearFocus();
    QFrame::showEvent(event);
}

void SliderTip::hideEvent(QHideEvent* event)
{
    m_spinBox->blockSignals(true);
    QFrame::hideEvent(event);
}

// ---------------------------------------------------------------- SpaceHover

SpaceHover::SpaceHover(const QColor& colour, DoubleSliderRuler* ruler) : QWidget(ruler), m_colour(colour), m_ruler(ruler)
{
    setObjectName(QStringLiteral("spanOverlay"));
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
}

SpaceHover::~SpaceHover()
{
    if (m_dragging)
        qApp->removeEventFilter(this);
}

void SpaceHover::enterEvent(QEvent* event)
{
    setCursor(Qt::OpenHandCursor);
    if (parent())
        emit signalShowTips(3);
    QWidget::enterEvent(event);
}

void SpaceHover::leaveEvent(QEvent* event)
{
    setCursor(Qt::ArrowCursor);
    emit signalShowTips(0);
    QWidget::leaveEvent(event);
}

void SpaceHover::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_colour);
    painter.drawRoundedRect(QRect(QPoint(0, 0), QPoint(width() - 1, height() - 1)), 1, 1, Qt::AbsoluteSize);
}

void SpaceHover::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressPoint = event->globalPos();
        m_cursor = m_pressPoint;
        m_startPositions = qMakePair(m_ruler->leftPosition(), m_ruler->rightPosition());
        if (!m_dragging) {
            m_dragging = true;
            qApp->installEventFilter(this);
        }
        setCursor(Qt::ClosedHandCursor);
        event->accept();
    }
    QWidget::mousePressEvent(event);
}

void SpaceHover::endDrag(bool overSelf)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    setCursor(overSelf ? Qt::OpenHandCursor : Qt::ArrowCursor);
    qApp->removeEventFilter(this);
}

bool SpaceHover::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_dragging)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonRelease) {
        const QPoint local = mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPos());
        endDrag(local.x() <= width() && local.y() <= height());
        return false;
    }
    if (endsDrag(event)) {
        endDrag(false);
        return false;
    }
    if (event->type() == QEvent::MouseMove) {
        m_cursor = static_cast<QMouseEvent*>(event)->globalPos();
        if (isEvenNonZero(m_cursor.x() - m_pressPoint.x()))
            emit signalSpacerMoved();
    }
    return QWidget::eventFilter(watched, event);
}

void SpaceHover::hideEvent(QHideEvent* event)
{
    endDrag(false);
    QWidget::hideEvent(event);
}

// ---------------------------------------------------------------- DoubleSliderRuler

DoubleSliderRuler::DoubleSliderRuler(QWidget* parent, const QString& unitSuffix) : QWidget(parent), m_suffix(unitSuffix)
{
    qRegisterMetaType<Tarvik::AgcMode>("Tarvik::AgcMode");
    qRegisterMetaType<mint32>("mint32");
    // Later children lie above earlier ones, so the handles stay on top of the bar where they
    // overlap and get the mouse there.
    m_spanOverlay = new SpaceHover(m_spanColour, this);
    m_leftHandle = new SliderHandle(1, this);
    m_rightHandle = new SliderHandle(2, this);
    m_leftLabel = new QLabel(this);
    m_rightLabel = new QLabel(this);
    m_leftLabel->setObjectName(QStringLiteral("leftLabel"));
    m_rightLabel->setObjectName(QStringLiteral("rightLabel"));
    m_leftTip = new SliderTip(1, this);
    m_rightTip = new SliderTip(2, this);

    if (objectName().isEmpty())
        setObjectName(QStringLiteral("DoubleSliderRuler"));
    resize(854, 48);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(200, 48);
    m_form = new QGridLayout(this);
    m_form->setObjectName(QStringLiteral("gridLayout"));
    m_form->setSpacing(0);
    m_form->setContentsMargins(0, 0, 0, 0);
    setWindowTitle(QCoreApplication::translate("DoubleSliderRuler", "DoubleSliderRuler"));

    for (QLabel* label : {m_leftLabel, m_rightLabel}) {
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 0.70);font-size: 10px;"));
    }
    m_leftLabel->setText(QStringLiteral("LEFT"));
    m_rightLabel->setText(QStringLiteral("Right"));
    m_leftHandle->installEventFilter(this);
    m_rightHandle->installEventFilter(this);
    m_leftTip->installEventFilter(this);
    m_rightTip->installEventFilter(this);
    m_leftTip->setObjectName(QStringLiteral("leftTip"));
    m_rightTip->setObjectName(QStringLiteral("rightTip"));
    m_leftTip->setSuffix(m_suffix);
    m_rightTip->setSuffix(m_suffix);
    relayout();
    m_valueTimer.setSingleShot(true);
    setMouseTracking(true);

    connect(m_spanOverlay, &SpaceHover::signalSpacerMoved, this, &DoubleSliderRuler::onSpacerMoved);
    connect(m_spanOverlay, &SpaceHover::signalShowTips, this, &DoubleSliderRuler::onShowTips);
    for (SliderHandle* handle : {m_leftHandle, m_rightHandle}) {
        connect(handle, &SliderHandle::sliderMove, this, &DoubleSliderRuler::onSliderMoved);
        connect(handle, &SliderHandle::signalShowTips, this, &DoubleSliderRuler::onShowTips);
        connect(handle, &SliderHandle::signalHideTips, this, &DoubleSliderRuler::onHideTips);
        connect(handle, &SliderHandle::sliderDoubleClickTips, this, &DoubleSliderRuler::onDoubleClickTips);
    }
    connect(m_leftHandle, &SliderHandle::sliderMoveEnd, this, [] {});
    for (SliderTip* tip : {m_leftTip, m_rightTip}) {
        connect(tip, &SliderTip::valueChanged, this, &DoubleSliderRuler::onSliderTipValueChanged);
        connect(tip, &SliderTip::tabSwitch, this, &DoubleSliderRuler::onTipTabSwitch);
        connect(tip, &SliderTip::signalAutoModeChanged, this, &DoubleSliderRuler::onAutoModeChanged);
    }
    connect(&m_valueTimer, &QTimer::timeout, this, &DoubleSliderRuler::onValueChangedTimeout);
}

DoubleSliderRuler::~DoubleSliderRuler()
{
    // The tips are windows of their own: they go first, before the handles they follow.
    m_leftHandle->removeEventFilter(this);
    m_rightHandle->removeEventFilter(this);
    delete m_leftTip;
    delete m_rightTip;
    m_leftTip = nullptr;
    m_rightTip = nullptr;
}

double DoubleSliderRuler::scale() const
{
    return powerOfTen(m_iDecimalsReservedNumb);
}

// A position divided by the slope gives steps of the last shown decimal above the lower bound. For
// -20 to 500 with one decimal the scale is 10, the intercept -200 and the slope 100000 / 5200 =
// 19.23; position 50000 gives (2600 - 200) / 10 = 240.
double DoubleSliderRuler::value(int position) const
{
    return (position / m_dbslope + m_dbIntercept) / scale();
}

double DoubleSliderRuler::valueAt(int position) const
{
    return value(position);
}

QPair<double, double> DoubleSliderRuler::currentValues() const
{
    return qMakePair(value(m_leftPos), value(m_rightPos));
}

// The inverse of value(), after rounding to the shown decimals: in a span of -20 to 500 with one
// decimal, 100.04 becomes 1000 steps, and 1200 * 100000 / 5200 rounds to 23077. There is no result
// for NaN or for a span of zero width, whose slope is infinite; callers then keep the old
// position.
std::optional<int> DoubleSliderRuler::positionOf(double v) const
{
    const double nearest = std::round(v * scale());
    return checkedRound((nearest - m_dbIntercept) * m_dbslope);
}

// One shown step is one slope wide in positions, so this is about 15 percent of a step: 19.23 /
// 6.5 rounds to 3. A change below it at both ends is redrawn but not reported.
int DoubleSliderRuler::deadBand() const
{
    return checkedRound(m_dbslope / 6.5).value_or(0);
}

// Changes only the conversion: the handles and the marker keep their positions and so stand for
// other values afterwards. Call setValues and setMarkerRange after it, not before, when given
// values are to hold in the new span.
void DoubleSliderRuler::setSpan(double low, double high)
{
    const double s = scale();
    const double newIntercept = s * low;
    const double newSlope = 100000.0 / (s * high - s * low);
    const double tolerance = 1.0 / powerOfTen(m_iDecimalsReservedNumb + 1);
    if (std::fabs(m_dbslope - newSlope) <= tolerance && std::fabs(m_dbIntercept - newIntercept) <= tolerance)
        return;
    m_dbIntercept = newIntercept;
    m_dbslope = newSlope;
    if (std::isnan(newSlope)) {
        qDebug().nospace() << "03 AGC_ERROR: outRangeValueLeft = " << s * low << ", outRangeValueRight = " << s * high;
        qDebug().nospace() << "03 AGC_ERROR: SpanLeft = " << low << ", SpanRight = " << high;
    }
    m_leftTip->setRange(low, high);
    m_rightTip->setRange(low, high);
    relayout();
}

void DoubleSliderRuler::setUnitSuffix(const QString& suffix)
{
    if (suffix == m_suffix)
        return;
    m_suffix = suffix;
    m_leftTip->setSuffix(suffix);
    m_rightTip->setSuffix(suffix);
    relayout();
}

// Moves only the painted marker bar, not the handles, and emits nothing. A bound without a valid
// position keeps its old one.
void DoubleSliderRuler::setMarkerRange(double low, double high)
{
    const int left = positionOf(low).value_or(m_markerLeft);
    const int right = positionOf(high).value_or(m_markerRight);
    if (left == m_markerLeft && right == m_markerRight)
        return;
    m_markerLeft = left;
    m_markerRight = right;
    relayout();
}

// Keeps the left end inside the range and at least m_gap pixels before the right one. Pixels
// become positions through the bar as last laid out: with a gap of 10, ends at 20000 and 60000 and
// a bar 200 wide, 10 * 40000 / 200 = 2000, so the limit is 58000. The lower bound is tested first
// and wins over the gap. The second argument is the right end about to be set, when that is not
// the current one.
int DoubleSliderRuler::constrainLeft(int p, std::optional<int> other) const
{
    if (p < m_minPos)
        return m_minPos;
    p = qMin(p, m_maxPos);
    const int width = m_spanRect.width();
    if (width <= 0)
        return p;
    const double limit = other.value_or(m_rightPos) - double(m_gap) * (m_rightPos - m_leftPos) / width;
    if (p > limit) {
        if (const std::optional<int> rounded = checkedRound(limit))
            return *rounded;
        return m_leftPos;
    }
    return p;
}

// The mirror of constrainLeft: here the upper bound wins over the gap, and the limit lies that
// many positions after the left end.
int DoubleSliderRuler::constrainRight(int p, std::optional<int> other) const
{
    if (p > m_maxPos)
        return m_maxPos;
    p = qMax(p, m_minPos);
    const int width = m_spanRect.width();
    if (width <= 0)
        return p;
    const double limit = other.value_or(m_leftPos) + double(m_gap) * (m_rightPos - m_leftPos) / width;
    if (limit > p) {
        if (const std::optional<int> rounded = checkedRound(limit))
            return *rounded;
        return m_rightPos;
    }
    return p;
}

// Three outcomes: the same pair does nothing, a shift inside the dead band at both ends is stored
// and drawn silently, and a larger one goes to commitPositions. The caller has to limit the
// positions first, because nothing is checked here.
void DoubleSliderRuler::setPositions(int p1, int p2)
{
    if (p1 == m_leftPos && p2 == m_rightPos)
        return;
    const int e = deadBand();
    if (std::abs(p1 - m_leftPos) < e && std::abs(p2 - m_rightPos) < e) {
        m_leftPos = p1;
        m_rightPos = p2;
        relayout();
        return;
    }
    commitPositions(p1, p2);
}

void DoubleSliderRuler::commitPositions(int p1, int p2)
{
    m_leftPos = p1;
    m_rightPos = p2;
    relayout();
    // The flag is used up by one commit, after the ends have moved but before anything is queued.
    if (suppressEmit) {
        suppressEmit = false;
        return;
    }
    const double vl = value(m_leftPos);
    const double vr = value(m_rightPos);
    if (!(std::fabs(vl - vr) > 0.001))
        return;
    const int unit = InternationalSetting().tempUnit();
    pendingValues.append(qMakePair(convertTemperature(vl, unit, InternationalSetting::Celsius),
                                   convertTemperature(vr, unit, InternationalSetting::Celsius)));
    // Only the first pair of a burst is emitted at once and starts the timer; later ones wait in
    // the list. setValues blocks the ruler's signals, so a pair coming from there is not heard now
    // but goes out with the timeout, which runs when the block is over.
    if (pendingValues.size() == 1) {
        emit signalSliderValueChanged(pendingValues.first().first, pendingValues.first().second);
        m_valueTimer.start(200);
    }
}

// Sends the newest pair and drops those in between: of three pairs within 200 ms the second is not
// sent. Emptying the list before the emit lets a slot that moves the ruler start a new burst.
void DoubleSliderRuler::onValueChangedTimeout()
{
    if (pendingValues.isEmpty())
        return;
    const QPair<double, double> last = pendingValues.last();
    pendingValues.clear();
    emit signalSliderValueChanged(last.first, last.second);
}

// Each end is limited against the new other end, not the old one, so that both can jump past their
// former places; the right end uses the left one already limited. A value without a valid position
// leaves its end where it is, and a reversed pair is ignored.
void DoubleSliderRuler::setValues(double left, double right)
{
    if (left > right)
        return;
    const bool blocked = blockSignals(true);
    const std::optional<int> p1 = positionOf(left);
    const std::optional<int> p2 = positionOf(right);
    const int l = p1 ? constrainLeft(*p1, p2 ? p2 : std::optional<int>(m_rightPos)) : m_leftPos;
    const int r = p2 ? constrainRight(*p2, p1 ? std::optional<int>(l) : std::optional<int>(m_leftPos)) : m_rightPos;
    setPositions(l, r);
    blockSignals(blocked);
}

void DoubleSliderRuler::setValuesSilently(double left, double right)
{
    if (!(left <= right))
        return;
    suppressEmit = true;
    setValues(left, right);
    // The silence is for this call only: a call that moved nothing must not swallow the
    // next real change.
    suppressEmit = false;
}

void DoubleSliderRuler::enableAutoSwitch()
{
    m_autoSwitch = 1;
}

void DoubleSliderRuler::setAutoButtonsVisible(bool visible)
{
    if (m_autoSwitch != 1)
        return;
    m_leftTip->setAutoButtonVisible(visible);
    m_rightTip->setAutoButtonVisible(visible);
}

bool DoubleSliderRuler::isLeftAutoChecked() const
{
    return m_autoSwitch == 1 && m_leftTip->isAutoChecked();
}

bool DoubleSliderRuler::isRightAutoChecked() const
{
    return m_autoSwitch == 1 && m_rightTip->isAutoChecked();
}

void DoubleSliderRuler::releaseLeftAuto()
{
    m_leftTip->uncheckAuto();
    emit signalManualValueSrcMode(0, 1);
}

void DoubleSliderRuler::releaseRightAuto()
{
    m_rightTip->uncheckAuto();
    emit signalManualValueSrcMode(1, 1);
}

void DoubleSliderRuler::relayout()
{
    ++m_relayoutCount;
    computeRects();
    placeChildren();
}

// Derives the rectangles from the widget's size. At 854 x 48 the bar height is 15, the top 20 and
// the track runs from x 35 to 820; t is then 785 / 100000 pixels per position, so with m_minPos at
// 0 position 100000 lands on 820.
void DoubleSliderRuler::computeRects()
{
    const int w = width();
    const int h = height();
    const int barH = qRound(0.32 * h);
    const int top = qRound(0.42 * h);
    const int half = qRound(barH * 0.5);
    m_trackRect = QRect(QPoint(27 + half, top), QPoint(w - barH - 27 + half, top + barH));
    const double t = (w - barH - 54) / 100000.0;
    const int left = m_trackRect.left();
    auto nearest = [](double x) { return checkedRound(std::round(x)).value_or(0); };
    auto truncated = [](double x) {
        return std::isfinite(x) && std::fabs(x) < 2e9 ? static_cast<int>(std::trunc(x)) : 0;
    };
    m_markerRect = QRect(QPoint(left + nearest((m_markerLeft - m_minPos) * t), top),
                         QPoint(left + nearest((m_markerRight - m_minPos) * t), top + barH));
    m_spanRect = QRect(QPoint(left + truncated((m_leftPos - m_minPos) * t), top),
                       QPoint(left + truncated((m_rightPos - m_minPos) * t), top + barH));
    const int H = m_trackRect.height();
    const QSize tipSize(8 * H, qRound(2.375 * H));
    if (H > 0) {
        m_leftTip->setFixedSize(tipSize);
        m_rightTip->setFixedSize(tipSize);
    }
}

// The argument is a pixel offset from the left end of the track, not a slider position. The handle
// is centred on it and starts at half the track's height: with H 16 and the track at x 35, offset
// 0 gives x 27 and a rectangle 17 wide.
QRect DoubleSliderRuler::handleRect(int p) const
{
    const int H = m_trackRect.height();
    p = qBound(0, p, qMax(0, m_trackRect.width()));
    const int x1 = qRound(m_trackRect.left() + p - H * 0.5);
    const int y1 = qRound(m_trackRect.top() + H * 0.5);
    return QRect(QPoint(x1, y1), QPoint(x1 + H, y1 + H));
}

void DoubleSliderRuler::placeChildren()
{
    if (m_trackRect.right() < m_trackRect.left() || m_trackRect.bottom() < m_trackRect.top())
        return;
    update();
    m_spanOverlay->setGeometry(m_spanRect);
    const bool blocked = m_leftHandle->blockSignals(true);
    // Handle, label, tip is a fixed order for each side, as the last two take their place from the
    // handle's geometry.
    m_leftHandle->setGeometry(handleRect(m_spanRect.left() - m_trackRect.left()));
    m_leftHandle->blockSignals(blocked);
    placeLabel(1);
    placeTip(1);
    m_rightHandle->setGeometry(handleRect(m_spanRect.right() - m_trackRect.left()));
    placeLabel(2);
    placeTip(2);
}

void DoubleSliderRuler::placeLabel(int which)
{
    QLabel* label = which == 1 ? m_leftLabel : m_rightLabel;
    SliderHandle* handle = which == 1 ? m_leftHandle : m_rightHandle;
    const int H = m_trackRect.height();
    const int d = m_iDecimalsReservedNumb;
    const double v = which == 1 ? value(m_leftPos) : value(m_rightPos) + 0.000002;
    const QString number = formatNumber(v, d);
    label->setText(number + m_suffix);
    label->setMinimumSize(int(2.5 * H), int(1.25 * H));
    label->setMaximumSize(int(6.25 * H), int(1.25 * H));
    label->adjustSize();
    const int lw = label->width();
    const int lh = label->height();
    int dx = qRound(std::ceil((handle->width() - lw) * 0.5));
    const int dy = qRound(-(1.3125 * H + 0.5 * H));
    const int spanWidth = m_spanRect.right() - m_spanRect.left() + 1;
    // When the bar is narrower than the label, the two labels are pushed apart to keep them from
    // overlapping. For labels 40 wide and a bar of 30 the shift is 5 + 1 = 6: the ends are 29
    // apart, the label centres then 41.
    if (spanWidth < lw) {
        const int shift = qRound(std::ceil((lw - spanWidth) * 0.5) + 1);
        dx += which == 1 ? -shift : shift;
    }
    label->setGeometry(handle->x() + dx, handle->y() + dy, lw, lh);
    if (which == 2 && number == QLatin1String("nan")) {
        qDebug().nospace() << "AGC_ERROR: Value = " << value(m_rightPos) << ", Decimals = " << d
                           << ", m_dbslope  = " << m_dbslope << ", m_dbIntercept" << m_dbIntercept
                           << ", m_iDecimalsReservedNumb" << d;
        qDebug().nospace() << "doubleValue : " << value(m_leftPos) << "," << value(m_rightPos);
        qDebug().nospace() << "doubleValue : " << m_leftPos << "," << m_rightPos;
    }
    label->update();
}

void DoubleSliderRuler::placeTip(int which)
{
    SliderTip* tip = which == 1 ? m_leftTip : m_rightTip;
    SliderHandle* handle = which == 1 ? m_leftHandle : m_rightHandle;
    const int H = m_trackRect.height();
    const int tw = tip->width();
    // Tips are windows of their own, so their place is given in screen coordinates and goes stale
    // when the ruler's window is moved, which is why onShowTips must place them again.
    const QPoint g = mapToGlobal(handle->geometry().topLeft());
    int dx = qRound(std::ceil((handle->width() - tw) * 0.5));
    const int dy = qRound(-(2.65 * H + 0.5 * H));
    const int spanWidth = m_spanRect.right() - m_spanRect.left() + 1;
    if (spanWidth < tw) {
        const int shift = qRound(std::ceil((tw - spanWidth) * 0.5) + 1);
        dx += which == 1 ? -shift : shift;
        tip->setArrowOffset(which == 1 ? shift : -shift);
    } else {
        tip->setArrowOffset(0);
    }
    const bool blocked = tip->blockSignals(true);
    tip->setValue(value(which == 1 ? m_leftPos : m_rightPos));
    tip->blockSignals(blocked);
    tip->move(g.x() + dx, g.y() + dy);
    tip->update();
}

void DoubleSliderRuler::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_trackColour);
    painter.drawRoundedRect(m_trackRect, 1, 1, Qt::AbsoluteSize);
    painter.setBrush(m_markerColour);
    painter.drawRoundedRect(m_markerRect, 1, 1, Qt::AbsoluteSize);
    painter.end();
    QWidget::paintEvent(event);
}

void DoubleSliderRuler::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void DoubleSliderRuler::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
}

// Asks in advance whether a move is worth the manual-mode signal, with tests like those that
// setPositions and commitPositions apply afterwards. It has to be called before the positions
// change, because it compares with the stored ones.
bool DoubleSliderRuler::isSignificantMove(int newLeft, int newRight) const
{
    if (newLeft == m_leftPos && newRight == m_rightPos)
        return false;
    const int e = deadBand();
    if (std::abs(newLeft - m_leftPos) < e && std::abs(newRight - m_rightPos) < e)
        return false;
    if (suppressEmit)
        return false;
    return std::fabs(value(m_leftPos) - value(m_rightPos)) > 0.001;
}

// Turns the mouse offset into positions by the ratio of the bar's positions to its pixels. With
// ends at 0 and 50000 and a bar 393 wide, 10 pixels to the right add 10 * 50000 / 393 = 1272 to
// the position held at the press. The result goes through setValues, so it snaps to the shown
// decimals.
void DoubleSliderRuler::onSliderMoved(int witch)
{
    if (m_spanRect.right() < m_spanRect.left() || m_spanRect.width() <= 0)
        return;
    double vl = value(m_leftPos);
    double vr = value(m_rightPos);
    const qint64 span = m_rightPos - m_leftPos;
    const int width = m_spanRect.width();
    int newLeft = m_leftPos;
    int newRight = m_rightPos;
    if (witch == 1) {
        const qint64 moved = qint64(m_leftHandle->pressOffset().x()) * span / width + m_leftHandle->startPosition();
        const int p = constrainLeft(int(qBound<qint64>(INT_MIN, moved, INT_MAX)));
        newLeft = p;
        vl = value(p);
        if (m_autoSwitch == 1 && m_leftTip->isAutoChecked())
            releaseLeftAuto();
    } else {
        const qint64 moved = qint64(m_rightHandle->pressOffset().x()) * span / width + m_rightHandle->startPosition();
        const int p = constrainRight(int(qBound<qint64>(INT_MIN, moved, INT_MAX)));
        newRight = p;
        const double s = scale();
        if (const std::optional<int> rounded = checkedRound(value(p) * s))
            vr = *rounded / s;
        if (m_autoSwitch == 1 && m_rightTip->isAutoChecked())
            releaseRightAuto();
    }
    if (isSignificantMove(newLeft, newRight))
        emit signalAgcMannulMode(AgcManual);
    setValues(vl, vr);
}

void DoubleSliderRuler::onSliderMoveEnd()
{
}

// Moves both ends and keeps their distance from the press. Ends at 20000 and 60000 with a bar 315
// wide, dragged 400 pixels to the right, give 60000 + 50793 = 110793, cut to 100000, and the left
// end follows at 60000. Limiting the leading end first and deriving the other keeps the width at
// the border.
void DoubleSliderRuler::onSpacerMoved()
{
    if (m_spanRect.width() <= 0)
        return;
    const qint64 dx = m_spanOverlay->pressOffset().x();
    const QPair<int, int> start = m_spanOverlay->startPositions();
    const qint64 width = start.second - start.first;
    const qint64 span = m_rightPos - m_leftPos;
    qint64 left;
    qint64 right;
    if (dx > 0) {
        right = qMin<qint64>(start.second + span * dx / m_spanRect.width(), 100000);
        left = right - width;
    } else {
        left = start.first + span * dx / m_spanRect.width();
        if (left <= 0)
            left = 0;
        right = left + width;
    }
    const int l = constrainLeft(int(qBound<qint64>(INT_MIN, left, INT_MAX)));
    const int r = constrainRight(int(qBound<qint64>(INT_MIN, right, INT_MAX)));
    // setPositions is called directly, so the ends do not snap to the shown decimals and the first
    // pair of a burst is emitted at once.
    setPositions(l, r);
    emit signalAgcMannulMode(AgcManual);
}

void DoubleSliderRuler::onShowTips(int witch)
{
    placeChildren();
    switch (witch) {
    case 1:
        m_leftTip->show();
        // Showing the tip may take activation from the ruler's window, and a WindowDeactivate
        // would end a running drag, so activation is asked back.
        m_leftHandle->activateWindow();
        m_leftLabel->hide();
        m_rightTip->hide();
        m_rightLabel->show();
        break;
    case 2:
        m_rightTip->show();
        m_rightHandle->activateWindow();
        m_rightLabel->hide();
        m_leftTip->hide();
        m_leftLabel->show();
        break;
    case 3:
        m_bothTipsShown = true;
        m_leftTip->show();
        m_rightTip->show();
        m_leftHandle->activateWindow();
        m_rightHandle->activateWindow();
        m_leftLabel->hide();
        m_rightLabel->hide();
        break;
    case 0:
        // A tip whose zone is armed is left to checkZone, which hides it once the mouse is outside
        // that zone.
        if (!m_leftZoneArmed) {
            m_leftTip->hide();
            m_leftLabel->show();
        }
        if (!m_rightZoneArmed) {
            m_rightTip->hide();
            m_rightLabel->show();
        }
        m_bothTipsShown = false;
        break;
    default:
        m_leftTip->hide();
        m_rightTip->hide();
        m_leftLabel->show();
        m_rightLabel->show();
        break;
    }
}

void DoubleSliderRuler::onHideTips(int witch)
{
    if (witch == 1) {
        m_leftTip->hide();
        m_leftLabel->show();
    } else if (witch == 2) {
        m_rightTip->hide();
        m_rightLabel->show();
    }
    m_bothTipsShown = false;
}

// Shows one tip ready for typing and the plain label on the other side. The order matters: showing
// clears the focus and opens the box's signals, so the editor gets its focus afterwards.
void DoubleSliderRuler::showTipWithEditor(int which)
{
    SliderTip* tip = which == 1 ? m_leftTip : m_rightTip;
    SliderTip* other = which == 1 ? m_rightTip : m_leftTip;
    QLabel* label = which == 1 ? m_leftLabel : m_rightLabel;
    QLabel* otherLabel = which == 1 ? m_rightLabel : m_leftLabel;
    tip->show();
    tip->focusEditor(1);
    label->hide();
    other->hide();
    otherLabel->show();
}

void DoubleSliderRuler::onDoubleClickTips(int witch)
{
    if (witch == 1 || witch == 2) {
        showTipWithEditor(witch);
    } else if (witch == 3) {
        m_bothTipsShown = true;
        m_leftTip->show();
        m_rightTip->show();
        m_leftLabel->hide();
        m_rightLabel->hide();
    } else {
        m_leftTip->hide();
        m_rightTip->hide();
        m_leftLabel->show();
        m_rightLabel->show();
    }
}

// Adds the difference to the current position instead of converting the new number outright: with
// one decimal and a slope of 19.23, 0.5 more gives 0.5 * 10 * 19.23 = 96 positions. The sum is
// made in 64 bits and cut to int before the limits apply. An edit by the user is to be reported,
// hence the cleared flag.
void DoubleSliderRuler::onSliderTipValueChanged(int witch, double newValue)
{
    emit signalAgcMannulMode(AgcManual);
    const double factor = scale() * m_dbslope;
    int p1 = m_leftPos;
    int p2 = m_rightPos;
    if (witch == 1) {
        const std::optional<int> delta = checkedRound((newValue - value(m_leftPos)) * factor);
        if (delta)
            p1 = constrainLeft(int(qBound<qint64>(INT_MIN, qint64(m_leftPos) + *delta, INT_MAX)));
    } else {
        const std::optional<int> delta = checkedRound((newValue - value(m_rightPos)) * factor);
        if (delta)
            p2 = constrainRight(int(qBound<qint64>(INT_MIN, qint64(m_rightPos) + *delta, INT_MAX)));
    }
    suppressEmit = false;
    setPositions(p1, p2);
}

void DoubleSliderRuler::onTipTabSwitch(QString objName)
{
    SliderTip* from = nullptr;
    SliderTip* to = nullptr;
    if (objName == m_leftTip->objectName()) {
        from = m_leftTip;
        to = m_rightTip;
    } else if (objName == m_rightTip->objectName()) {
        from = m_rightTip;
        to = m_leftTip;
    } else {
        return;
    }
    from->hide();
    to->show();
    // The mouse is moved into the new tip, so that this tip gets the later Leave event that hides
    // it; a window's geometry is already in screen coordinates.
    QCursor::setPos(to->geometry().center());
    to->focusEditor(1);
}

void DoubleSliderRuler::onAutoModeChanged(bool bAutoModeEnable)
{
    // Limit 0 is the left end and 1 the right. sender() is set only while a signal is being
    // delivered, so a plain call would count as left.
    const int limit = sender() == m_rightTip ? 1 : 0;
    emit signalManualValueSrcMode(limit, bAutoModeEnable ? 1 : 0);
}

// Tracks where the mouse may be without losing a tip. Hovering a handle arms a zone that spans the
// handle and its tip, in screen coordinates; leaving the tip hides it and empties the zone, and
// checkZone covers the ruler's side. The events themselves are not swallowed.
bool DoubleSliderRuler::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Leave) {
        if (watched == m_leftTip) {
            m_leftTip->hide();
            m_leftLabel->show();
            m_leftZone = QRect();
        } else if (watched == m_rightTip) {
            m_rightTip->hide();
            m_rightLabel->show();
            m_rightZone = QRect();
        }
    } else if (event->type() == QEvent::HoverMove) {
        if (watched == m_leftHandle) {
            m_leftZone = QRect(mapToGlobal(m_leftHandle->geometry().topLeft()), m_leftHandle->size())
                             .united(m_leftTip->geometry());
            m_leftZoneArmed = true;
        } else if (watched == m_rightHandle) {
            m_rightZone = QRect(mapToGlobal(m_rightHandle->geometry().topLeft()), m_rightHandle->size())
                              .united(m_rightTip->geometry());
            m_rightZoneArmed = true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Returns true only when the mouse has left an armed zone, which is then disarmed. While both tips
// are shown for the bar they stay, and just the zone is dropped.
bool DoubleSliderRuler::checkZone(int which, const QPoint& global)
{
    bool& armed = which == 1 ? m_leftZoneArmed : m_rightZoneArmed;
    QRect& zone = which == 1 ? m_leftZone : m_rightZone;
    if (!armed || zone.contains(global))
        return false;
    if (!m_bothTipsShown) {
        (which == 1 ? m_leftTip : m_rightTip)->hide();
        (which == 1 ? m_leftLabel : m_rightLabel)->show();
    }
    armed = false;
    zone = QRect();
    return true;
}

void DoubleSliderRuler::mouseMoveEvent(QMouseEvent* event)
{
    if (!checkZone(1, event->globalPos()))
        checkZone(2, event->globalPos());
    QWidget::mouseMoveEvent(event);
}

void DoubleSliderRuler::leaveEvent(QEvent* event)
{
    // The leave event carries no position, so the cursor is asked; here both zones are tested, as
    // no further move may follow.
    const QPoint global = QCursor::pos();
    checkZone(1, global);
    checkZone(2, global);
    QWidget::leaveEvent(event);
}

} // namespace Tarvik
