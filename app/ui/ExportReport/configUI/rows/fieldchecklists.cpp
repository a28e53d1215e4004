/*
 * Builds the checklists of table fields and keeps an "All" box and its field boxes in step. The
 * constructors at the end hand their fields to build(), which makes the boxes and then wires the
 * button group by one of two routes: straight to signalItemStateChanged(), or through a pair of
 * slots when there is an "All" box. Those slots change each other's boxes, and two flags stop a
 * change made by one from being handled as a click by the other.
 */
#include "app/ui/ExportReport/configUI/rows/fieldchecklists.h"

#include "platform/brixcontrol/brixcontrols.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace Tarvik {

FieldChecklist::FieldChecklist(QWidget* parent) : QWidget(parent)
{
}

// Meant to run once per object: it installs the layout and creates the group that the other
// methods read. The connections come last, so checking the new boxes reports nothing.
void FieldChecklist::build(Look look, const QString& title, const QString& allText, const QList<Field>& fields,
                           int boxHeight, bool stretch)
{
    const bool brix = look == Look::Brix;
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(12);
    m_title = brix ? new BrixControl::CLabel(this) : new QLabel(this);
    m_title->setObjectName(QStringLiteral("titleLabel"));
    m_title->setText(title);
    m_layout->addWidget(m_title);
    auto newBox = [&](const QString& text) -> QCheckBox* {
        QCheckBox* box = brix ? new BrixControl::CCheckBox(this) : new QCheckBox(this);
        box->setText(text);
        box->setChecked(true);
        if (boxHeight > 0)
            box->setFixedHeight(boxHeight);
        m_layout->addWidget(box);
        return box;
    };
    if (!allText.isEmpty()) {
        m_allBox = newBox(allText);
        m_allBox->setObjectName(QStringLiteral("m_pShowAllChk"));
    }
    // Non-exclusive, so several fields can be checked at once; the ids given to addButton() come
    // back in idToggled.
    m_group = new QButtonGroup(this);
    m_group->setExclusive(false);
    for (const Field& field : fields) {
        QCheckBox* box = newBox(field.text);
        box->setObjectName(QStringLiteral("fieldBox%1").arg(field.id));
        m_group->addButton(box, field.id);
    }
    if (stretch)
        m_layout->addStretch();
    // With an "All" box a toggle must update that box before it is reported, so it takes the slot;
    // otherwise the group's signal is passed on directly.
    if (m_allBox) {
        connect(m_group, &QButtonGroup::idToggled, this, &FieldChecklist::onExceptAllChkChanged);
        connect(m_allBox, &QCheckBox::stateChanged, this, &FieldChecklist::onShowAllChkChanged);
    } else {
        connect(m_group, &QButtonGroup::idToggled, this, &FieldChecklist::signalItemStateChanged);
    }
}

QAbstractButton* FieldChecklist::fieldBox(int id) const
{
    // Null before build() and for an id without a box, which lets setItemStates() skip unknown
    // ids.
    return m_group ? m_group->button(id) : nullptr;
}

void FieldChecklist::setItemStates(const std::map<int, bool>& states)
{
    for (const auto& [id, checked] : states) {
        QAbstractButton* box = fieldBox(id);
        // setChecked() goes through the group's idToggled, so an "All" box follows here as it does
        // after a click.
        if (box && box->isChecked() != checked)
            box->setChecked(checked);
    }
}

void FieldChecklist::onShowAllChkChanged(int state)
{
    // The change came from updateShowAllState(); acting on it would turn a partial state into
    // checked and check again the field just unchecked.
    if (m_followingFields)
        return;
    if (state == Qt::PartiallyChecked) {
        // A click on an unchecked three-state box passes through this state: it means all.
        m_allBox->setCheckState(Qt::Checked);
        // setCheckState() has entered this slot again with Checked, and that inner call did the
        // switching; nothing is left to do here.
        return;
    }
    const bool checked = state != Qt::Unchecked;
    // Keeps onExceptAllChkChanged() from reporting the boxes toggled below, which would then be
    // reported twice.
    m_switchingAll = true;
    const QList<QAbstractButton*> boxes = m_group->buttons();
    QList<int> ids;
    for (QAbstractButton* box : boxes)
        ids.append(m_group->id(box));
    // Reports go out in ascending id, whatever order the boxes were added in.
    std::sort(ids.begin(), ids.end());
    // Every field is reported, also one whose box did not change.
    for (int id : ids) {
        m_group->button(id)->setChecked(checked);
        emit signalItemStateChanged(id, checked);
    }
    m_switchingAll = false;
}

void FieldChecklist::onExceptAllChkChanged(int id, bool bCheck)
{
    if (m_switchingAll)
        return;
    // setCheckState() emits before it returns, so the flag has to be up around the whole update.
    m_followingFields = true;
    updateShowAllState();
    m_followingFields = false;
    emit signalItemStateChanged(id, bCheck);
}

void FieldChecklist::updateShowAllState()
{
    if (!m_allBox)
        return;
    int checked = 0;
    const QList<QAbstractButton*> boxes = m_group->buttons();
    for (QAbstractButton* box : boxes)
        checked += box->isChecked() ? 1 : 0;
    // Of five fields, 0 checked gives unchecked, 5 gives checked and 3 gives partially checked.
    if (checked == 0)
        m_allBox->setCheckState(Qt::Unchecked);
    else if (checked == boxes.size())
        m_allBox->setCheckState(Qt::Checked);
    else
        m_allBox->setCheckState(Qt::PartiallyChecked); // makes the box three-state
}

ExpertMeasureWgt::ExpertMeasureWgt(QWidget* parent) : FieldChecklist(parent)
{
    // The ids differ from those of GlobalMeasureWgt: distance is 2 here and 0 there, so the states
    // of one must not be handed to the other.
    build(Look::Plain, tr("AccordingToItemYQVaqjdvcZ"), tr("All"),
          {{0, tr("Emissivity")}, {1, tr("ReflectingTheTemperaLWgPJKU")}, {2, tr("Distance")}}, 0, true);
}

GlobalMeasureWgt::GlobalMeasureWgt(QWidget* parent) : FieldChecklist(parent)
{
    build(Look::Brix, tr("AccordingToItemYQVaqjdvcZ"), tr("All"),
          {{0, tr("Distance")},
           {1, tr("Humidity")},
           {2, tr("Emissivity")},
           {3, tr("ReflectingTheTemperaLWgPJKU")},
           {4, tr("TheEnvironmentTemperCOFDvJQz")}},
          0, true);
}

InstrumentInfoWgt::InstrumentInfoWgt(QWidget* parent) : FieldChecklist(parent)
{
    // No text for an "All" box is given, so m_allBox stays null and toggles are passed on
    // directly.
    build(Look::Brix, tr("AccordingToItemYQVaqjdvcZ"), QString(),
          {{0, tr("InstrumentModelgIjAkWrhgo")}, {1, tr("InstrumentSerialNumbhFPKCCjK")}, {2, tr("ShootingTimemNWeGOCiNp")}},
          0, true);
}

PictureInfoWgt::PictureInfoWgt(QWidget* parent) : FieldChecklist(parent)
{
    build(Look::Brix, tr("AccordingToItemYQVaqjdvcZ"), QString(),
          {{0, tr("PictureName")}, {1, tr("Resolution")}, {2, tr("ImageSize")}, {3, tr("ShootingTimemNWeGOCiNp")}}, 0,
          true);
}

DeviceInfoWgt::DeviceInfoWgt(QWidget* parent) : FieldChecklist(parent)
{
    build(Look::Plain, tr("AccordingToItemYQVaqjdvcZ"), QString(),
          {{0, tr("PlaceZqdKwAWwZX")},
           {1, tr("Time")},
           {2, tr("DeviceName")},
           {3, tr("PictureNumber")},
           {4, tr("RatedCurrentFMztikPJfl")},
           {5, tr("LoadCurrentSHrReoWzJl")},
           {6, tr("InstrumentSerialNumbylYnyDkh")},
           {7, tr("TestEquipmentoktBBSvPSL")},
           {8, tr("TheRadiationCoefficingGlMsgn")},
           {9, tr("TheTestDistancevYIthlNLCq")},
           {10, tr("Humidity")},
           {11, tr("TheEnvironmentTemperCOFDvJQz")},
           {12, tr("TheWeather")},
           {13, tr("WindSpeed")}},
          20, false);
}

} // namespace Tarvik
