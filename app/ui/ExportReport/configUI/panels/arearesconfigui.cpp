/*
 * Builds the panel of the area result table and carries its inputs to the table. setupUi creates
 * the rows, reads the table into them and connects them last, so that filling the form writes
 * nothing back through these connections. From then on a toggled check box travels from the button
 * group through AreaResWidget's signal to the table, with the box's position as the field's
 * number. Choosing another picture relinks the table and rebuilds the boxes from the fields it
 * then has. clearUi drops the form, after which the picture slot finds no ui and returns.
 */
#include "app/ui/ExportReport/configUI/panels/arearesconfigui.h"

#include "app/ui/ExportReport/configUI/rows/alignsettingwidget.h"
#include "app/ui/ExportReport/configUI/rows/formparts.h"
#include "app/ui/ExportReport/configUI/rows/relatedpicselectwidget.h"
#include "app/ui/ExportReport/configUI/rows/widthandheightsettingwidget.h"
#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/reportCell/arearesitem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Tarvik {

// ---- AreaResWidget ----

AreaResWidget::AreaResWidget(QWidget* parent) : QWidget(parent)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(12);
    m_title = new BrixControl::CLabel(this);
    m_title->setObjectName(QStringLiteral("areaResTitle"));
    m_title->setText(tr("AccordingToItemYQVaqjdvcZ"));
    m_layout->addWidget(m_title);
    // The stretch stays the last item: setFields inserts the boxes between the title at index 0
    // and this stretch, which keeps them packed at the top.
    m_layout->addStretch();
    m_buttonGroup = new QButtonGroup(this);
    // A button group is exclusive by default and would let one box at a time be checked, while the
    // rows are shown or hidden independently of each other.
    m_buttonGroup->setExclusive(false);
    connect(m_buttonGroup, &QButtonGroup::idToggled, this,
            &AreaResWidget::onButtonToggled);
}

AreaResWidget::~AreaResWidget() = default;

void AreaResWidget::setFields(const std::map<int, QPair<QString, QString>>& fields)
{
    // A box leaves the layout and the group at once, because deleteLater frees it only when
    // control is back in the event loop; until then its id would clash with that of the new box at
    // the same position.
    for (BrixControl::CCheckBox* box : m_checkBoxes) {
        m_layout->removeWidget(box);
        m_buttonGroup->removeButton(box);
        box->hide();
        box->deleteLater();
    }
    m_checkBoxes.clear();
    int id = 0;
    for (const auto& field : fields) {
        auto* box = new BrixControl::CCheckBox(this);
        box->setText(field.second.first);
        // The box joins the group while still unchecked, so setChecked(true) below toggles it and
        // the group reports it: three fields give signalItemStateChanged for 0, 1 and 2, each with
        // true.
        m_buttonGroup->addButton(box, id);
        m_checkBoxes.append(box);
        // The title holds index 0, so the box with id 0 goes to index 1 and the box with id 1 to
        // index 2, in front of the stretch.
        m_layout->insertWidget(id + 1, box);
        box->setChecked(true);
        ++id;
    }
}

void AreaResWidget::setCheckedStates(const std::map<int, bool>& states)
{
    for (const auto& state : states) {
        // The map's key is looked up as a button id, which setFields made a position; a key
        // without a box is skipped.
        if (QAbstractButton* box = m_buttonGroup->button(state.first))
            box->setChecked(state.second);
    }
}

void AreaResWidget::onButtonToggled(int id, bool checked)
{
    emit signalItemStateChanged(id, checked);
}

// ---- AreaResConfigUI ----

class Ui_AreaResConfigUI
{
public:
    // Plain pointers into the form: destroying this object deletes no widget.
    QVBoxLayout* verticalLayout = nullptr;
    BrixControl::CLabel* pTitleLabel = nullptr;
    WidthAndHeightSettingWidget* widthAndHeightWgt = nullptr;
    RelatedPicSelectWidget* relatedSelector = nullptr;
    AlignSettingWidget* alignSettingWgt = nullptr;
    AreaResWidget* areaResWidget = nullptr;

    void setupUi(QWidget* form)
    {
        FormParts::startForm(form, "AreaResConfigUI", QSize(400, 643));
        verticalLayout = new QVBoxLayout(form);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(20);
        // The side margins are fixed at 8, while top and bottom keep what the style gave the
        // layout.
        const QMargins margins = verticalLayout->contentsMargins();
        verticalLayout->setContentsMargins(8, margins.top(), 8, margins.bottom());
        pTitleLabel = FormParts::child<BrixControl::CLabel>(form, "pTitleLabel");
        verticalLayout->addWidget(pTitleLabel);
        widthAndHeightWgt = FormParts::child<WidthAndHeightSettingWidget>(form, "widthAndHeightWgt");
        verticalLayout->addWidget(widthAndHeightWgt);
        relatedSelector = FormParts::child<RelatedPicSelectWidget>(form, "relatedSelector");
        verticalLayout->addWidget(relatedSelector);
        alignSettingWgt = FormParts::child<AlignSettingWidget>(form, "alignSettingWgt");
        verticalLayout->addWidget(alignSettingWgt);
        areaResWidget = FormParts::child<AreaResWidget>(form, "areaResWidget");
        verticalLayout->addWidget(areaResWidget);
        verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
        retranslateUi(form);
    }

    void retranslateUi(QWidget* form)
    {
        form->setWindowTitle(QCoreApplication::translate("AreaResConfigUI", "AreaResConfigUI"));
        pTitleLabel->setText(QCoreApplication::translate("AreaResConfigUI", "AreaCalculationResulXaGrFio"));
    }
};

AreaResConfigUI::AreaResConfigUI(ReportCellItem* cell) : ConfigUIForTable(cell)
{
}

AreaResConfigUI::~AreaResConfigUI() = default;

int AreaResConfigUI::editedCellType() const
{
    return AreaResItem::Type;
}

void AreaResConfigUI::setupUi(QWidget* container)
{
    if (!container)
        return;
    ui = std::make_unique<Ui_AreaResConfigUI>();
    ui->setupUi(container);
    initFromCell();
    initConnections();
}

void AreaResConfigUI::clearUi(QWidget* container)
{
    ConfigUI::clearUi(container);
    ui.reset();
}

void AreaResConfigUI::onTableCellSelected(int row, int column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
}

void AreaResConfigUI::refreshUi()
{
}

void AreaResConfigUI::initFromCell()
{
    auto* table = dynamic_cast<AreaResItem*>(editedCell());
    if (!table)
        return;
    fillAlignment(ui->alignSettingWgt);
    fillSize(ui->widthAndHeightWgt);
    // setFields checks each new box, so the stored visibility has to be applied after it;
    // otherwise hidden rows would appear as shown.
    ui->areaResWidget->setFields(table->fieldTexts());
    ui->areaResWidget->setCheckedStates(table->visibleFields());
    ui->areaResWidget->show();
    if (page && !page->radiometricCells().isEmpty())
        fillRelatedPicture(ui->relatedSelector);
}

void AreaResConfigUI::initConnections()
{
    connect(ui->areaResWidget, &AreaResWidget::signalItemStateChanged, this, &AreaResConfigUI::onItemStateChanged);
    connect(ui->alignSettingWgt, &AlignSettingWidget::signalAlignmentChanged, this,
            &AreaResConfigUI::onAlignmentChanged);
    connect(ui->relatedSelector, &RelatedPicSelectWidget::signalPicSelected, this,
            &AreaResConfigUI::onRelatedPicChanged);
}

void AreaResConfigUI::onItemStateChanged(int id, bool state)
{
    if (auto* table = dynamic_cast<AreaResItem*>(editedCell()))
        table->setFieldVisible(id, state);
}

void AreaResConfigUI::onAlignmentChanged(int alignment)
{
    ConfigUIForTable::onAlignmentChanged(alignment);
}

void AreaResConfigUI::onRelatedPicChanged(int index)
{
    if (!ui)
        return;
    if (!page) {
        ui->areaResWidget->setFields({});
        return;
    }
    auto* picture = ui->relatedSelector->itemData(index).value<RadiometricCellItem*>();
    auto* table = dynamic_cast<AreaResItem*>(editedCell());
    if (!picture || !table)
        return;
    // Linking comes first because fieldTexts lists the rules of the linked picture; read earlier,
    // it would still describe the previous one.
    table->setLinkedCell(picture);
    const std::map<int, QPair<QString, QString>> fields = table->fieldTexts();
    if (page->mainPictureCell() != picture)
        page->setMainPictureCell(picture);
    // The boxes are connected by now, so checking the new ones runs onItemStateChanged, which
    // makes fields 0, 1, 2 and so on visible in the table too.
    ui->areaResWidget->setFields(fields);
}

} // namespace Tarvik
