#include "app/ui/ExportReport/configUI/panels/noteconfigui.h"

#include "app/ui/ExportReport/configUI/panels/mediapanelform.h"
#include "app/ui/ExportReport/configUI/rows/alignsettingwidget.h"
#include "app/ui/ExportReport/configUI/rows/fontstylewidget.h"
#include "app/ui/ExportReport/configUI/rows/formparts.h"
#include "app/ui/ExportReport/configUI/rows/relatedpicselectwidget.h"
#include "app/ui/ExportReport/configUI/rows/texteditwidget.h"
#include "app/ui/ExportReport/configUI/rows/widthandheightsettingwidget.h"
#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/reportCell/noteitem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/tablecellgrid.h"
#include "app/ui/ExportReport/reportCell/tabletextcellitem.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Tarvik {

namespace {

// The note's text is at most this long.
constexpr int kNoteTextLimit = 1000;

// The font row shows the table's text size, colour and boldness without announcing them.
void showNoteFont(FontStyleWidget* row, const TableUnitItem* table)
{
    const QSignalBlocker blocker(row);
    row->setFontSize(table->tableTextSize());
    row->setFontColor(table->tableTextColor());
    row->setFontBold(table->tableTextBold());
    row->show();
}

} // namespace

class Ui_NoteItemConfigUI
{
public:
    QVBoxLayout* verticalLayout_2 = nullptr;
    QWidget* widget = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    BrixControl::CLabel* pTitleLabel = nullptr;
    TitleEditWidget* pTitleEditWidget = nullptr;
    WidthAndHeightSettingWidget* pWidthHeightSettingWidget = nullptr;
    FontStyleWidget* pFontStyleWidget = nullptr;
    AlignSettingWidget* pAlignSettingWidget = nullptr;
    QWidget* pTextEditWidget = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    BrixControl::CLabel* label = nullptr;
    BrixControl::CFieldTextEdit* pTextEdit = nullptr;
    QSpacerItem* verticalSpacer = nullptr;

    void setupUi(QWidget* form)
    {
        FormParts::startForm(form, "NoteItemConfigUI", QSize(370, 509));
        verticalLayout_2 = new QVBoxLayout(form);
        verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
        verticalLayout_2->setSpacing(8);
        const QMargins margins = verticalLayout_2->contentsMargins();
        verticalLayout_2->setContentsMargins(margins.left(), 20, margins.right(), margins.bottom());
        MediaPanelForm::addTitleRow(form, verticalLayout_2, widget, horizontalLayout, pTitleLabel);
        pTitleLabel->setMaximumHeight(30);
        pTitleEditWidget = FormParts::child<TitleEditWidget>(form, "pTitleEditWidget");
        verticalLayout_2->addWidget(pTitleEditWidget);
        pWidthHeightSettingWidget = FormParts::child<WidthAndHeightSettingWidget>(form, "pWidthHeightSettingWidget");
        verticalLayout_2->addWidget(pWidthHeightSettingWidget);
        pFontStyleWidget = MediaPanelForm::addFontRow(form, verticalLayout_2);
        pAlignSettingWidget = FormParts::child<AlignSettingWidget>(form, "pAlignSettingWidget");
        verticalLayout_2->addWidget(pAlignSettingWidget);
        pTextEditWidget = FormParts::child<QWidget>(form, "pTextEditWidget");
        verticalLayout = FormParts::layout<QVBoxLayout>(pTextEditWidget, "verticalLayout", 6);
        label = FormParts::child<BrixControl::CLabel>(pTextEditWidget, "label");
        label->setMaximumHeight(25);
        verticalLayout->addWidget(label);
        pTextEdit = FormParts::child<BrixControl::CFieldTextEdit>(pTextEditWidget, "pTextEdit");
        pTextEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        verticalLayout->addWidget(pTextEdit);
        verticalLayout_2->addWidget(pTextEditWidget);
        verticalSpacer = new QSpacerItem(20, 157, QSizePolicy::Minimum, QSizePolicy::Expanding);
        verticalLayout_2->addItem(verticalSpacer);
        retranslateUi(form);
    }

    void retranslateUi(QWidget* form)
    {
        form->setWindowTitle(QCoreApplication::translate("NoteItemConfigUI", "NoteItemConfigUI"));
        pTitleLabel->setText(QCoreApplication::translate("NoteItemConfigUI", "CommentOnUnitParametFEFRYrdP"));
        label->setText(QCoreApplication::translate("NoteItemConfigUI", "ContentFPJWQHEQ"));
    }
};

class Ui_ElectricNoteItemConfigUI
{
public:
    QVBoxLayout* verticalLayout = nullptr;
    BrixControl::CLabel* pTitleLabel = nullptr;
    WidthAndHeightSettingWidget* widthAndHeightWgt = nullptr;
    FontStyleWidget* pFontStyleWidget = nullptr;
    AlignSettingWidget* pAlignSettingWidget = nullptr;
    QFrame* line = nullptr;
    ElectricRelatedPicsSelectWidget* relatedSelector = nullptr;

    void setupUi(QWidget* form)
    {
        FormParts::startForm(form, "ElectricNoteItemConfigUI", QSize(364, 589));
        verticalLayout = new QVBoxLayout(form);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(8);
        const int bottom = verticalLayout->contentsMargins().bottom();
        verticalLayout->setContentsMargins(8, 20, 8, bottom);
        pTitleLabel = FormParts::child<BrixControl::CLabel>(form, "pTitleLabel");
        verticalLayout->addWidget(pTitleLabel);
        widthAndHeightWgt = FormParts::child<WidthAndHeightSettingWidget>(form, "widthAndHeightWgt");
        verticalLayout->addWidget(widthAndHeightWgt);
        pFontStyleWidget = MediaPanelForm::addFontRow(form, verticalLayout);
        pAlignSettingWidget = FormParts::child<AlignSettingWidget>(form, "pAlignSettingWidget");
        verticalLayout->addWidget(pAlignSettingWidget);
        line = MediaPanelForm::addLine(form, verticalLayout);
        relatedSelector = FormParts::child<ElectricRelatedPicsSelectWidget>(form, "relatedSelector");
        verticalLayout->addWidget(relatedSelector);
        verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
        retranslateUi(form);
    }

    void retranslateUi(QWidget* form)
    {
        form->setWindowTitle(QCoreApplication::translate("ElectricNoteItemConfigUI", "ElectricNoteItemConfigUI"));
        pTitleLabel->setText(QCoreApplication::translate("ElectricNoteItemConfigUI", "PictureUnitConfiguraXrKkukNr"));
    }
};

// ---- NoteItemConfigUI ----

NoteItemConfigUI::NoteItemConfigUI(ReportCellItem* cell) : ConfigUIForTable(cell)
{
}

NoteItemConfigUI::~NoteItemConfigUI() = default;

int NoteItemConfigUI::editedCellType() const
{
    return NoteItem::Type;
}

void NoteItemConfigUI::setupUi(QWidget* container)
{
    if (!container)
        return;
    ui = std::make_unique<Ui_NoteItemConfigUI>();
    ui->setupUi(container);
    refreshUi();
    initConnections();
}

void NoteItemConfigUI::clearUi(QWidget* container)
{
    ConfigUI::clearUi(container);
    ui.reset();
}

void NoteItemConfigUI::refreshUi()
{
    if (!ui)
        return;
    ui->pTextEdit->setMaxNum(kNoteTextLimit);
    ui->pTextEdit->setContextMenuPolicy(Qt::NoContextMenu);
    ui->pTextEdit->setTextEditType(1);
    if (TableUnitItem* note = editedTable()) {
        fillSize(ui->pWidthHeightSettingWidget);
        ui->pAlignSettingWidget->setAlignment(note->hAlignment());
        ui->pAlignSettingWidget->show();
        showNoteFont(ui->pFontStyleWidget, note);
        ui->pTitleEditWidget->show();
        ui->pTitleEditWidget->setText(note->titleText());
        ui->pTextEditWidget->hide();
        ui->verticalSpacer->changeSize(20, 157, QSizePolicy::Minimum, QSizePolicy::Expanding);
        ui->verticalLayout_2->invalidate();
    }
    ui->pTextEdit->setContextMenuPolicy(Qt::NoContextMenu);
}

void NoteItemConfigUI::onTableCellSelected(int row, int column)
{
    TableUnitItem* note = editedTable();
    if (!ui || !note)
        return;
    ui->pWidthHeightSettingWidget->hide();
    ui->pAlignSettingWidget->hide();
    ui->pTitleEditWidget->hide();
    ui->pFontStyleWidget->hide();
    ui->verticalSpacer->changeSize(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
    ui->verticalLayout_2->invalidate();
    ui->pTextEditWidget->show();
    ui->pTextEdit->setPlainText(note->cellData(row, column, Qt::DisplayRole).toString());
}

void NoteItemConfigUI::initConnections()
{
    connect(ui->pAlignSettingWidget, &AlignSettingWidget::signalAlignmentChanged, this,
            &NoteItemConfigUI::onAlignmentChanged);
    connect(ui->pTextEdit, &BrixControl::CTextEdit::SignalFousOut, this, &NoteItemConfigUI::onCellContentEditFinished);
    connect(ui->pTitleEditWidget, &TitleEditWidget::signalEditingFinished, this, &NoteItemConfigUI::onTitleEditFinished);
    connect(ui->pFontStyleWidget, &FontStyleWidget::signalFontChanged, this, &NoteItemConfigUI::onFontChanged);
}

void NoteItemConfigUI::onAlignmentChanged(int iAlignment)
{
    ConfigUIForTable::onAlignmentChanged(iAlignment);
}

void NoteItemConfigUI::onCellContentEditFinished(QString strText)
{
    TableUnitItem* note = editedTable();
    if (!note || note->rowCount() < 1 || note->columnCount() < 1)
        return;
    note->setCellData(0, 0, strText, TableCellGrid::TextRole);
    if (TableTextCellItem* cell = note->grid()->cellAt(0, 0))
        cell->fitText();
}

void NoteItemConfigUI::onTitleEditFinished(QString qstr)
{
    if (TableUnitItem* note = editedTable())
        note->setTitleText(qstr);
}

void NoteItemConfigUI::onFontChanged(FontChangeType enumFontChangedType, QVariant var)
{
    ConfigUIForTable::onFontChanged(enumFontChangedType, var);
}

// ---- ElectricNoteItemConfigUI ----

ElectricNoteItemConfigUI::ElectricNoteItemConfigUI(ReportCellItem* cell)
    : ConfigUI(cell), ISubject<ElectricNoteItemConfigUI>(this)
{
}

ElectricNoteItemConfigUI::~ElectricNoteItemConfigUI() = default;

void ElectricNoteItemConfigUI::setupUi(QWidget* container)
{
    if (!container)
        return;
    ui = std::make_unique<Ui_ElectricNoteItemConfigUI>();
    ui->setupUi(container);
    initFromCell();
    initConnections();
}

void ElectricNoteItemConfigUI::clearUi(QWidget* container)
{
    ConfigUI::clearUi(container);
    ui.reset();
}

void ElectricNoteItemConfigUI::initFromCell()
{
    if (!cellItem || !cellItem->isTypeOf(NoteElectricItem::Type))
        return;
    auto* note = static_cast<NoteElectricItem*>(cellItem);
    ui->widthAndHeightWgt->setReportCell(note);
    ui->widthAndHeightWgt->show();
    note->relatedPicturesToPanel();
    ui->pAlignSettingWidget->setAlignment(note->hAlignment());
    ui->pAlignSettingWidget->show();
    if (page && !page->radiometricCells().isEmpty()) {
        QList<QGraphicsItem*> cells;
        for (RadiometricCellItem* cell : page->radiometricCells())
            cells.append(cell);
        ui->relatedSelector->setCandidatePictures(cells);
    }
    showNoteFont(ui->pFontStyleWidget, note);
}

void ElectricNoteItemConfigUI::initConnections()
{
    connect(ui->pAlignSettingWidget, &AlignSettingWidget::signalAlignmentChanged, this,
            &ElectricNoteItemConfigUI::onAlignmentChanged);
    connect(ui->relatedSelector, &ElectricRelatedPicsSelectWidget::signalPicLinkChanged, this,
            &ElectricNoteItemConfigUI::onPicItemLinkChanged);
    connect(ui->pFontStyleWidget, &FontStyleWidget::signalFontChanged, this, &ElectricNoteItemConfigUI::onFontChanged);
}

QList<RadiometricCellItem*> ElectricNoteItemConfigUI::selectedPictures() const
{
    return ui ? ui->relatedSelector->selectedPictures() : QList<RadiometricCellItem*>();
}

void ElectricNoteItemConfigUI::setPictures(const QList<RadiometricCellItem*>& pictures)
{
    if (ui)
        ui->relatedSelector->setPictures(pictures);
}

void ElectricNoteItemConfigUI::onAlignmentChanged(int iAlignment)
{
    if (!cellItem || !cellItem->isTypeOf(NoteItem::Type))
        return;
    static_cast<TableUnitItem*>(cellItem)->setHAlignment(iAlignment);
}

void ElectricNoteItemConfigUI::onPicItemLinkChanged()
{
    notify();
}

void ElectricNoteItemConfigUI::onFontChanged(FontChangeType enumFontChangedType, QVariant var)
{
    if (!cellItem || !cellItem->isTypeOf(NoteElectricItem::Type))
        return;
    auto* note = static_cast<TableUnitItem*>(cellItem);
    switch (enumFontChangedType) {
    case FontChangeType::BoldChanged: note->setTableTextBold(var.toBool()); break;
    case FontChangeType::SizeChanged: note->setTableTextSize(var.toInt()); break;
    case FontChangeType::ColorChanged: note->setTableTextColor(var.value<QColor>()); break;
    }
}

} // namespace Tarvik
