// The panel of the text annotation cell (a one-cell table under a title that shows the text
// remark of its linked picture). Its table-wide face offers the title, size, font, alignment
// and the linked picture; its cell face, reached by a press on a table cell, edits that cell's
// text, which also becomes the linked picture's text remark. The annotation's own cell is not
// interactive, so in the program the panel stays on its table-wide face. GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/configui.h"

#include <QString>
#include <QVariant>

#include <memory>

namespace Tarvik {

class Ui_TextAnnotationConfigUI;

class TextAnnotationConfigUI : public ConfigUIForTable
{
    Q_OBJECT
public:
    explicit TextAnnotationConfigUI(ReportCellItem* cell);
    ~TextAnnotationConfigUI() override;

    void setupUi(QWidget* container) override;
    void clearUi(QWidget* container) override;
    // The cell face: only the text editor, showing the pressed cell's text.
    void onTableCellSelected(int row, int column) override;
    // The table-wide face with the cell's current values.
    void refreshUi() override;

    // The table cell last pressed (-1 until one was); the editor writes into it.
    int selectedRow = -1;
    int selectedColumn = -1;

public slots:
    void onAlignmentChanged(int alignment);
    // The text goes to the linked picture's remark, then into the pressed table cell.
    void onCellContentEditFinished(QString text);
    void onRelatePicSelected(int index);
    void onTitleEditFinished(QString text);
    void onFontChanged(Tarvik::FontChangeType type, QVariant value);

protected:
    int editedCellType() const override;

private:
    void initFromCell();
    void initConnections();

    std::unique_ptr<Ui_TextAnnotationConfigUI> ui;
};

} // namespace Tarvik
