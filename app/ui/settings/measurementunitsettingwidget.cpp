/*
 * Builds the form with the four unit combo boxes and keeps it in step with the pending values of
 * the settings item. The static entry lists give each box its codes and text keys;
 * fillComboBoxes() turns them into translated entries that carry the code as item data. From there
 * codes, not positions, travel both ways: loadValues() looks up the entry for a pending code, and
 * the handler made by connectBox() passes the code of a chosen entry to the item's setter. The
 * boxes must be filled before loadValues() can select anything.
 */
#include "app/ui/settings/measurementunitsettingwidget.h"

#include "app/ui/settings/measurementunitsettingitem.h"
#include "app/ui/settings/settingsresources.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QIcon>
#include <QVBoxLayout>

namespace Tarvik {

namespace {

QString unitFormText(const char* key)
{
    return QCoreApplication::translate("MeasurementUnitSettingWidget", key);
}

BrixControl::CLabel* sideLabel(QWidget* parent, const char* name)
{
    auto* label = new BrixControl::CLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    label->setMinimumWidth(50);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

BrixControl::CComboBox* unitBox(QWidget* parent, const char* name)
{
    auto* box = new BrixControl::CComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setMinimumSize(235, 24);
    box->setMaximumSize(240, 24);
    return box;
}

QVBoxLayout* group(const char* name, QWidget* label, QWidget* box)
{
    // The layout is created without a parent; addLayout() in the constructor gives it one. The
    // label and the box already belong to the settings area, so the layout just arranges them.
    auto* layout = new QVBoxLayout;
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(6);
    layout->addWidget(label);
    layout->addWidget(box);
    return layout;
}

void fill(BrixControl::CComboBox* box, const QList<UnitComboEntry>& entries)
{
    // Entries are appended, so filling a box twice would double them. Adding the first entry makes
    // it current without emitting activated, so the pending value of the item stays as it is.
    for (const UnitComboEntry& entry : entries) {
        // The key is looked up in the context "QObject", not in the form's own, so a new entry key
        // must also be listed in kEntryKeys under that context for the translation tools to find
        // it.
        const QString text = QCoreApplication::translate("QObject", entry.key);
        if (entry.icon)
            box->addItem(QIcon(QLatin1String(entry.icon)), text, entry.code);
        else
            box->addItem(text, entry.code);
    }
}

// The source keys of the entries, for the translation tools.
[[maybe_unused]] const char* const kEntryKeys[] = {
    QT_TRANSLATE_NOOP("QObject", "DegreeC"),
    QT_TRANSLATE_NOOP("QObject", "xYyCxaTr"),
    QT_TRANSLATE_NOOP("QObject", "DegreeF"),
    QT_TRANSLATE_NOOP("QObject", "TheMetricSystem"),
    QT_TRANSLATE_NOOP("QObject", "TheImperial"),
    QT_TRANSLATE_NOOP("QObject", "MmSquarediuVaJgFEpX"),
    QT_TRANSLATE_NOOP("QObject", "MSquaredvoOkclKZhr"),
    QT_TRANSLATE_NOOP("QObject", "FtSquaredjlOBhbMwV"),
    QT_TRANSLATE_NOOP("QObject", "CameraTemperatureRanXwElspcM"),
    QT_TRANSLATE_NOOP("QObject", "TargetHighAndLowTempVMXAkkZx"),
    QT_TRANSLATE_NOOP("QObject", "Unknown"),
};

} // namespace

QList<UnitComboEntry> MeasurementUnitSettingWidget::tempUnitEntries()
{
    // The keys are string literals, which live as long as the program, so the entries can keep
    // bare pointers to them.
    return {{0, "DegreeC", nullptr}, {1, "xYyCxaTr", nullptr}, {2, "DegreeF", nullptr}};
}

QList<UnitComboEntry> MeasurementUnitSettingWidget::distUnitEntries()
{
    return {{0, "TheMetricSystem", nullptr}, {1, "TheImperial", nullptr}};
}

QList<UnitComboEntry> MeasurementUnitSettingWidget::areaUnitEntries()
{
    return {{0, "MmSquarediuVaJgFEpX", nullptr}, {1, "MSquaredvoOkclKZhr", nullptr}, {2, "FtSquaredjlOBhbMwV", nullptr}};
}

QList<UnitComboEntry> MeasurementUnitSettingWidget::tempRangeEntries()
{
    return {{0, tempRangeKey(0), ":/Editor/Button/Images/Button/common_aim_nor.svg"},
            {1, tempRangeKey(1), ":/Editor/Button/Images/Button/common_cam_nor.svg"}};
}

const char* MeasurementUnitSettingWidget::tempRangeKey(int code)
{
    switch (code) {
    case 0:
        return "CameraTemperatureRanXwElspcM";
    case 1:
        return "TargetHighAndLowTempVMXAkkZx";
    default:
        // A non-null key for unexpected codes lets a caller pass the result straight to
        // translate().
        return "Unknown";
    }
}

MeasurementUnitSettingWidget::MeasurementUnitSettingWidget(MeasurementUnitSettingItem* item)
    : ISettingWidget(item), m_unitItem(item)
{
    initSettingsResources();
    setObjectName(QStringLiteral("MeasurementUnitSettingWidget"));
    QFrame* area = settingArea();
    area->resize(617, 400);
    area->setWindowTitle(unitFormText("MeasurementUnitSettingWidget"));
    auto* form = new QVBoxLayout(area);
    form->setObjectName(QStringLiteral("verticalLayout_4"));
    form->setSpacing(24);
    form->setContentsMargins(11, 11, 11, 11);

    auto* tempLabel = new BrixControl::CLabel(area);
    tempLabel->setObjectName(QStringLiteral("label"));
    tempLabel->setText(unitFormText("Temperature unitsName"));
    m_tempUnitComb = unitBox(area, "tempUnitComb");
    form->addLayout(group("verticalLayout", tempLabel, m_tempUnitComb));

    auto* distLabel = sideLabel(area, "distUnitLabel");
    distLabel->setText(unitFormText("FromTheUnittJoCGSKnIx"));
    m_distUnitComb = unitBox(area, "distUnitComb");
    form->addLayout(group("verticalLayout_2", distLabel, m_distUnitComb));

    auto* areaLabel = sideLabel(area, "pAreaUnitLabel");
    areaLabel->setText(unitFormText("Area unitName"));
    m_areaUnitComb = unitBox(area, "pAreaUnitComboBox");
    form->addLayout(group("verticalLayout_3", areaLabel, m_areaUnitComb));

    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    auto* agcLabel = sideLabel(area, "pAGCTempLabel");
    agcLabel->setText(unitFormText("Please choose Levy AName"));
    // The caption and the box span both columns; the third row uses them separately, for a
    // 24-pixel picture and the hint beside it.
    grid->addWidget(agcLabel, 0, 0, 1, 2);
    m_rangeComb = unitBox(area, "pAGCTempRangeComboBox");
    grid->addWidget(m_rangeComb, 1, 0, 1, 2);
    auto* tip = new BrixControl::CLabel(area);
    tip->setObjectName(QStringLiteral("pTipLabel"));
    tip->setFixedSize(24, 24);
    tip->setPixmap(QIcon(QStringLiteral(":/Editor/Button/Images/Button/common_info.svg")).pixmap(24, 24));
    grid->addWidget(tip, 2, 0);
    auto* hint = new BrixControl::CLabel(area);
    hint->setObjectName(QStringLiteral("pAGCTempLabel_2"));
    hint->setMinimumSize(50, 24);
    hint->setMaximumHeight(24);
    hint->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    hint->setText(unitFormText("This is only for graName"));
    grid->addWidget(hint, 2, 1);
    form->addLayout(grid);
    form->addItem(new QSpacerItem(20, 151, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // The boxes must exist by now, since connectBox() connects to the pointer it is given and
    // captures it. Each box gets the getter and setter of one value, which lets the same handler
    // code serve the four.
    connectBox(m_tempUnitComb, &MeasurementUnitSettingItem::tempUnit, &MeasurementUnitSettingItem::setTempUnit);
    connectBox(m_distUnitComb, &MeasurementUnitSettingItem::distUnit, &MeasurementUnitSettingItem::setDistUnit);
    connectBox(m_areaUnitComb, &MeasurementUnitSettingItem::areaUnit, &MeasurementUnitSettingItem::setAreaUnit);
    connectBox(m_rangeComb, &MeasurementUnitSettingItem::tempRangeRelev,
               &MeasurementUnitSettingItem::setTempRangeRelev);
}

void MeasurementUnitSettingWidget::connectBox(BrixControl::CComboBox* box,
                                              int (MeasurementUnitSettingItem::*get)() const,
                                              void (MeasurementUnitSettingItem::*set)(int))
{
    // Only a user's choice (activated) marks the item changed, never a selection by loadValues.
    connect(box, QOverload<int>::of(&QComboBox::activated), this, [this, box, get, set](int index) {
        // m_unitItem is a QPointer and becomes null when the item is destroyed, so a choice made
        // on a page that outlives its item is ignored.
        if (!m_unitItem)
            return;
        const int code = box->itemData(index, Qt::UserRole).toInt();
        // Choosing the entry that is already pending calls no setter. With 0 pending, picking the
        // third temperature entry gives code 2 and calls setTempUnit(2). QPointer has no ->*
        // operator, hence data().
        if (code != (m_unitItem.data()->*get)())
            (m_unitItem.data()->*set)(code);
    });
}

bool MeasurementUnitSettingWidget::fillComboBoxes()
{
    if (!m_unitItem)
        return false;
    fill(m_tempUnitComb, tempUnitEntries());
    fill(m_distUnitComb, distUnitEntries());
    fill(m_areaUnitComb, areaUnitEntries());
    fill(m_rangeComb, tempRangeEntries());
    return true;
}

bool MeasurementUnitSettingWidget::loadValues()
{
    if (!m_unitItem)
        return false;
    const auto select = [](QComboBox* box, int code) {
        // findData() gives -1 for a code without an entry, and setCurrentIndex(-1) then clears the
        // selection: a stored distance code of 7 shows no entry instead of a wrong unit, and the
        // pending 7 is left alone.
        box->setCurrentIndex(box->findData(code, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
    };
    select(m_tempUnitComb, m_unitItem->tempUnit());
    select(m_distUnitComb, m_unitItem->distUnit());
    select(m_areaUnitComb, m_unitItem->areaUnit());
    select(m_rangeComb, m_unitItem->tempRangeRelev());
    return true;
}

} // namespace Tarvik
