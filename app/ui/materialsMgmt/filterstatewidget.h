// The filter panel of the library view: time interval, name, colour tag, text remarks,
// instrument model and asset number, with Filter (emits the record) and Reset; the remark
// field opens a drop-down of three remark states and a search text. It also keeps the set of
// instrument names of the library and announces additions and removals.
#pragma once

#include "app/control/library/material/material.h"
#include "app/model/filterstatedata.h"

#include <QFrame>
#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QStringList>
#include <QWidget>

#include <set>
#include <string>
#include <vector>

class QComboBox;
class QListView;
class QStandardItem;
class QStandardItemModel;

namespace BrixControl {
class CFieldTextEdit;
class CIconPushButton;
class CLabel;
class CLineEdit;
class CPushButton;
class CRangeDateTimeEdit;
} // namespace BrixControl

namespace Tarvik {

class InstrumentSearchModel;

// The remark drop-down: All, no remark, with remarks (and a search text).
class AnnotationWidget : public QFrame
{
    Q_OBJECT
public:
    explicit AnnotationWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    QString currentText() const;
    QListView* listView() const { return m_listView; }
    BrixControl::CFieldTextEdit* searchTextEdit() const { return m_searchTextEdit; }
    QStandardItemModel* itemModel() const { return m_model; }
    // The private role under which each row keeps its remark state.
    static int annotationFlagRole();

signals:
    void signalItemPressed(AnnotationFlag annotation);
    void signalEditFinished(QString strContent);
    void signalAnnotationHidden();
    void signalAnnotationShown();

public slots:
    void onAnnotationChanged(QModelIndex selIndex);
    void onEditFinished(QString strText);
    void onItemChanged(QStandardItem* item);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QListView* m_listView = nullptr;
    BrixControl::CFieldTextEdit* m_searchTextEdit = nullptr;
    QStandardItemModel* m_model = nullptr;
    QPersistentModelIndex m_lastIndex;
};

class FilterStateWidget : public QWidget
{
    Q_OBJECT
public:
    explicit FilterStateWidget(QWidget* parent = nullptr);

    void initUi();
    void resetFilter();
    const FilterStateData& filterData() const { return m_filterData; }
    void addInstrumentModel(const std::vector<std::string>& names);
    void removeInstrumentModel(const std::vector<std::string>& names);
    AnnotationWidget* annotationPopup() const { return m_annotationPopup; }
    InstrumentSearchModel* instrumentSearchModel() const { return m_instrumentSearchModel; }
    bool popupShown() const { return m_popupShown; }
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void signalFilterBtnClicked(FilterStateData filterData);
    void signalResetBtnClicked(FilterStateData filterData);
    void signalInstrumentModelDataUpdate(QString newText);
    void signalInstrumentModelDataRemove(QString);
    void signalInvalidInstrument();

public slots:
    void onRadioGroupClicked(int iRadioIndex);
    void onArrowIconClicked();
    void onFilterBtnCliched();
    void onResetBtnClicked();
    void onSelAnnotationShow(AnnotationFlag annotationFlag);
    void onTextEditFinished(QString qstrContent);
    void onViewHidden();
    void onViewShown();

private:
    QWidget* makeRow(const char* rowName, const char* labelName, QWidget* field);

    FilterStateData m_filterData;
    InstrumentSearchModel* m_instrumentSearchModel = nullptr;
    AnnotationWidget* m_annotationPopup = nullptr;
    bool m_useTimeRange = true;
    bool m_popupShown = false;
    int m_annotationFlag = 0;
    std::set<std::string> m_instrumentNames;
    BrixControl::CIconPushButton* m_arrowButton = nullptr;

    QWidget* m_flowWidget = nullptr;
    QWidget* m_btnWidget = nullptr;
    QComboBox* m_colorTagComboBox = nullptr;
    BrixControl::CRangeDateTimeEdit* m_dateTimeEdit = nullptr;
    BrixControl::CLineEdit* m_nameEdit = nullptr;
    BrixControl::CLineEdit* m_annotationEdit = nullptr;
    BrixControl::CLineEdit* m_instrumentEdit = nullptr;
    BrixControl::CLineEdit* m_deviceInfoEdit = nullptr;
    BrixControl::CPushButton* m_filterBtn = nullptr;
    BrixControl::CPushButton* m_resetBtn = nullptr;
};

} // namespace Tarvik
