// The panel of the area result table (one row per area rule of its linked picture): the cell's
// size, its linked picture, its text alignment and, in AreaResWidget, one check box per area
// rule choosing whether the rule's row is shown. The choice lives in the cell; the panel keeps
// no state between showings. GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/configui.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <map>
#include <memory>

class QButtonGroup;
class QVBoxLayout;

namespace BrixControl {
class CCheckBox;
class CLabel;
} // namespace BrixControl

namespace Tarvik {

class Ui_AreaResConfigUI;

// A title and one check box per field (ids = positions); the boxes report their toggles.
class AreaResWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AreaResWidget(QWidget* parent = nullptr);
    ~AreaResWidget() override;

    // The old boxes go (deleted later); one checked box per entry in key order, id = position.
    void setFields(const std::map<int, QPair<QString, QString>>& fields);
    // Checks or unchecks the boxes named in the map; others keep their state.
    void setCheckedStates(const std::map<int, bool>& states);

    const QList<BrixControl::CCheckBox*>& checkBoxes() const { return m_checkBoxes; }
    QButtonGroup* buttonGroup() const { return m_buttonGroup; }

signals:
    void signalItemStateChanged(int id, bool checked);

public slots:
    void onButtonToggled(int id, bool checked);

private:
    BrixControl::CLabel* m_title = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QButtonGroup* m_buttonGroup = nullptr;
    QList<BrixControl::CCheckBox*> m_checkBoxes;
};

class AreaResConfigUI : public ConfigUIForTable
{
    Q_OBJECT
public:
    explicit AreaResConfigUI(ReportCellItem* cell);
    ~AreaResConfigUI() override;

    void setupUi(QWidget* container) override;
    void clearUi(QWidget* container) override;
    // A pressed table cell and a repeated selection leave the panel as it is.
    void onTableCellSelected(int row, int column) override;
    void refreshUi() override;

public slots:
    void onItemStateChanged(int id, bool state);
    void onAlignmentChanged(int alignment);
    // Links the picture and lists its area rules, all shown; without a page the list empties.
    void onRelatedPicChanged(int index);

protected:
    int editedCellType() const override;

private:
    void initFromCell();
    void initConnections();

    std::unique_ptr<Ui_AreaResConfigUI> ui;
};

} // namespace Tarvik
