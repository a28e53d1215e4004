// The panel of the free text cell: the text's font and alignment, and the binding of the cell
// to a document property of the report or to a property of a picture of the same page (its
// related picture), whose name and value the cell then shows. On an appendix page only the
// font and alignment rows are offered. The binding lives in the cell; the panel shows and
// changes it. GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/configui.h"

#include <QModelIndex>
#include <QString>
#include <QVariant>

#include <memory>

namespace Tarvik {

class Ui_TextUnitConfigUI;

class TextUnitConfigUI : public ConfigUI
{
    Q_OBJECT
public:
    explicit TextUnitConfigUI(ReportCellItem* cell);
    ~TextUnitConfigUI() override;

    // Nothing for a null container. The picture-property cascade is connected before the
    // form is filled, so the default property it announces for an unbound cell is stored;
    // everything else is connected after the fill.
    void setupUi(QWidget* container) override;
    void clearUi(QWidget* container) override;

private slots:
    void onAlignmentChanged(int iAlignment);
    void onTextEditFinished(QString strText);
    void onFontChanged(Tarvik::FontChangeType enumFontChangedType, QVariant var);
    // 0 free text (emptied), 1 document property, 2 picture property.
    void onRelevancyPropertySelected(int index);
    void onPropertySelectFinshed(QModelIndex index, QString qstrText);
    void onRelatedPicChanged(int iIndex);

private:
    void initFromCell();
    void initConnections();
    void showPropertyWidgets(int type);
    void selectDocProperty();
    void selectPicProperty();
    // Which picture the picture properties describe: the cell's linked picture, else the
    // page's current one (then linked), shown in the selector without a signal.
    void syncRelatedPicture();

    std::unique_ptr<Ui_TextUnitConfigUI> ui;
};

} // namespace Tarvik
