/*
 * Builds the text annotation panel and switches it between a table-wide face and a single-cell
 * face. setupUi creates the form, fills it from the edited table and only then connects the rows,
 * so the first fill reaches none of the slots connected here. refreshUi fills the same form again
 * with the connections live, which is why the picture and font rows are filled behind a signal
 * blocker. onTableCellSelected keeps the pressed row and column, and onCellContentEditFinished
 * uses them later to write the edited text into the table.
 */
#include "app/ui/ExportReport/configUI/panels/textannotationconfigui.h"

#include "app/control/material/takedmaterial.h"
#include "app/ui/ExportReport/configUI/panels/mediapanelform.h"
#include "app/ui/ExportReport/configUI/rows/alignsettingwidget.h"
#include "app/ui/ExportReport/configUI/rows/fontstylewidget.h"
#include "app/ui/ExportReport/configUI/rows/formparts.h"
#include "app/ui/ExportReport/configUI/rows/relatedpicselectwidget.h"
#include "app/ui/ExportReport/configUI/rows/texteditwidget.h"
#include "app/ui/ExportReport/configUI/rows/widthandheightsettingwidget.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/tablecellgrid.h"
#include "app/ui/ExportReport/reportCell/tabletextcellitem.h"
#include "app/ui/ExportReport/reportCell/textannotationitem.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Tarvik {

// Holds plain pointers and has no destructor, so dropping this record deletes no widget. The
// pointers are usable only while the form's widgets exist.
class Ui_TextAnnotationConfigUI
{
public:
    QVBoxLayout* verticalLayout = nullptr;
    QWidget* widget = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    BrixControl::CLabel* pTitleLabel = nullptr;
    TitleEditWidget* pTitleEditWidget = nullptr;
    WidthAndHeightSettingWidget* pWidthHeightSettingWidget = nullptr;
    FontStyleWidget* pFontStyleWidget = nullptr;
    AlignSettingWidget* pAlignSettingWidget = nullptr;
    QFrame* line = nullptr;
    RelatedPicSelectWidget* pRelatedPicSelectWidget = nullptr;
    TextEditWidget* pTextEditWidget = nullptr;

    void setupUi(QWidget* form)
    {
        FormParts::startForm(form, "TextAnnotationConfigUI", QSize(400, 300));
        verticalLayout = new QVBoxLayout(form);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(8);
        // Read before setContentsMargins, which sets all four margins at once; passing the value
        // back keeps the bottom margin the layout already had.
        const int bottom = verticalLayout->contentsMargins().bottom();
        verticalLayout->setContentsMargins(8, 20, 8, bottom);
        MediaPanelForm::addTitleRow(form, verticalLayout, widget, horizontalLayout, pTitleLabel);
        pTitleEditWidget = FormParts::child<TitleEditWidget>(form, "pTitleEditWidget");
        verticalLayout->addWidget(pTitleEditWidget);
        pWidthHeightSettingWidget = FormParts::child<WidthAndHeightSettingWidget>(form, "pWidthHeightSettingWidget");
        verticalLayout->addWidget(pWidthHeightSettingWidget);
        pFontStyleWidget = MediaPanelForm::addFontRow(form, verticalLayout);
        pAlignSettingWidget = FormParts::child<AlignSettingWidget>(form, "pAlignSettingWidget");
        verticalLayout->addWidget(pAlignSettingWidget);
        line = MediaPanelForm::addLine(form, verticalLayout);
        pRelatedPicSelectWidget = FormParts::child<RelatedPicSelectWidget>(form, "pRelatedPicSelectWidget");
        verticalLayout->addWidget(pRelatedPicSelectWidget);
        pTextEditWidget = FormParts::child<TextEditWidget>(form, "pTextEditWidget");
        verticalLayout->addWidget(pTextEditWidget);
        // The stretching spacer takes up the spare height, so the rows stay packed at the top,
        // also when a face hides some of them.
        verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
        // Runs last because it writes to pTitleLabel, which addTitleRow has to create first.
        retranslateUi(form);
    }

    void retranslateUi(QWidget* form)
    {
        form->setWindowTitle(QCoreApplication::translate("TextAnnotationConfigUI", "TextAnnotationConfigUI"));
        pTitleLabel->setText(QCoreApplication::translate("TextAnnotationConfigUI", "TextRemarksUnitConfiAKNDkoQj"));
    }
};

TextAnnotationConfigUI::TextAnnotationConfigUI(ReportCellItem* cell) : ConfigUIForTable(cell)
{
}

TextAnnotationConfigUI::~TextAnnotationConfigUI() = default;

int TextAnnotationConfigUI::editedCellType() const
{
    return TextAnnotationItem::Type;
}

void TextAnnotationConfigUI::setupUi(QWidget* container)
{
    if (!container)
        return;
    ui = std::make_unique<Ui_TextAnnotationConfigUI>();
    ui->setupUi(container);
    // The fill comes before the connections, so values set here do not come back as edits by the
    // user.
    initFromCell();
    initConnections();
}

void TextAnnotationConfigUI::clearUi(QWidget* container)
{
    // The base class clears the container first and the record goes after it. From then on ui is
    // null, and initFromCell and onTableCellSelected return at their first check.
    ConfigUI::clearUi(container);
    ui.reset();
}

// Shows the table-wide face. It leaves selectedRow and selectedColumn alone, so the last pressed
// position outlives a refresh.
void TextAnnotationConfigUI::initFromCell()
{
    TableUnitItem* table = editedTable();
    if (!ui || !table)
        return;
    fillSize(ui->pWidthHeightSettingWidget);
    ui->pRelatedPicSelectWidget->show();
    {
        // On a refresh the selector is already connected; a selection signalled by the fill would
        // reach onRelatePicSelected as if the user had picked a picture. The blocker ends with
        // this block.
        const QSignalBlocker blocker(ui->pRelatedPicSelectWidget);
        fillRelatedPicture(ui->pRelatedPicSelectWidget);
    }
    fillAlignment(ui->pAlignSettingWidget);
    {
        // The same holds for the font row: size, colour or weight set by the fill must not run
        // onFontChanged and be written back to the table.
        const QSignalBlocker blocker(ui->pFontStyleWidget);
        fillFont(ui->pFontStyleWidget);
    }
    ui->pTitleEditWidget->show();
    ui->pTitleEditWidget->setText(table->titleText());
    ui->line->show();
    ui->pTextEditWidget->hide();
}

void TextAnnotationConfigUI::refreshUi()
{
    // Only the fill is repeated. Running initConnections again on the same widgets would add
    // second connections, and each edit would then run its slot twice.
    initFromCell();
}

void TextAnnotationConfigUI::onTableCellSelected(int row, int column)
{
    TableUnitItem* table = editedTable();
    if (!ui || !table)
        return;
    ui->pWidthHeightSettingWidget->hide();
    ui->pRelatedPicSelectWidget->hide();
    ui->pAlignSettingWidget->hide();
    ui->pTitleEditWidget->hide();
    ui->pFontStyleWidget->hide();
    ui->line->hide();
    ui->pTextEditWidget->show();
    const QString text = table->cellData(row, column, Qt::DisplayRole).toString();
    // The position is stored before the editor gets its text, so whatever the editor reports from
    // here on is written to this cell and not to the one pressed before.
    selectedRow = row;
    selectedColumn = column;
    ui->pTextEditWidget->setText(text);
}

void TextAnnotationConfigUI::initConnections()
{
    connect(ui->pAlignSettingWidget, &AlignSettingWidget::signalAlignmentChanged, this,
            &TextAnnotationConfigUI::onAlignmentChanged);
    connect(ui->pTextEditWidget, &TextEditWidget::signalEditFinished, this,
            &TextAnnotationConfigUI::onCellContentEditFinished);
    connect(ui->pRelatedPicSelectWidget, &RelatedPicSelectWidget::signalPicSelected, this,
            &TextAnnotationConfigUI::onRelatePicSelected);
    connect(ui->pTitleEditWidget, &TitleEditWidget::signalEditingFinished, this,
            &TextAnnotationConfigUI::onTitleEditFinished);
    connect(ui->pFontStyleWidget, &FontStyleWidget::signalFontChanged, this, &TextAnnotationConfigUI::onFontChanged);
}

void TextAnnotationConfigUI::onAlignmentChanged(int alignment)
{
    ConfigUIForTable::onAlignmentChanged(alignment);
}

void TextAnnotationConfigUI::onCellContentEditFinished(QString text)
{
    TableUnitItem* table = editedTable();
    if (!table)
        return;
    // The picture's remark record takes the text only when it is a text remark (kind 0 or 7).
    RadiometricCellItem* picture = table->linkedCell();
    // The order of the tests matters: the picture is analysed before its material is asked for,
    // and the material is checked before its remark is read.
    if (picture && picture->ensureAnalysed() && picture->material()) {
        const int kind = picture->material()->getTextRemark().iKind;
        if (kind == 0 || kind == 7)
            picture->setAnnotationText(text);
    }
    // The remark above is updated even when this check stops the rest. In a table of one row and
    // one column only position 0, 0 passes; the initial -1 does not, nor does a position left over
    // from a larger table.
    if (selectedRow < 0 || selectedRow >= table->rowCount() || selectedColumn < 0
        || selectedColumn >= table->columnCount())
        return;
    table->setCellData(selectedRow, selectedColumn, text, TableCellGrid::TextRole);
    // The grid may have no text item at this position. Fitting follows setCellData so that it
    // works on the new text.
    if (TableTextCellItem* cell = table->grid()->cellAt(selectedRow, selectedColumn))
        cell->fitText();
}

void TextAnnotationConfigUI::onRelatePicSelected(int index)
{
    onRelatedPictureSelected(index);
}

void TextAnnotationConfigUI::onTitleEditFinished(QString text)
{
    if (TableUnitItem* table = editedTable())
        table->setTitleText(text);
}

void TextAnnotationConfigUI::onFontChanged(FontChangeType type, QVariant value)
{
    ConfigUIForTable::onFontChanged(type, value);
}

} // namespace Tarvik
