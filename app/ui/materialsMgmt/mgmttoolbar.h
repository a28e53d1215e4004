// The row of controls above the collection view of the library window: Import, colour tag,
// More and Delete on the left; the grouping and sorting menus, Filter and Refresh on the
// right. It owns the colour-tag picker and the two menus, remembers the grouping and sorting
// choices in the user record (group "UILayout") and turns every user action into a signal;
// the window performs the operations.
#pragma once

#include "core/tags/colortags.h"

#include <QWidget>

class QPushButton;

class QAction;
class QActionGroup;

namespace BrixControl {
class CDropDownPushButton;
class CIconPushButton;
class CIconTextPushButton;
class CMenu;
} // namespace BrixControl

namespace Tarvik {

class ColorTagOperate;

// The time unit of the grouping by shooting time.
enum DateFilterFlag : int {
    DateFilter_Year = 0,
    DateFilter_Month = 1,
    DateFilter_Day = 2,
};

// The sort key of the collection view (2 is never offered by the tool bar).
enum SortMode : int {
    SortMode_Time = 0,
    SortMode_ColorTag = 1,
    SortMode_Size = 2,
    SortMode_Name = 3,
};

class MgmtToolBar : public QWidget
{
    Q_OBJECT
public:
    // Reads the remembered grouping and sorting; creates no child widget.
    explicit MgmtToolBar(QWidget* parent = nullptr);
    // Writes the grouping, the time unit and (for keys 0, 1 and 3) the sort key with its order.
    ~MgmtToolBar() override;

    // Builds the form, the picker and both menus, marks and announces the remembered grouping
    // and connects the controls; called once.
    void initUi();

    void setDeleteEnabled(bool enabled);
    void setMoreEnabled(bool enabled);
    void setColorTagEnabled(bool enabled);
    void setFilterFocus(bool focus);
    // A null menu is ignored.
    void setMoreMenu(BrixControl::CMenu* menu);
    void showFilterOn();
    void showFilterOff();

    // State for the window and the tests.
    int groupMode() const { return m_groupMode; }
    int sortTime() const { return m_sortTime; }
    int sortMode() const { return m_sortMode; }
    int sortOrder(int mode) const;
    ColorTagOperate* colorTagOperate() const { return m_colorTagOperate; }
    BrixControl::CMenu* groupMenu() const { return m_groupMenu; }
    BrixControl::CMenu* sortMenu() const { return m_sortMenu; }
    BrixControl::CMenu* timeMenu() const { return m_timeMenu; }
    QAction* tagGroupAction() const { return m_tagGroupAction; }

signals:
    void signalMaterialsLeaded();
    void signalMaterialsDeleted();
    void signalMaterialsAnalysis();
    void signalFilterStateChanged();
    void signalRefreshView();
    void signalTimeGroupPreview(Tarvik::DateFilterFlag dateFilterFlag);
    void signalColorTagGroupPreview();
    void signalSortPreview(Tarvik::SortMode sortMode, Qt::SortOrder = Qt::DescendingOrder);
    void signalColorTagClicked(const ColorTag colorTag);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void buildGroupMenu();
    void buildSortMenu();
    void onTimeGroupChosen(QAction* action);
    void onColorTagGroupChosen();
    void onSortChosen(QAction* action);
    QAction* timeAction(int sortTime) const;
    QAction* sortAction(int mode) const;
    int* orderOf(int mode);
    // The tool bar's own position in global coordinates.
    QPoint globalOrigin() const;
    // A text button never narrower than its whole text, icon and drop-down mark.
    static void keepTextRoom(QPushButton* button);

    BrixControl::CIconTextPushButton* m_leadButton = nullptr;
    BrixControl::CIconTextPushButton* m_colorTagBtn = nullptr;
    BrixControl::CIconTextPushButton* m_groupButton = nullptr;
    BrixControl::CIconTextPushButton* m_moreButton = nullptr;
    BrixControl::CIconTextPushButton* m_deleteButton = nullptr;
    BrixControl::CDropDownPushButton* m_groupComboBtn = nullptr;
    BrixControl::CDropDownPushButton* m_sortComboBtn = nullptr;
    BrixControl::CIconPushButton* m_filterBtn = nullptr;
    BrixControl::CIconPushButton* m_refreshButton = nullptr;

    ColorTagOperate* m_colorTagOperate = nullptr;
    int m_groupMode = 0;
    int m_sortTime = DateFilter_Day;
    int m_sortMode = SortMode_Time;
    int m_timeOrder = Qt::DescendingOrder;
    int m_colorTagOrder = Qt::DescendingOrder;
    int m_nameOrder = Qt::DescendingOrder;
    BrixControl::CMenu* m_groupMenu = nullptr;
    BrixControl::CMenu* m_sortMenu = nullptr;
    BrixControl::CMenu* m_timeMenu = nullptr;
    QActionGroup* m_timeGroup = nullptr;
    QActionGroup* m_sortGroup = nullptr;
    QAction* m_tagGroupAction = nullptr;
};

} // namespace Tarvik

Q_DECLARE_METATYPE(Tarvik::DateFilterFlag)
Q_DECLARE_METATYPE(Tarvik::SortMode)
