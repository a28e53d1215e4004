// The related-picture and rule selectors of the configuration panels. The picture selectors
// list the page's radiometric picture cells as thumbnails with their names; each entry
// carries its cell (item data, Qt::UserRole, as RadiometricCellItem*). While the pointer
// rests on an entry of an open list, the entry and the picture cell on the page show the
// cell's number on the page. An entry whose cell has left its page since the list was filled
// is never used: it is neither marked, nor reported, nor kept by a row. The rule selector
// lists the rules of the related picture. GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/isubject.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"

#include <QList>
#include <QMetaType>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QVariant>
#include <QWidget>

#include <cstdint>
#include <map>
#include <set>
#include <memory>

class QAbstractItemView;
class QComboBox;
class QGraphicsItem;

namespace BrixControl {
class CComboBox;
class CIconPushButton;
} // namespace BrixControl

namespace Tarvik {

class RadiometricCellItem;
class Rule;
class Ui_ElectricRelatedPicsSelectWidget;
class Ui_RelatedPicSelectWidget;
class Ui_RelatedTempRuleSelectWidget;

// The picture cells a list offers, watched so that a destroyed one is known: an entry's cell
// is used only while it lives and sits on a page.
class PictureCellWatch : public IObserver<RadiometricCellItem>
{
public:
    PictureCellWatch() = default;
    ~PictureCellWatch() override;
    PictureCellWatch(const PictureCellWatch&) = delete;
    PictureCellWatch& operator=(const PictureCellWatch&) = delete;

    void watch(RadiometricCellItem* cell);
    // The entry's cell when it lives and is on a page, else null.
    RadiometricCellItem* live(const QVariant& entryData) const;
    // Every watched cell that lives.
    QList<RadiometricCellItem*> cells() const;

    void update(RadiometricCellItem* subject) override;
    void subjectDestroyed(RadiometricCellItem* subject) override;

private:
    std::set<RadiometricCellItem*> m_cells;
};

// One thumbnail entry: the picture (or the default thermal picture), the cell's number on
// its page while hovered, a blue frame and name bar while selected.
class RelatedPicDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // The watch tells which entries' cells may be marked.
    explicit RelatedPicDelegate(std::shared_ptr<PictureCellWatch> watch, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QPixmap defaultPixmap;
    std::shared_ptr<PictureCellWatch> m_watch;
};

class RelatedPicSelectWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RelatedPicSelectWidget(QWidget* parent = nullptr);
    ~RelatedPicSelectWidget() override;

    // Lists the usable picture cells (on a page) in order, the first current; no signal.
    void setPictureCells(const QList<QGraphicsItem*>& cells);
    QVariant itemData(int index) const;
    QVariant currentData() const;
    // No signal; -1 leaves no entry current.
    void setCurrentIndex(int index);
    int findData(const QVariant& value) const;
    BrixControl::CComboBox* comboBox() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void signalPicSelected(int index);

private:
    std::unique_ptr<Ui_RelatedPicSelectWidget> ui;
    std::shared_ptr<PictureCellWatch> m_watch;
};

class RelatedTempRuleSelectWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RelatedTempRuleSelectWidget(QWidget* parent = nullptr);
    ~RelatedTempRuleSelectWidget() override;

    // Lists the rules by ascending identifier with none current; no signal.
    void setRules(const std::map<uint32_t, Rule*>& rules);
    void setCurrentIndex(int index);
    // Makes the entry current without the box's signal, then emits signalActive.
    void activateIndex(int index);
    QVariant itemData(int index) const;
    int indexOfRule(int ruleId) const;
    BrixControl::CComboBox* comboBox() const;

signals:
    void signalActive(int index);

private:
    std::unique_ptr<Ui_RelatedTempRuleSelectWidget> ui;
};

struct RelatedPicRow
{
    BrixControl::CComboBox* comboBox = nullptr;
    BrixControl::CIconPushButton* deleteButton = nullptr;
    RadiometricCellItem* pictureCell = nullptr;
};

// Up to four picture rows of the electric-power note, each with a delete button, and an add
// button.
class ElectricRelatedPicsSelectWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaximumRows = 4;

    explicit ElectricRelatedPicsSelectWidget(QWidget* parent = nullptr);
    ~ElectricRelatedPicsSelectWidget() override;

    // The pictures every row offers.
    void setCandidatePictures(const QList<QGraphicsItem*>& cells);
    // One row per picture, each reported once through signalPicLinkChanged.
    void setPictures(const QList<RadiometricCellItem*>& pictures);
    // The rows' pictures in row order, rows without one (or with one that left its page)
    // left out.
    QList<RadiometricCellItem*> selectedPictures() const;
    void addRow();
    void removeRow(int index);
    void clearRows();
    QVariant itemData(int index) const;
    QVariant currentData() const;

    const QList<RelatedPicRow*>& rows() const;
    BrixControl::CIconPushButton* addButton() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void signalPicLinkChanged();
    void signalPicSelected(int index);

private slots:
    void onAddBtnClicked();
    void onDelBtnClicked();

private:
    void onRowIndexChanged();
    void fillRow(RelatedPicRow* row);

    std::unique_ptr<Ui_ElectricRelatedPicsSelectWidget> ui;
    std::shared_ptr<PictureCellWatch> m_watch;
    QList<RelatedPicRow*> m_rows;
    QList<QGraphicsItem*> candidatePictures;
};

} // namespace Tarvik

Q_DECLARE_METATYPE(Tarvik::RadiometricCellItem*)
