// Minimal stand-in until the full implementation lands
#include "app/ui/ExportReport/tempdiffwarnsettingwidget.h"

#include <QAbstractSpinBox>
#include <QDoubleSpinBox>
#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSpinBox>

#include <climits>
#include <cmath>

namespace Tarvik {

namespace {
// Stored units per degree: 20.0 degrees is kept as 2000.
constexpr double kScale = 100.0;
constexpr int kGap = 20;
constexpr int kFieldWidth = 48;
constexpr int kFieldHeight = 20;

// Width of a gear field that shows `text` whole: the text as the field's font writes it,
// plus the frame and paddings its style (and style sheet) puts around the edit field.
int fieldWidthFor(const QDoubleSpinBox* box, const QString& text)
{
    // The style sheet's font and paddings must be applied before the text is measured.
    box->ensurePolished();
    QStyleOptionSpinBox option;
    option.initFrom(box);
    option.frame = box->hasFrame();
    option.buttonSymbols = box->buttonSymbols();
    option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField;
    // One character more for the cursor and the edit field's own margins.
    const int textWidth = box->fontMetrics().horizontalAdvance(text + QLatin1Char('0'));
    return box->style()->sizeFromContents(QStyle::CT_SpinBox, &option, QSize(textWidth, kFieldHeight), box).width();
}
} // namespace

// Entries 0 and 4 are the bounds and gear g sits at index g + 1, so the gears start at 20, 40 and
// 70 degrees. INT_MAX leaves the last gear practically open upwards.
GearManager::GearManager() : m_values({0, 2000, 4000, 7000, INT_MAX}) {}

void GearManager::setValues(const QList<double>& values)
{
    if (values.size() != m_values.size())
        return;
    // Rounding matters because a product such as 0.29 * 100 falls just below 29 in binary and a
    // plain cast would store 28.
    for (int i = 1; i <= 3; ++i)
        m_values[i] = int(std::lround(values[i] * kScale));
}

QList<double> GearManager::gearTemperatures() const
{
    QList<double> out;
    for (int v : m_values)
        out.append(v / kScale);
    return out;
}

void GearManager::setGearValue(int gear, double value)
{
    if (gear < 0 || gear > 2)
        return;
    const int stored = int(std::lround(value * kScale));
    // With gears 20, 40 and 70, setting gear 1 to 70 gives 7000, which is not below its upper
    // neighbour, and is ignored; 69.9 gives 6990 and is stored. An unchanged value is dropped too,
    // so the signal means a real change.
    if (stored == m_values[gear + 1] || stored <= m_values[gear] || stored >= m_values[gear + 2])
        return;
    m_values[gear + 1] = stored;
    emit signalGearTempChanged();
}

double GearManager::gearValue(int gear) const
{
    return m_values.value(gear + 1) / kScale;
}

double GearManager::gearMinimum(int gear) const
{
    // The lower neighbour of gear g is entry g. For gear 1 at the starting values this is (2000 +
    // 20) / 100 = 20.2 degrees.
    return (qint64(m_values.value(gear)) + kGap) / kScale;
}

double GearManager::gearMaximum(int gear) const
{
    // The upper neighbour is entry g + 2, so gear 1 starts with a maximum of (7000 - 20) / 100 =
    // 69.8 degrees.
    return (qint64(m_values.value(gear + 2)) - kGap) / kScale;
}

TempDiffWarnSettingWidget::TempDiffWarnSettingWidget(QWidget* parent)
    : QWidget(parent), m_manager(new GearManager)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("TempDiffWarnSettingWidget"));
    m_levelColors = {QColor(0x02, 0xBF, 0x0F), QColor(0x21, 0x96, 0xF3), QColor(0xFF, 0xCC, 0x00), QColor(0xFA, 0x32, 0x39)};
    for (int i = 0; i < 3; ++i) {
        auto* box = new QDoubleSpinBox(this);
        box->setObjectName(QStringLiteral("gearSpinBox%1").arg(i));
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);
        box->setAlignment(Qt::AlignHCenter);
        box->setLocale(QLocale());
        box->setDecimals(m_manager->decimals());
        box->setFixedSize(kFieldWidth, kFieldHeight);
        connect(box, &QDoubleSpinBox::editingFinished, this, &TempDiffWarnSettingWidget::onOneGearValueChanged);
        m_spinBoxes.append(box);
    }
    // Fills the fields before the manager's signal is connected, so construction emits nothing.
    onGearTempChanged();
    // The fields are refreshed first, so a receiver of the widget's own signal already finds the
    // new ranges and values in them.
    connect(m_manager, &GearManager::signalGearTempChanged, this, [this] {
        onGearTempChanged();
        emit signalGearTempChanged();
    });
}

TempDiffWarnSettingWidget::~TempDiffWarnSettingWidget()
{
    // The manager is created without a QObject parent, so nothing else in this widget deletes it.
    delete m_manager;
}

QList<double> TempDiffWarnSettingWidget::gearTemperatures() const
{
    return m_manager->gearTemperatures();
}

void TempDiffWarnSettingWidget::setValues(const QList<double>& values)
{
    m_manager->setValues(values);
    // The manager's setValues emits no signal, so the fields are refreshed here; the widget's
    // signal stays silent as well.
    onGearTempChanged();
}

void TempDiffWarnSettingWidget::onOneGearValueChanged()
{
    // The field that finished editing is known only through sender(). A direct call has no sender,
    // gets index -1 and does nothing.
    const int gear = m_spinBoxes.indexOf(qobject_cast<QDoubleSpinBox*>(sender()));
    if (gear >= 0)
        m_manager->setGearValue(gear, m_spinBoxes[gear]->value());
}

void TempDiffWarnSettingWidget::onGearTempChanged()
{
    // Starts from the minimum width on each pass, so the fields can shrink again when the values
    // get shorter.
    int width = kFieldWidth;
    for (int i = 0; i < m_spinBoxes.size(); ++i) {
        QDoubleSpinBox* box = m_spinBoxes[i];
        // Blocked so that filling a field from the manager does not look like a change of its
        // value to listeners.
        const bool blocked = box->blockSignals(true);
        // The range goes first because setValue clamps to the range in force. After one gear
        // moves, its neighbours' ranges move too, which is why all fields are refreshed.
        box->setRange(m_manager->gearMinimum(i), m_manager->gearMaximum(i));
        box->setValue(m_manager->gearValue(i));
        box->blockSignals(blocked);
        width = qMax(width, fieldWidthFor(box, box->textFromValue(box->value())));
    }
    // The three fields as wide as the longest value needs, centred on their marks.
    for (QDoubleSpinBox* box : m_spinBoxes)
        box->setFixedSize(width, kFieldHeight);
    placeFields();
}

void TempDiffWarnSettingWidget::placeFields()
{
    const int w = width();
    // Same integer arithmetic as the marks in paintEvent, so fields and marks stay aligned: a
    // width of 500 gives 83, 250 and 415. Change both together.
    const int bounds[3] = {w / 6, w / 2, 5 * (w / 6)};
    for (int i = 0; i < m_spinBoxes.size(); ++i)
        m_spinBoxes[i]->move(bounds[i] - m_spinBoxes[i]->width() / 2, 24);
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
    placeFields();
    QWidget::resizeEvent(event);
}

void TempDiffWarnSettingWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const int w = width();
    // Left edges of the four colour segments; entries 1 to 3 are also the centres of the marks. A
    // width of 480 gives starts 0, 80, 240, 400 and widths 80, 160, 160, 80.
    const int starts[4] = {0, w / 6, w / 2, 5 * (w / 6)};
    const int widths[4] = {w / 6, w / 3, w / 3, w / 6};
    for (int i = 0; i < 4; ++i) {
        painter.setBrush(m_levelColors[i]);
        painter.drawRoundedRect(QRect(starts[i], 7, widths[i], 8), 4, 4);
    }
    painter.setPen(QPen(Qt::white, 1));
    for (int i = 1; i < 4; ++i) {
        // Each mark blends the colours of the two levels it separates, and is drawn after the bar
        // so that it covers the joint.
        QLinearGradient gradient(starts[i] - 7, 5, starts[i] + 7, 18);
        gradient.setColorAt(0, m_levelColors[i - 1]);
        gradient.setColorAt(1, m_levelColors[i]);
        painter.setBrush(gradient);
        painter.drawEllipse(QRect(starts[i] - 7, 4, 14, 14));
    }
    QWidget::paintEvent(event);
}

} // namespace Tarvik
