/*
 * Lets the user type three difference thresholds into small fields under a four-colour bar and
 * keeps them as scaled integers in a manager object. An edit travels from a field through its
 * group to onOneGearValueChanged, which hands the number to the manager. An accepted change comes
 * back as signalGearTempChanged, which first refills the fields and then reaches outside
 * listeners. The manager's setValues and setTempUnit emit nothing, so the widget refreshes the
 * fields itself after calling them.
 */
#include "app/ui/publicWidget/TempDiffWarnSettingWidget/tempdiffwarnsettingwidget.h"

#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSpinBox>

#include <climits>
#include <cmath>

namespace Tarvik {

namespace {
constexpr int kGearFieldWidth = 48;
constexpr int kGearFieldHeight = 20;
constexpr int kGearHandleSize = 16;
// Neighbours pushed aside by a gear that passes them move this many stored units beyond it.
constexpr qint64 kGearPush = 2;

QString gearText(const char* key)
{
    return QCoreApplication::translate("TempDiffWarnSettingWidget", key);
}

// Width of a gear field that shows `text` whole: 48 pixels, or more when the edit field that
// the style (and style sheet) leaves inside the frame cannot hold the text with the line
// edit's two pixels on either side.
int gearFieldWidthFor(const QDoubleSpinBox* box, const QString& text)
{
    box->ensurePolished();
    QStyleOptionSpinBox option;
    option.initFrom(box);
    option.frame = box->hasFrame();
    option.buttonSymbols = box->buttonSymbols();
    option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField;
    const int needed = box->fontMetrics().horizontalAdvance(text) + 4;
    int width = kGearFieldWidth;
    // Growing by the deficit settles in one step while the style's frame keeps a fixed width; the
    // second pass corrects once more if it does not. A text needing 52 pixels in a field that
    // offers 40 at width 48 gives 60, and the second pass then finds 52 and stops.
    for (int pass = 0; pass < 2; ++pass) {
        option.rect = QRect(0, 0, width, kGearFieldHeight);
        const int field = box->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, box).width();
        if (field >= needed)
            break;
        width += needed - field;
    }
    return width;
}
} // namespace

// ---- GearManager ----

GearManager::GearManager()
{
    initValues();
}

void GearManager::initValues()
{
    // Runs once, from the constructor: the entries are appended, so a second call would leave ten.
    // At scale 100 the gears start at 20.00, 40.00 and 70.00 degrees.
    m_values.append(m_minValue);
    m_values.append(2000);
    m_values.append(4000);
    m_values.append(7000);
    m_values.append(m_maxValue);
    m_tempUnit = 0;
}

double GearManager::scale() const
{
    return std::pow(10.0, m_scaleExponent);
}

int GearManager::toStored(double value, bool* ok) const
{
    const double product = value * scale();
    // The check follows the multiplication, so a finite input whose product overflows to infinity
    // is refused as well.
    if (!std::isfinite(product)) {
        if (ok)
            *ok = false;
        return 0;
    }
    if (ok)
        *ok = true;
    // Saturation has to precede the rounding, because huge products do not fit an integer. The
    // negative limit mirrors the positive one, so INT_MIN never comes out.
    if (product >= double(INT_MAX))
        return INT_MAX;
    if (product <= -double(INT_MAX))
        return -INT_MAX;
    return int(std::llround(product));
}

double GearManager::fromStored(int stored) const
{
    return stored / scale();
}

void GearManager::setValues(const QList<double>& values)
{
    if (values.size() != m_values.size())
        return;
    // All entries are checked before the first write, so a bad list leaves gears and unit as they
    // were. Entries 0 and 4 must be finite too, although their values are not used.
    for (double value : values) {
        if (!std::isfinite(value))
            return;
    }
    m_tempUnit = 0;
    for (int i = 1; i <= 3; ++i)
        m_values[i] = toStored(values.at(i));
}

QList<double> GearManager::gearTemperatures() const
{
    QList<double> out;
    for (int value : m_values) {
        // Example for unit 2: a stored 2000 gives 1111.1, is cut to 1111 and returned as 11.11.
        // Both bounds go through the same division.
        if (m_tempUnit == 2)
            out.append(int(value / 1.8) / scale());
        else
            out.append(value / scale());
    }
    return out;
}

// Writes the gear first, then walks from it in the direction of the move and pushes each neighbour
// that is no longer strictly beyond. The copy taken beforehand lets a walk that runs into a bound
// undo everything, without a signal. A value that rounds to the stored one changes nothing and
// stays silent.
void GearManager::setGearValue(int gear, double value)
{
    const int count = m_values.size();
    if (gear < 0 || gear >= count - 2)
        return;
    bool ok = false;
    const int stored = toStored(value, &ok);
    if (!ok || stored <= m_minValue || stored >= m_maxValue)
        return;
    const QList<int> kept = m_values;
    const int old = m_values.at(gear + 1);
    m_values[gear + 1] = stored;
    if (stored > old) {
        // With 2000, 4000 and 7000, gear 0 set to 70.00 becomes 7000; entry 2 is pushed to 7002
        // and entry 3 to 7004, still below the upper bound.
        for (int k = gear + 1; k < count - 1; ++k) {
            if (m_values.at(k) < m_values.at(k + 1))
                continue;
            // Computed in 64 bits, because 2 added to a gear just below the upper bound exceeds
            // the int range.
            const qint64 pushed = qint64(m_values.at(k)) + kGearPush;
            if (k + 1 == count - 1 || pushed > INT_MAX) {
                m_values = kept;
                return;
            }
            m_values[k + 1] = int(pushed);
        }
        emit signalGearTempChanged();
    } else if (stored < old) {
        // Entry 3 lowered from 7000 to 1 pushes the others to -1 and -3; the last step then meets
        // the lower bound and the saved list is restored.
        for (int k = gear + 1; k > 0; --k) {
            if (m_values.at(k) > m_values.at(k - 1))
                continue;
            const qint64 pushed = qint64(m_values.at(k)) - kGearPush;
            if (k - 1 == 0 || pushed < -qint64(INT_MAX)) {
                m_values = kept;
                return;
            }
            m_values[k - 1] = int(pushed);
        }
        emit signalGearTempChanged();
    }
}

double GearManager::gearValue(int gear) const
{
    return m_values.value(gear + 1) / scale();
}

double GearManager::gearMinimum(int gear) const
{
    // With one decimal the gap is 20 stored units, or 0.20 degrees: gear 1 between 20.00 and 70.00
    // may range from 20.20 to 69.80. The sum is formed in double, so entries near the int limit
    // cannot overflow.
    const double gap = 2.0 * std::pow(10.0, m_decimalCount);
    return std::trunc(double(m_values.value(gear)) + gap) / scale();
}

double GearManager::gearMaximum(int gear) const
{
    const double gap = 2.0 * std::pow(10.0, m_decimalCount);
    return std::trunc(double(m_values.value(gear + 2)) - gap) / scale();
}

double GearManager::upperBound() const
{
    return m_maxValue / scale();
}

double GearManager::lowerBound() const
{
    return m_minValue / scale();
}

void GearManager::setDecimals(int n)
{
    if (n > 0)
        m_decimalCount = n;
}

// ---- GearHandle ----

GearHandle::GearHandle(QWidget* parent) : QWidget(parent)
{
    setStyleSheet(QStringLiteral("background:transparent;"));
}

void GearHandle::setColors(const QColor& start, const QColor& end)
{
    m_startColor = start;
    m_endColor = end;
    update();
}

void GearHandle::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xFF, 0xFF, 0xFF), 1));
    QLinearGradient gradient(QPointF(1, 1), QPointF(14, 14));
    gradient.setColorAt(0, m_startColor);
    gradient.setColorAt(1, m_endColor);
    gradient.setSpread(QGradient::PadSpread);
    painter.setBrush(gradient);
    painter.drawEllipse(QRect(QPoint(1, 1), QPoint(14, 14)));
}

// ---- GearGroup ----

GearGroup::GearGroup(GearHandle* handle, QDoubleSpinBox* spinBox) : m_gearHandle(handle), m_gearSpinBox(spinBox)
{
    connectSpinBox();
}

// Relays the field's signal as the group's own, so the receiving slot sees the group as sender and
// can look up the gear. A second call would add a second connection and report each edit twice.
void GearGroup::connectSpinBox()
{
    if (m_gearSpinBox)
        connect(m_gearSpinBox, &QDoubleSpinBox::editingFinished, this, &GearGroup::editingFinished);
}

// ---- TempDiffWarnSettingWidget ----

TempDiffWarnSettingWidget::TempDiffWarnSettingWidget(QWidget* parent) : QWidget(parent), m_manager(new GearManager)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("TempDiffWarnSettingWidget"));
    resize(400, 300);
    setWindowTitle(gearText("TempDiffWarnSettingWidget"));
    m_levelColors = {QColor(0x02, 0xBF, 0x0F), QColor(0x21, 0x96, 0xF3), QColor(0xFF, 0xCC, 0x00),
                     QColor(0xFA, 0x32, 0x39)};
    for (int i = 0; i < 3; ++i) {
        auto* handle = new GearHandle(this);
        handle->setObjectName(QStringLiteral("gearHandle%1").arg(i));
        handle->setFixedSize(kGearHandleSize, kGearHandleSize);
        handle->setColors(m_levelColors.at(i), m_levelColors.at(i + 1));
        auto* box = new QDoubleSpinBox(this);
        box->setObjectName(QStringLiteral("gearSpinBox%1").arg(i));
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);
        box->setAlignment(Qt::AlignHCenter);
        box->setLocale(QLocale());
        box->setDecimals(m_manager->decimals());
        box->setFixedSize(kGearFieldWidth, kGearFieldHeight);
        // Neither the groups nor the manager have a parent, so the destructor deletes them; mark
        // and field belong to the widget as its children.
        auto* group = new GearGroup(handle, box);
        m_groups.append(group);
        connect(group, &GearGroup::editingFinished, this, &TempDiffWarnSettingWidget::onOneGearValueChanged);
    }
    onGearTempChanged();
    // The fields are refreshed before listeners hear of the change.
    connect(m_manager, &GearManager::signalGearTempChanged, this, [this] { onGearTempChanged(); });
    connect(m_manager, &GearManager::signalGearTempChanged, this, &TempDiffWarnSettingWidget::signalGearTempChanged);
}

TempDiffWarnSettingWidget::~TempDiffWarnSettingWidget()
{
    qDeleteAll(m_groups);
    delete m_manager;
}

QDoubleSpinBox* TempDiffWarnSettingWidget::gearSpinBox(int gear) const
{
    GearGroup* g = group(gear);
    return g ? g->spinBox() : nullptr;
}

GearHandle* TempDiffWarnSettingWidget::gearHandle(int gear) const
{
    GearGroup* g = group(gear);
    return g ? g->handle() : nullptr;
}

QList<double> TempDiffWarnSettingWidget::gearTemperatures() const
{
    return m_manager->gearTemperatures();
}

void TempDiffWarnSettingWidget::setValues(const QList<double>& values)
{
    m_manager->setValues(values);
    onGearTempChanged();
}

void TempDiffWarnSettingWidget::setGearValue(int gear, double value)
{
    m_manager->setGearValue(gear, value);
}

void TempDiffWarnSettingWidget::setDecimals(int n)
{
    if (n <= 0)
        return;
    m_manager->setDecimals(n);
    for (GearGroup* g : m_groups) {
        if (QDoubleSpinBox* box = g->spinBox())
            box->setDecimals(n);
    }
}

int TempDiffWarnSettingWidget::decimals() const
{
    return m_manager->decimals();
}

void TempDiffWarnSettingWidget::setTempUnit(int unit)
{
    if (unit == m_manager->tempUnit())
        return;
    // The unit only affects gearTemperatures; the fields go on showing the same stored numbers.
    m_manager->setTempUnit(unit);
    onGearTempChanged();
}

int TempDiffWarnSettingWidget::levelCount() const
{
    return m_manager->levelCount();
}

double TempDiffWarnSettingWidget::upperBound() const
{
    return m_manager->upperBound();
}

double TempDiffWarnSettingWidget::lowerBound() const
{
    return m_manager->lowerBound();
}

void TempDiffWarnSettingWidget::onOneGearValueChanged()
{
    auto* from = qobject_cast<GearGroup*>(sender());
    // A plain call without a group as sender yields -1 and ends below, before the null pointer is
    // used.
    const int gear = from ? m_groups.indexOf(from) : -1;
    if (gear < 0 || from->spinBox() == nullptr)
        return;
    m_manager->setGearValue(gear, from->spinBox()->value());
}

void TempDiffWarnSettingWidget::onGearTempChanged()
{
    const QLocale locale;
    const int decimals = m_manager->decimals();
    int width = kGearFieldWidth;
    for (int i = 0; i < m_groups.size(); ++i) {
        QDoubleSpinBox* box = m_groups.at(i)->spinBox();
        if (box == nullptr)
            continue;
        const double minimum = m_manager->gearMinimum(i);
        const double maximum = m_manager->gearMaximum(i);
        // valueChanged stays quiet while the field is filled from code, and the earlier blocking
        // state is put back afterwards. The range goes in before the value, since setValue clips
        // to the range in force: after new gears 80, 90 and 95, gear 0 would otherwise stop at its
        // old maximum 39.8.
        const bool blocked = box->blockSignals(true);
        box->setRange(minimum, maximum);
        box->setValue(m_manager->gearValue(i));
        box->blockSignals(blocked);
        const QString low = locale.toString(minimum, 'f', decimals);
        if (i == m_groups.size() - 1)
            box->setToolTip(gearText("ArangeMsg").arg(low));
        else
            box->setToolTip(gearText("InputRange%%NPDleOhplGiJyHVw").arg(low, locale.toString(maximum, 'f', decimals)));
        width = qMax(width, gearFieldWidthFor(box, box->textFromValue(box->value())));
    }
    // The three fields as wide as the longest value needs (48 pixels at least).
    for (GearGroup* g : m_groups) {
        if (QDoubleSpinBox* box = g->spinBox())
            box->setFixedSize(width, kGearFieldHeight);
    }
    // Centring depends on the field widths just set, so placing comes last.
    placeGears();
}

void TempDiffWarnSettingWidget::placeGears()
{
    const int w = width();
    // At width 400 the boundaries are 66, 200 and 330. paintEvent uses the same integer
    // expressions; changing them in one place only would move the marks off the colour borders.
    const int bounds[3] = {w / 6, w / 2, 5 * (w / 6)};
    for (int i = 0; i < m_groups.size() && i < 3; ++i) {
        if (GearHandle* handle = m_groups.at(i)->handle()) {
            handle->move(bounds[i] - kGearHandleSize / 2, 4);
            handle->show();
        }
        if (QDoubleSpinBox* box = m_groups.at(i)->spinBox()) {
            box->move(bounds[i] - box->width() / 2, 24);
            box->show();
        }
    }
}

void TempDiffWarnSettingWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Another font or style sheet: the fields are measured again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        onGearTempChanged();
}

void TempDiffWarnSettingWidget::resizeEvent(QResizeEvent* event)
{
    placeGears();
    QWidget::resizeEvent(event);
}

void TempDiffWarnSettingWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const int w = width();
    const int starts[4] = {0, w / 6, w / 2, 5 * (w / 6)};
    // At width 400 the third segment reaches from 200 to 333 and is overpainted from 330 by the
    // fourth, so the painting order matters there.
    const int widths[4] = {w / 6, w / 3, w / 3, w / 6};
    for (int i = 0; i < 4; ++i) {
        painter.setBrush(m_levelColors.at(i));
        painter.drawRoundedRect(QRect(starts[i], 7, widths[i], 8), 4, 4, Qt::AbsoluteSize);
    }
    painter.end();
    QWidget::paintEvent(event);
}

} // namespace Tarvik
