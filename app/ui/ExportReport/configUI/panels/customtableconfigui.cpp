/*
 * Builds the panels of the custom table and the cover page table and lets the user bind a table
 * cell to free text, a document property or, in the custom table, a property of a picture. A
 * pressed cell arrives in onTableCellSelected, is remembered in the shared base class and decides
 * which binding rows are visible; later choices are written to that remembered cell through
 * writeSelectedCell. A binding is stored as a kind, a key and the text to display, under separate
 * roles. The forms are filled before they are connected. A null verticalLayout in m_ui marks a
 * form that is not built, and the methods that touch its rows test it or the row itself.
 */
#include "app/ui/ExportReport/configUI/panels/customtableconfigui.h"

#include "app/model/reportModel/customcellpropertymodel.h"
#include "app/ui/ExportReport/configUI/panels/tablepanelform.h"
#include "app/ui/ExportReport/configUI/rows/alignsettingwidget.h"
#include "app/ui/ExportReport/configUI/rows/cascadecombobox.h"
#include "app/ui/ExportReport/configUI/rows/relatedpicselectwidget.h"
#include "app/ui/ExportReport/configUI/rows/widthandheightsettingwidget.h"
#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/reportCell/coverpagetableitem.h"
#include "app/ui/ExportReport/reportCell/customcellgrid.h"
#include "app/ui/ExportReport/reportCell/customcellitem.h"
#include "app/ui/ExportReport/reportCell/customtableitem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellhooks.h"

#include <QColor>
#include <QIntValidator>
#include <QSignalBlocker>

namespace Tarvik {

namespace {

// The table's title is reported as row -1 and column -1 together; rememberPressedCell tests both.
constexpr int kTitleCell = -1;

// The font row shows the selected cell's (or the table's) text; the regular entry is offered.
void showCustomTableFont(FontStyleWidget* row, const CustomTableItem* table)
{
    if (!row || !table)
        return;
    row->setFontSize(table->currentTextSize());
    row->setFontColor(table->currentTextColor());
    row->setFontBold(table->currentTextBold());
    // A pressed title hides the regular entry, so it is brought back here. The callers that want
    // it hidden must therefore hide it after this call.
    row->setRegularHidden(false);
}

// The kinds of binding, filled into an emptied list so that the index stays the kind however
// often the form reads its table; the list says nothing while it is refilled.
void fillRelevancyTypes(RelevancyPropertyTypeSelector* selector, bool withPictureProperties)
{
    // The blocker works until the function returns and covers both the clearing and the refilling.
    // It matters when a connected form is filled again, as the cover panel's refreshUi does: an
    // index change would otherwise reach onRelevancyPropertySelected and overwrite the selected
    // cell's kind and text.
    const QSignalBlocker blocker(selector->comboBox());
    selector->comboBox()->clear();
    if (withPictureProperties)
        selector->initAllTypes();
    else
        selector->initDocumentTypes();
}

// The box of the property rows: its caption, then the cascades.
QWidget* addPropertyBox(QWidget* container, QBoxLayout* layout, const char* context)
{
    // The caption is translated in the context of the calling panel, which is why the context is
    // passed in. The box's layout made here is the one addCascade later appends to.
    auto* box = FormParts::child<QWidget>(container, "propertyWidget");
    auto* boxLayout = FormParts::layout<QVBoxLayout>(box, "verticalLayout_property", 6);
    auto* caption = FormParts::child<BrixControl::CLabel>(box, "propertyLabel");
    caption->setMaximumHeight(20);
    caption->setText(QCoreApplication::translate(context, "propertyValueName"));
    boxLayout->addWidget(caption);
    layout->addWidget(box);
    return box;
}

CascadeComboBox* addCascade(QWidget* box, const char* name)
{
    auto* cascade = FormParts::child<CascadeComboBox>(box, name);
    // The box must come from addPropertyBox, since its layout is used without a test for null.
    box->layout()->addWidget(cascade);
    return cascade;
}

} // namespace

// ---- shared by the custom and cover table panels ----

CustomTableItem* CustomTablePanelBase::editedCustomTable() const
{
    // The result is null when there is no edited cell or it is no custom table; callers test it
    // before use. The cover panel uses the same cast for its own table.
    return dynamic_cast<CustomTableItem*>(editedCell());
}

bool CustomTablePanelBase::rememberPressedCell(int row, int column)
{
    // The title is no cell of the grid, so it is not stored, and the cell remembered before it
    // stays. The false result tells the caller to show the title's rows instead of a cell's.
    if (row == kTitleCell && column == kTitleCell)
        return false;
    m_selectedRow = row;
    m_selectedColumn = column;
    return true;
}

bool CustomTablePanelBase::selectionInside() const
{
    // The bounds are checked at each use and not when the cell is pressed, because the table can
    // shrink in between. With row 4 remembered and the table cut from 5 rows to 3, 4 < 3 fails and
    // writes are dropped. Negative positions fail as well.
    const CustomTableItem* table = editedCustomTable();
    return table && m_selectedRow >= 0 && m_selectedRow < table->rowCount() && m_selectedColumn >= 0 &&
           m_selectedColumn < table->columnCount();
}

void CustomTablePanelBase::writeSelectedCell(const QVariant& value, int role)
{
    // The one way by which the panels write cell data. Without a valid selection the value is
    // dropped silently, so callers need no check of their own.
    if (selectionInside())
        editedCustomTable()->setCellData(m_selectedRow, m_selectedColumn, value, role);
}

void CustomTablePanelBase::applyTableAlignment(int alignment)
{
    // The alignment is handed to the table itself, without a position; the remembered cell plays
    // no part here.
    if (CustomTableItem* table = editedCustomTable())
        table->setAlignment(alignment);
}

void CustomTablePanelBase::applyTableFont(FontChangeType type, const QVariant& value)
{
    CustomTableItem* table = editedCustomTable();
    if (!table)
        return;
    // The type decides how the variant is read: a bool for bold, an int for the size, a QColor for
    // the colour. One change therefore touches one attribute and leaves the other two as they are.
    switch (type) {
    case FontChangeType::BoldChanged: table->setCurrentTextBold(value.toBool()); break;
    case FontChangeType::SizeChanged: table->setCurrentTextSize(value.toInt()); break;
    case FontChangeType::ColorChanged: table->setCurrentTextColor(value.value<QColor>()); break;
    }
}

void CustomTablePanelBase::writeChosenProperty(const QModelIndex& index, const QVariant& id, int idRole)
{
    // Tested once up front so that the property's id and its text are written together or not at
    // all.
    if (!selectionInside())
        return;
    // The id is stored under the role of its kind and says which property the cell is bound to;
    // the display text beside it is what the cell shows.
    writeSelectedCell(id, idRole);
    writeSelectedCell(index.data(Qt::DisplayRole).toString(), CustomCellGrid::TextRole);
}

// ---- custom table ----

CustomTableConfigUI::CustomTableConfigUI(CustomTableItem* cell)
    : CustomTablePanelBase(cell), m_rowColumnValidator(new QIntValidator(this))
{
}

int CustomTableConfigUI::editedCellType() const
{
    return CustomTableTypeId;
}

void CustomTableConfigUI::setupUi(QWidget* container)
{
    if (!container)
        return;
    // Pointers from an earlier showing are cleared first, so that none of them can be mistaken for
    // a row of the new form.
    m_ui = Ui_CustomTableConfigUI();
    QVBoxLayout* layout = TablePanelForm::start(container, "CustomTableConfigUI", QSize(252, 602),
        QCoreApplication::translate("CustomTableConfigUI", "CustomTableConfigUI"));
    m_ui.verticalLayout = layout;
    m_ui.pTitleLabel = TablePanelForm::addTitle(
        container, layout, QCoreApplication::translate("CustomTableConfigUI", "ZfKPUTudjqxqccdnpH"), 8, "widget_3");
    m_ui.widthAndHeightWgt = TablePanelForm::addRow<WidthAndHeightSettingWidget>(container, layout, "widthAndHeightWgt");
    m_ui.pFontStyleWidget = TablePanelForm::addRow<FontStyleWidget>(container, layout, "pFontStyleWidget");
    m_ui.alignSettingWgt = TablePanelForm::addRow<AlignSettingWidget>(container, layout, "alignSettingWgt");
    m_ui.line = TablePanelForm::addLine(container, layout);

    // The two count fields side by side.
    m_ui.widget = TablePanelForm::addRow<QWidget>(container, layout, "widget");
    auto* countsLayout = FormParts::layout<QVBoxLayout>(m_ui.widget, "verticalLayout_counts", 20);
    // This layout, like the columns made in addCount, starts without a parent; addLayout then
    // places it in the outer one, which takes ownership.
    auto* columns = FormParts::layout<QHBoxLayout>(nullptr, "horizontalLayout_counts", 16);
    countsLayout->addLayout(columns);
    // Adds one column, a caption above its edit field, and returns the field. The equal stretch of
    // 1 gives both columns the same share of the width. The captures are references, which is fine
    // because the lambda is called only within setupUi.
    auto addCount = [&](const char* labelName, const char* key, const char* editName) {
        auto* column = FormParts::layout<QVBoxLayout>(nullptr, labelName, 6);
        auto* label = FormParts::child<BrixControl::CLabel>(m_ui.widget, labelName);
        label->setMinimumHeight(20);
        label->setText(QCoreApplication::translate("CustomTableConfigUI", key));
        auto* edit = FormParts::child<BrixControl::CFixedContentLineEdit>(m_ui.widget, editName);
        edit->setFixedHeight(24);
        column->addWidget(label);
        column->addWidget(edit);
        columns->addLayout(column, 1);
        return edit;
    };
    // The caption reaches translate through a variable, where the translation tools cannot find
    // it; QT_TRANSLATE_NOOP marks the literal for them and passes it on unchanged.
    m_ui.lineEdit_row = addCount("label_row", QT_TRANSLATE_NOOP("CustomTableConfigUI", "Line"), "lineEdit_row");
    m_ui.lineEdit_col =
        addCount("label_col", QT_TRANSLATE_NOOP("CustomTableConfigUI", "TheNumberOfColumns"), "lineEdit_col");

    m_ui.relevancyPropertyWidget =
        TablePanelForm::addRow<RelevancyPropertyTypeSelector>(container, layout, "relevancyPropertyWidget");
    m_ui.relatedSelector = TablePanelForm::addRow<RelatedPicSelectWidget>(container, layout, "relatedSelector");
    m_ui.propertyWidget = addPropertyBox(container, layout, "CustomTableConfigUI");
    // Both cascades sit in the same box, and showPropertyWidgets shows the one that fits the
    // cell's kind.
    m_ui.docPropertywidget = addCascade(m_ui.propertyWidget, "docPropertywidget");
    m_ui.radioPropertywidget = addCascade(m_ui.propertyWidget, "radioPropertywidget");

    m_ui.widget_2 = TablePanelForm::addRow<QWidget>(container, layout, "widget_2");
    auto* titleLayout = FormParts::layout<QVBoxLayout>(m_ui.widget_2, "verticalLayout_title", 6);
    auto* titleCaption = FormParts::child<BrixControl::CLabel>(m_ui.widget_2, "label_title");
    titleCaption->setText(QCoreApplication::translate("CustomTableConfigUI", "AccordingToItemYQVaqjdvcZ"));
    titleLayout->addWidget(titleCaption);
    m_ui.checkBox_title = FormParts::child<BrixControl::CCheckBox>(m_ui.widget_2, "checkBox_title");
    m_ui.checkBox_title->setMinimumHeight(16);
    m_ui.checkBox_title->setText(QCoreApplication::translate("CustomTableConfigUI", "TheTableHeaderYwkQtBfoUf"));
    titleLayout->addWidget(m_ui.checkBox_title);
    TablePanelForm::addBottomSpacer(layout);
    TablePanelForm::finish(container);
    // The counts, the check box and the lists are filled before the connections exist, so showing
    // the panel does not run the slots that write to the table.
    initFromCell();
    initConnections();
}

void CustomTableConfigUI::clearUi(QWidget* container)
{
    // Resetting m_ui after the base class has cleared the container leaves null pointers in place
    // of the form's rows. A cell pressed later is then still remembered, but no row is touched.
    ConfigUIForTable::clearUi(container);
    m_ui = Ui_CustomTableConfigUI();
}

void CustomTableConfigUI::initFromCell()
{
    CustomTableItem* table = editedCustomTable();
    if (!table || !m_ui.verticalLayout)
        return;
    // The validator belongs to the panel, not to the form, so it outlives clearUi and serves the
    // next form too. It restricts what can be typed to 0 to 99; the table's own limits are applied
    // in rowColChanged.
    m_rowColumnValidator->setRange(0, 99);
    m_ui.lineEdit_row->setValidator(m_rowColumnValidator);
    m_ui.lineEdit_col->setValidator(m_rowColumnValidator);
    m_ui.alignSettingWgt->setAlignment(table->alignment());
    m_ui.alignSettingWgt->show();
    updateFontStyleWidget();
    fillSize(m_ui.widthAndHeightWgt);
    m_ui.checkBox_title->setChecked(table->isTitleVisible());
    m_ui.lineEdit_row->setText(QString::number(table->rowCount()));
    m_ui.lineEdit_col->setText(QString::number(table->columnCount()));
    if (page) {
        QList<QGraphicsItem*> pictures;
        for (RadiometricCellItem* picture : page->radiometricCells())
            pictures.append(picture);
        // A page without pictures leaves the selector as it was built.
        if (!pictures.isEmpty())
            m_ui.relatedSelector->setPictureCells(pictures);
    }
    fillRelevancyTypes(m_ui.relevancyPropertyWidget, true);
    // The binding rows describe a single cell and none has been pressed in this form yet, so they
    // stay hidden until onTableCellSelected shows them.
    m_ui.relevancyPropertyWidget->hide();
    m_ui.relatedSelector->hide();
    m_ui.propertyWidget->hide();
    // Without a property model the cascades stay empty; the rest of the panel works without them.
    if (CustomCellPropertyModel* model = ReportCellHooks::propertyModel()) {
        m_ui.docPropertywidget->setPropertyModel(model->documentModel());
        m_ui.radioPropertywidget->setPropertyModel(model->pictureModel());
    }
}

void CustomTableConfigUI::initConnections()
{
    // Both count fields share one slot, and so do the two cascades below; the slots tell them
    // apart by their sender.
    connect(m_ui.lineEdit_col, &BrixControl::CLineEdit::SignalEditingFinished, this,
            &CustomTableConfigUI::onRowColChanged);
    connect(m_ui.lineEdit_row, &BrixControl::CLineEdit::SignalEditingFinished, this,
            &CustomTableConfigUI::onRowColChanged);
    connect(m_ui.checkBox_title, &QCheckBox::stateChanged, this, &CustomTableConfigUI::onTitleVisStateChanged);
    connect(m_ui.alignSettingWgt, &AlignSettingWidget::signalAlignmentChanged, this,
            &CustomTableConfigUI::onAlignmentChanged);
    connect(m_ui.relevancyPropertyWidget, &RelevancyPropertyTypeSelector::signalCurIndexChanged, this,
            &CustomTableConfigUI::onRelevancyPropertySelected);
    connect(m_ui.relatedSelector, &RelatedPicSelectWidget::signalPicSelected, this,
            &CustomTableConfigUI::onRelatedPicChanged);
    connect(m_ui.docPropertywidget, &CascadeComboBox::signalPropertySelectFinshed, this,
            &CustomTableConfigUI::onPropertySelectFinshed);
    connect(m_ui.radioPropertywidget, &CascadeComboBox::signalPropertySelectFinshed, this,
            &CustomTableConfigUI::onPropertySelectFinshed);
    connect(m_ui.pFontStyleWidget, &FontStyleWidget::signalFontChanged, this, &CustomTableConfigUI::onFontChanged);
}

void CustomTableConfigUI::updateFontStyleWidget()
{
    showCustomTableFont(m_ui.pFontStyleWidget, editedCustomTable());
}

void CustomTableConfigUI::onTableCellSelected(int row, int column)
{
    // Remembering the cell, refreshing the font row and showing the binding rows happen in this
    // order. The helpers called further down read the cell from m_selectedRow and
    // m_selectedColumn, not from the arguments, so the position has to be stored first.
    CustomTableItem* table = editedCustomTable();
    if (!table)
        return;
    // The pressed cell is remembered also while the panel's rows are not built.
    const bool titleCell = !rememberPressedCell(row, column);
    if (!m_ui.verticalLayout)
        return;
    updateFontStyleWidget();
    if (titleCell) {
        m_ui.relevancyPropertyWidget->hide();
        m_ui.relatedSelector->hide();
        m_ui.propertyWidget->hide();
        // This must follow updateFontStyleWidget, which offers the regular entry again.
        m_ui.pFontStyleWidget->setRegularHidden(true);
        return;
    }
    m_ui.relevancyPropertyWidget->show();
    m_ui.propertyWidget->show();
    // A cell without a stored kind gives an invalid variant, which toInt turns into 0.
    const int type = table->cellData(row, column, CustomCellGrid::RelevancyTypeRole).toInt();
    if (type == CustomCellItem::DocumentProperty) {
        selectDocPropertyOfCell();
    } else if (type == CustomCellItem::RadiometricProperty) {
        // The picture comes before the property: syncRelatedPicture loads the picture's properties
        // into the model, and the cascade then selects the cell's property among them.
        syncRelatedPicture();
        selectPicPropertyOfCell();
    }
    // The list was filled so that the position of an entry equals its kind, hence the type serves
    // directly as the index.
    m_ui.relevancyPropertyWidget->setCurrentIndex(type);
    showPropertyWidgets(type);
}

void CustomTableConfigUI::refreshUi()
{
    CustomTableItem* table = editedCustomTable();
    if (!table || !m_ui.verticalLayout)
        return;
    // The order matters when the table has no rows. With 0 rows and 3 columns the first call
    // writes 3 into the column field, then showRowCount(0) sets both fields to 0. The other way
    // round the column field would end at 3 beside 0 rows.
    showColumnCount(table->columnCount());
    showRowCount(table->rowCount());
}

void CustomTableConfigUI::showPropertyWidgets(int type)
{
    // Free text needs no further rows, a document property needs its cascade, and a picture
    // property needs the picture selector as well. A value outside these kinds leaves the rows as
    // they are.
    switch (type) {
    case CustomCellItem::FreeText:
        m_ui.relatedSelector->hide();
        m_ui.propertyWidget->hide();
        break;
    case CustomCellItem::DocumentProperty:
        m_ui.relatedSelector->hide();
        m_ui.propertyWidget->show();
        m_ui.docPropertywidget->show();
        m_ui.radioPropertywidget->hide();
        break;
    case CustomCellItem::RadiometricProperty:
        m_ui.relatedSelector->show();
        m_ui.propertyWidget->show();
        m_ui.docPropertywidget->hide();
        m_ui.radioPropertywidget->show();
        break;
    default: break;
    }
}

void CustomTableConfigUI::selectDocPropertyOfCell()
{
    CustomTableItem* table = editedCustomTable();
    // The cell's stored key decides what the cascade shows. The picture counterpart below does the
    // same with the index stored under RadioIndexRole.
    if (table && m_ui.docPropertywidget)
        m_ui.docPropertywidget->selectProperty(
            table->cellData(m_selectedRow, m_selectedColumn, CustomCellGrid::DocumentKeyRole));
}

void CustomTableConfigUI::selectPicPropertyOfCell()
{
    CustomTableItem* table = editedCustomTable();
    if (table && m_ui.radioPropertywidget)
        m_ui.radioPropertywidget->selectProperty(
            table->cellData(m_selectedRow, m_selectedColumn, CustomCellGrid::RadioIndexRole));
}

void CustomTableConfigUI::syncRelatedPicture()
{
    CustomTableItem* table = editedCustomTable();
    CustomCellPropertyModel* model = ReportCellHooks::propertyModel();
    if (!table || !model || !page || !m_ui.relatedSelector)
        return;
    // Stays -1, no selection, when neither the cell nor the table's page offers a picture.
    int index = -1;
    CustomCellItem* cell = table->grid()->cellAt(m_selectedRow, m_selectedColumn);
    // A picture already linked to the cell has priority over the page's current one. The model is
    // loaded from the same picture that the selector shows, so that the cascade's values and the
    // selector agree.
    if (cell && cell->linkedCell()) {
        index = m_ui.relatedSelector->findData(QVariant::fromValue(cell->linkedCell()));
        model->setMaterialProperties(cell->linkedCell());
    } else {
        // The current picture is taken from the page the table lies on, reached through the table
        // itself; a table without such a page yields null and leaves the cell unlinked.
        auto* tablePage = qobject_cast<ReportPageItemObj*>(table->pageItem());
        auto* current = tablePage ? dynamic_cast<RadiometricCellItem*>(tablePage->mainPictureCell()) : nullptr;
        if (current) {
            // The cell adopts the page's current picture.
            index = m_ui.relatedSelector->findData(QVariant::fromValue(current));
            model->setMaterialProperties(current);
            // The link is stored in the cell, so the next time it is pressed the branch above
            // applies, even if the page's current picture has changed meanwhile.
            if (cell && selectionInside())
                cell->setLinkedCell(current);
        }
    }
    m_ui.relatedSelector->setCurrentIndex(index);
}

void CustomTableConfigUI::showRowCount(int count)
{
    if (!m_ui.lineEdit_row)
        return;
    // A table without rows is shown as 0 by 0, so the other field is cleared as well.
    // showColumnCount mirrors this for a table without columns.
    if (count == 0)
        m_ui.lineEdit_col->setText(QStringLiteral("0"));
    m_ui.lineEdit_row->setText(QString::number(count));
}

void CustomTableConfigUI::showColumnCount(int count)
{
    if (!m_ui.lineEdit_col)
        return;
    if (count == 0)
        m_ui.lineEdit_row->setText(QStringLiteral("0"));
    m_ui.lineEdit_col->setText(QString::number(count));
}

void CustomTableConfigUI::onRowColChanged()
{
    // sender() is meaningful only while a signal is being delivered, so it is read here and passed
    // on as a plain argument.
    rowColChanged(sender());
}

void CustomTableConfigUI::rowColChanged(QObject* from)
{
    CustomTableItem* table = editedCustomTable();
    if (!table || !from)
        return;
    // The field that sent the signal decides which count changes; any other sender is turned away
    // before an edit field is picked.
    const bool rows = from == m_ui.lineEdit_row;
    if (!rows && from != m_ui.lineEdit_col)
        return;
    BrixControl::CFixedContentLineEdit* edit = rows ? m_ui.lineEdit_row : m_ui.lineEdit_col;
    const int limit = rows ? kMaxRows : kMaxColumns;
    int count = edit->text().toInt(); // 0 for a text that is no number
    if (count <= 0) {
        // No rows, whichever field: the column count stays.
        table->setRowCount(0);
        // Both fields show 0, the same picture of an empty table that showRowCount gives.
        m_ui.lineEdit_row->setText(QStringLiteral("0"));
        m_ui.lineEdit_col->setText(QStringLiteral("0"));
        return;
    }
    // A count above the limit is cut to it and the field is corrected, so that the field shows the
    // number the table is given.
    if (count > limit) {
        count = limit;
        edit->setText(QString::number(limit));
    }
    if (rows)
        table->setRowCount(count);
    else
        table->setColumnCount(count);
}

void CustomTableConfigUI::onTitleVisStateChanged(int nState)
{
    // Only the fully checked state shows the title; a partially checked one would count as hidden.
    if (CustomTableItem* table = editedCustomTable())
        table->setTitleVisible(nState == Qt::Checked);
}

void CustomTableConfigUI::onAlignmentChanged(int iAlignment)
{
    applyTableAlignment(iAlignment);
}

void CustomTableConfigUI::onFontChanged(FontChangeType enumFontChangedType, const QVariant& var)
{
    applyTableFont(enumFontChangedType, var);
}

void CustomTableConfigUI::onRelevancyPropertySelected(int index)
{
    CustomTableItem* table = editedCustomTable();
    if (!table || !m_ui.verticalLayout)
        return;
    // The new kind is stored first, then the text that belongs to it, and the rows are switched
    // last. Without a selected cell the writes are dropped, yet the rows still follow the chosen
    // kind.
    writeSelectedCell(index, CustomCellGrid::RelevancyTypeRole);
    auto setText = [this](const QString& text) { writeSelectedCell(text, CustomCellGrid::TextRole); };
    if (index == CustomCellItem::FreeText) {
        // Free text starts empty; otherwise the text of the former binding would stay in the cell
        // as if it had been typed.
        setText(QString());
    } else if (index == CustomCellItem::DocumentProperty) {
        // The cascade is set to the key the cell holds before its text is read, because the text
        // is that of the cascade's current selection, which may still belong to another cell.
        selectDocPropertyOfCell();
        setText(m_ui.docPropertywidget->text());
    } else if (index == CustomCellItem::RadiometricProperty) {
        // Three steps that build on each other: the picture fills the model, the cascade selects
        // the cell's property in it, and the resulting text goes into the cell.
        syncRelatedPicture();
        selectPicPropertyOfCell();
        setText(m_ui.radioPropertywidget->text());
    }
    showPropertyWidgets(index);
}

void CustomTableConfigUI::onPropertySelectFinshed(const QModelIndex& index, const QString& qstrText)
{
    Q_UNUSED(qstrText)
    const QVariant id = index.data(PropertyDataRole);
    // The two cascades identify properties differently: the document's by a string key, the
    // picture's by an integer. The sender therefore decides both the conversion and the role under
    // which the id is stored.
    if (sender() == m_ui.docPropertywidget)
        writeChosenProperty(index, id.toString(), CustomCellGrid::DocumentKeyRole);
    else
        writeChosenProperty(index, id.toInt(), CustomCellGrid::RadioIndexRole);
}

void CustomTableConfigUI::onRelatedPicChanged(int iIndex)
{
    CustomTableItem* table = editedCustomTable();
    CustomCellPropertyModel* model = ReportCellHooks::propertyModel();
    if (!table || !model || !page || !m_ui.relatedSelector)
        return;
    // Membership in the page's current list is tested by comparing pointers, so the entry is not
    // dereferenced before it is known to name a cell that still exists there.
    auto* picture = m_ui.relatedSelector->itemData(iIndex).value<RadiometricCellItem*>();
    // The entry may name a picture cell deleted since the list was filled.
    if (!picture || !page->radiometricCells().contains(picture))
        return;
    // selectionInside proves that the position lies in the grid, which is why the result of cellAt
    // is used directly.
    if (selectionInside())
        table->grid()->cellAt(m_selectedRow, m_selectedColumn)->setLinkedCell(picture);
    // The model gets the new picture's properties before the selected path is read again. The
    // property stays the same, but its display text may now carry the new picture's value.
    model->setMaterialProperties(picture);
    QList<QModelIndex> path;
    m_ui.radioPropertywidget->selectedIndexes(path);
    // The last index of the path is the chosen property itself, the ones before it are the levels
    // above. Its text is written to both the cell and the cascade so that they keep showing the
    // same thing; without a chosen property the cell's text is left alone.
    if (!path.isEmpty()) {
        const QString text = path.last().data(Qt::DisplayRole).toString();
        writeSelectedCell(text, CustomCellGrid::TextRole);
        m_ui.radioPropertywidget->setText(text);
    }
    if (page->mainPictureCell() != picture)
        page->setMainPictureCell(picture);
}

// ---- cover page table ----

CoverPageTableConfigUI::CoverPageTableConfigUI(CoverPageTableItem* cell) : CustomTablePanelBase(cell)
{
}

int CoverPageTableConfigUI::editedCellType() const
{
    return CoverPageTableTypeId;
}

void CoverPageTableConfigUI::setupUi(QWidget* container)
{
    if (!container)
        return;
    // The same sequence as in the custom table's panel: clear the pointers, build the rows, fill
    // them, connect them. This form has no count fields, no title check box and no picture
    // selector, so its cells bind to free text or document properties only.
    m_ui = Ui_CoverPageTableConfigUI();
    QVBoxLayout* layout = TablePanelForm::start(container, "CoverPageTableConfigUI", QSize(390, 515),
        QCoreApplication::translate("CoverPageTableConfigUI", "CoverPageTableConfigUI"), -1);
    m_ui.verticalLayout = layout;
    auto* titleRow = TablePanelForm::addRow<QWidget>(container, layout, "widget");
    auto* titleLayout = FormParts::layout<QVBoxLayout>(titleRow, "verticalLayout_2", 0);
    titleLayout->setContentsMargins(0, 0, 0, 8);
    m_ui.pTitleLabel = FormParts::child<BrixControl::CLabel>(titleRow, "pTitleLabel");
    m_ui.pTitleLabel->setText(QCoreApplication::translate("CoverPageTableConfigUI", "CovertableconfiguratMsg"));
    titleLayout->addWidget(m_ui.pTitleLabel);
    m_ui.pWidthHeightSettingWidget =
        TablePanelForm::addRow<WidthAndHeightSettingWidget>(container, layout, "pWidthHeightSettingWidget");
    m_ui.pFontStyleWidget = TablePanelForm::addRow<FontStyleWidget>(container, layout, "pFontStyleWidget");
    m_ui.pAlignSettingWidget = TablePanelForm::addRow<AlignSettingWidget>(container, layout, "pAlignSettingWidget");
    m_ui.line = TablePanelForm::addLine(container, layout);
    m_ui.relevancyPropertyWidget =
        TablePanelForm::addRow<RelevancyPropertyTypeSelector>(container, layout, "relevancyPropertyWidget");
    m_ui.propertyWidget = addPropertyBox(container, layout, "CoverPageTableConfigUI");
    m_ui.docPropertywidget = addCascade(m_ui.propertyWidget, "docPropertywidget");
    TablePanelForm::addBottomSpacer(layout, 157);
    TablePanelForm::finish(container);
    initFromCell();
    initConnections();
}

void CoverPageTableConfigUI::clearUi(QWidget* container)
{
    ConfigUIForTable::clearUi(container);
    m_ui = Ui_CoverPageTableConfigUI();
}

void CoverPageTableConfigUI::initFromCell()
{
    CustomTableItem* table = editedCustomTable();
    if (!table || !m_ui.verticalLayout)
        return;
    fillSize(m_ui.pWidthHeightSettingWidget);
    m_ui.pAlignSettingWidget->setAlignment(table->alignment());
    m_ui.pAlignSettingWidget->show();
    showCustomTableFont(m_ui.pFontStyleWidget, table);
    CustomCellPropertyModel* model = ReportCellHooks::propertyModel();
    if (!model)
        return;
    m_ui.docPropertywidget->setPropertyModel(model->documentModel());
    // Called with false, so the list offers the document kinds without the picture properties, for
    // which this form has no rows.
    fillRelevancyTypes(m_ui.relevancyPropertyWidget, false);
    m_ui.relevancyPropertyWidget->hide();
    m_ui.propertyWidget->hide();
}

void CoverPageTableConfigUI::initConnections()
{
    connect(m_ui.pAlignSettingWidget, &AlignSettingWidget::signalAlignmentChanged, this,
            &CoverPageTableConfigUI::onAlignmentChanged);
    connect(m_ui.docPropertywidget, &CascadeComboBox::signalPropertySelectFinshed, this,
            &CoverPageTableConfigUI::onPropertySelectFinshed);
    connect(m_ui.relevancyPropertyWidget, &RelevancyPropertyTypeSelector::signalCurIndexChanged, this,
            &CoverPageTableConfigUI::onRelevancyPropertySelected);
    connect(m_ui.pFontStyleWidget, &FontStyleWidget::signalFontChanged, this, &CoverPageTableConfigUI::onFontChanged);
}

void CoverPageTableConfigUI::onTableCellSelected(int row, int column)
{
    CustomTableItem* table = editedCustomTable();
    if (!table)
        return;
    // The cell is remembered before the test for the form, so a press while the panel is not built
    // still sets the target of later writes.
    const bool titleCell = !rememberPressedCell(row, column);
    if (!m_ui.verticalLayout)
        return;
    showCustomTableFont(m_ui.pFontStyleWidget, table);
    if (titleCell) {
        m_ui.relevancyPropertyWidget->hide();
        m_ui.propertyWidget->hide();
        m_ui.pFontStyleWidget->setRegularHidden(true);
        return;
    }
    // Once a cell is pressed the panel speaks about that cell, so the row for the size of the
    // whole table is hidden.
    m_ui.pWidthHeightSettingWidget->hide();
    m_ui.relevancyPropertyWidget->show();
    m_ui.propertyWidget->show();
    // The alignment row now shows the pressed cell's own value instead of the table's, which
    // initFromCell had put there.
    m_ui.pAlignSettingWidget->setAlignment(table->cellData(row, column, CustomCellGrid::AlignmentRole).toInt());
    m_ui.pAlignSettingWidget->show();
    const int type = table->cellData(row, column, CustomCellGrid::RelevancyTypeRole).toInt();
    if (type == CustomCellItem::DocumentProperty)
        m_ui.docPropertywidget->selectProperty(table->cellData(row, column, CustomCellGrid::DocumentKeyRole));
    m_ui.relevancyPropertyWidget->setCurrentIndex(type);
    // The property box was shown above for any cell and is hidden again here when the cell holds
    // free text, which has no property to choose.
    if (type == CustomCellItem::FreeText)
        m_ui.propertyWidget->hide();
    else if (type == CustomCellItem::DocumentProperty)
        m_ui.propertyWidget->show();
}

void CoverPageTableConfigUI::refreshUi()
{
    // Reads the whole form again while it is connected, unlike the custom table's panel, which
    // updates its counts alone. With a property model present this also hides the binding rows
    // until a cell is pressed again.
    initFromCell();
}

void CoverPageTableConfigUI::onAlignmentChanged(int iAlignment)
{
    applyTableAlignment(iAlignment);
}

void CoverPageTableConfigUI::onFontChanged(FontChangeType enumFontChangedType, const QVariant& var)
{
    applyTableFont(enumFontChangedType, var);
}

void CoverPageTableConfigUI::onRelevancyPropertySelected(int index)
{
    CustomTableItem* table = editedCustomTable();
    if (!table || !m_ui.verticalLayout)
        return;
    writeSelectedCell(index, CustomCellGrid::RelevancyTypeRole);
    if (index == CustomCellItem::FreeText) {
        // As in the custom table, a change to free text clears the text left by the former
        // binding.
        writeSelectedCell(QString(), CustomCellGrid::TextRole);
        m_ui.propertyWidget->hide();
    } else if (index == CustomCellItem::DocumentProperty) {
        // The cell's stored key is selected first, so that the text written on the next line
        // belongs to this cell and not to the one shown before.
        m_ui.docPropertywidget->selectProperty(
            table->cellData(m_selectedRow, m_selectedColumn, CustomCellGrid::DocumentKeyRole));
        writeSelectedCell(m_ui.docPropertywidget->text(), CustomCellGrid::TextRole);
        m_ui.propertyWidget->show();
    }
}

void CoverPageTableConfigUI::onPropertySelectFinshed(const QModelIndex& index, const QString& qstrText)
{
    Q_UNUSED(qstrText)
    writeChosenProperty(index, index.data(PropertyDataRole).toString(), CustomCellGrid::DocumentKeyRole);
}

} // namespace Tarvik
