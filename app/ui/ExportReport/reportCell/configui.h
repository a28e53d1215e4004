// The configuration panel of a report cell: a plain object that lives as long as its cell
// and builds its widgets into the editor's panel area only while it is shown. Panels of
// table-shaped cells add the reactions to a pressed table cell and to a re-read request, and
// the handlers that most table panels share (alignment, font, size and related picture).
#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>

class QLayout;
class QWidget;

namespace Tarvik {

class AlignSettingWidget;
class ConfigUiContentWidget;
class FontStyleWidget;
class RelatedPicSelectWidget;
class ReportCellItem;
class ReportPageItemObj;
class TableUnitItem;
class WidthAndHeightSettingWidget;
enum class FontChangeType : int;

class ConfigUI : public QObject
{
    Q_OBJECT
public:
    // No parent; the cell is not owned.
    explicit ConfigUI(ReportCellItem* cell);
    // A panel destroyed while shown (its cell went by any path) empties the container it was
    // shown in first, so the area never keeps widgets that call a destroyed panel.
    ~ConfigUI() override;

    // Builds the panel's widgets into the container, filled from the cell.
    virtual void setupUi(QWidget* container) = 0;
    // Takes the panel's widgets out of the container and deletes them: the container's
    // layout is emptied recursively and deleted; a container without layout has its
    // children deleted later. The panel is not shown afterwards.
    virtual void clearUi(QWidget* container);
    virtual void retranslate();

    // The container the panel's widgets were built in while shown, else null.
    QWidget* shownContainer() const;

    // The edited cell (never changed), the page that holds it (set by the code that places
    // the cell) and whether the panel's widgets exist.
    ReportCellItem* cellItem = nullptr;
    ReportPageItemObj* page = nullptr;
    bool shown = false;

private:
    friend class ConfigUiContentWidget;
    // Deletes every item of the layout (taken from index 0), then the layout.
    static void emptyLayout(QLayout* layout);

    QPointer<QWidget> m_shownIn;
};

class ConfigUIForTable : public ConfigUI
{
    Q_OBJECT
public:
    explicit ConfigUIForTable(ReportCellItem* cell);

    // The user pressed the cell at (row, column) of the edited table.
    virtual void onTableCellSelected(int row, int column);
    // Reads the cell's values into the shown widgets again.
    virtual void refreshUi();

protected:
    // The graphics type the panel edits; the shared handlers act only on a cell of it.
    virtual int editedCellType() const;
    // The edited cell when it is set and of the panel's kind, else null.
    ReportCellItem* editedCell() const;
    // The edited cell as a table (null when it is none or not of the panel's kind).
    TableUnitItem* editedTable() const;

    // Shows the table's horizontal alignment in the row, then shows the row.
    void fillAlignment(AlignSettingWidget* row);
    // The alignment chosen in the row goes to the table's grid and is stored as the table's.
    void onAlignmentChanged(int flags);
    // Shows the table's text size, colour and bold flag in the row, then shows the row.
    void fillFont(FontStyleWidget* row);
    // The font choice goes to the table's grid and is stored as the table's.
    void onFontChanged(FontChangeType type, const QVariant& value);
    // The size row observes the edited cell, then is shown.
    void fillSize(WidthAndHeightSettingWidget* row);
    // With a page: the selector lists the page's picture cells and shows the cell's linked
    // picture without emitting. The selector is remembered for the related-picture slot.
    void fillRelatedPicture(RelatedPicSelectWidget* selector);
    // The picture chosen at the index becomes the cell's linked picture and, when it is not
    // already, the page's current linked picture. A picture no longer on the page is ignored.
    void onRelatedPictureSelected(int index);

private:
    QPointer<RelatedPicSelectWidget> m_relatedSelector;
};

} // namespace Tarvik
