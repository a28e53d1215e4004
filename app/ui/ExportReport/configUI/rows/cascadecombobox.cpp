#include "app/ui/ExportReport/configUI/rows/cascadecombobox.h"

#include "app/model/reportModel/customcellpropertymodel.h"
#include "app/ui/ExportReport/configUI/rows/formparts.h"
#include "app/ui/ExportReport/reportCell/reportcellhooks.h"
#include "platform/brixcontrol/brixdialogs.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace Tarvik {

class Ui_CascadeComboBox
{
public:
    QVBoxLayout* verticalLayout = nullptr;
    CascadePropertyBox* docPropertycomboBox = nullptr;

    void setupUi(QWidget* form)
    {
        FormParts::startForm(form, "CascadeComboBox", QSize(221, 24));
        verticalLayout = FormParts::layout<QVBoxLayout>(form, "verticalLayout", 0);
        docPropertycomboBox = FormParts::child<CascadePropertyBox>(form, "docPropertycomboBox");
        docPropertycomboBox->setMinimumSize(0, 24);
        docPropertycomboBox->setMaximumSize(16777215, 24);
        verticalLayout->addWidget(docPropertycomboBox);
        retranslateUi(form);
        QMetaObject::connectSlotsByName(form);
    }

    void retranslateUi(QWidget* form)
    {
        form->setWindowTitle(QCoreApplication::translate("CascadeComboBox", "CascadeComboBox"));
    }
};

class Ui_RelevancyPropertyTypeSelector
{
public:
    QVBoxLayout* verticalLayout = nullptr;
    BrixControl::CLabel* label = nullptr;
    BrixControl::CComboBox* relevancyPropertyTypeCombox = nullptr;

    void setupUi(QWidget* form)
    {
        FormParts::startForm(form, "RelevancyPropertyTypeSelector", QSize(236, 42));
        verticalLayout = FormParts::layout<QVBoxLayout>(form, "verticalLayout", 6);
        label = FormParts::child<BrixControl::CLabel>(form, "label");
        label->setMaximumHeight(20);
        verticalLayout->addWidget(label);
        relevancyPropertyTypeCombox = FormParts::child<BrixControl::CComboBox>(form, "relevancyPropertyTypeCombox");
        relevancyPropertyTypeCombox->setMinimumSize(0, 24);
        relevancyPropertyTypeCombox->setMaximumSize(16777215, 24);
        verticalLayout->addWidget(relevancyPropertyTypeCombox);
        retranslateUi(form);
        QMetaObject::connectSlotsByName(form);
    }

    void retranslateUi(QWidget* form)
    {
        form->setWindowTitle(
            QCoreApplication::translate("RelevancyPropertyTypeSelector", "RelevancyPropertyTypeSelector"));
        label->setText(QCoreApplication::translate("RelevancyPropertyTypeSelector", "relevancyPropertyName"));
    }
};

void CascadePropertyBox::setLeastItemWidth(int width)
{
    m_leastItemWidth = width;
    setItemWidth(width);
}

void CascadePropertyBox::setModel(QAbstractItemModel* model)
{
    m_tree = model;
    BrixControl::CCascComboBox::setModel(model);
}

int CascadePropertyBox::neededItemWidth() const
{
    // Every name of the tree whole in its column (small trees: the property lists), beside
    // the item's margins, the arrow of an entry with children and the column's scroll bar.
    QAbstractItemModel* tree = m_tree.data();
    int widest = 0;
    const QFontMetrics metrics(font());
    std::function<void(const QModelIndex&, int)> walk = [&](const QModelIndex& parent, int level) {
        if (tree == nullptr || level > 16)
            return;
        for (int row = 0; row < tree->rowCount(parent); ++row) {
            const QModelIndex index = tree->index(row, 0, parent);
            widest = std::max(widest, metrics.horizontalAdvance(index.data(Qt::DisplayRole).toString()));
            walk(index, level + 1);
        }
    };
    walk(QModelIndex(), 0);
    const int extras = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 24 +
                       style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return std::max(m_leastItemWidth, widest + extras);
}

void CascadePropertyBox::showPopup()
{
    setItemWidth(neededItemWidth());
    BrixControl::CCascComboBox::showPopup();
    if (getCurColumnViewPort())
        emit popupShown();
}

CascadeComboBox::CascadeComboBox(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui_CascadeComboBox>())
{
    ui->setupUi(this);
    CascadePropertyBox* box = ui->docPropertycomboBox;
    box->setItemCount(6);
    box->setLeastItemWidth(160);
    // A click anywhere on the field opens the list: the field shows the chosen property and
    // takes no typing.
    box->lineEdit()->setReadOnly(true);
    box->lineEdit()->installEventFilter(this);
    box->setClickSelect(false);
    box->setShowChildItem(false);
    // The column view exists while the popup is open: it is watched from then on.
    connect(box, &CascadePropertyBox::popupShown, this, &CascadeComboBox::onPopupShown);
    connect(box, &BrixControl::CCascComboBox::selectFinshed, this, &CascadeComboBox::onSelectFinshed);
}

CascadeComboBox::~CascadeComboBox() = default;

void CascadeComboBox::takeDefaultFrom(QAbstractItemModel* model)
{
    for (QModelIndex index = model->index(0, 0); index.isValid(); index = model->index(0, 0, index))
        m_defaultValue = index.data(PropertyDataRole);
}

void CascadeComboBox::setPropertyModel(QStandardItemModel* model)
{
    if (!model)
        return;
    takeDefaultFrom(model);
    setModel(model);
}

void CascadeComboBox::setModel(QAbstractItemModel* model)
{
    m_path.clear();
    m_model = model;
    ui->docPropertycomboBox->setModel(model);
}

QAbstractItemModel* CascadeComboBox::model() const
{
    if (BrixControl::CColumnView* view = ui->docPropertycomboBox->getCurColumnViewPort())
        return view->model();
    // The cascade's model is the one its column view shows once it opens.
    return m_model.data();
}

void CascadeComboBox::selectProperty(const QVariant& value)
{
    if (!ReportCellHooks::propertyModel())
        return;
    auto* model = qobject_cast<QStandardItemModel*>(this->model());
    if (!model)
        return;
    selectInModel(model, value, true);
}

void CascadeComboBox::selectInModel(QAbstractItemModel* model, const QVariant& value, bool byItems)
{
    auto* items = byItems ? qobject_cast<QStandardItemModel*>(model) : nullptr;
    // The item search over a plain item model, the index search over any other.
    const std::function<QModelIndex(const QModelIndex&, const QVariant&)> find =
        [items](const QModelIndex& from, const QVariant& wanted) {
            if (items) {
                QStandardItem* found = findStandardItemByData(items->itemFromIndex(from), wanted);
                return found ? found->index() : QModelIndex();
            }
            return findIndexByData(from, wanted);
        };
    QModelIndex leaf;
    for (int row = 0; row < model->rowCount() && !leaf.isValid(); ++row)
        leaf = find(model->index(row, 0), value);
    bool isMinusOne = false;
    const bool fallsBack = !value.isValid() || value.isNull() || (value.toInt(&isMinusOne) == -1 && isMinusOne);
    if (!leaf.isValid() && fallsBack && model->index(0, 0).isValid()) {
        leaf = find(model->index(0, 0), m_defaultValue);
        if (leaf.isValid())
            emit signalPropertySelectFinshed(leaf, leaf.data(Qt::DisplayRole).toString());
    }
    if (leaf.isValid())
        showLeaf(leaf);
}

void CascadeComboBox::showLeaf(const QModelIndex& leaf)
{
    setText(leaf.data(Qt::DisplayRole).toString());
    QList<QModelIndex> path;
    for (QModelIndex index = leaf; index.isValid(); index = index.parent())
        path.prepend(index);
    setSelectedIndexes(path);
}

void CascadeComboBox::setText(const QString& text)
{
    QLineEdit* edit = ui->docPropertycomboBox->lineEdit();
    edit->setText(text);
    edit->setToolTip(text);
}

QString CascadeComboBox::text() const
{
    return ui->docPropertycomboBox->lineEdit()->text();
}

void CascadeComboBox::setSelectedIndexes(const QList<QModelIndex>& path)
{
    m_path.clear();
    for (const QModelIndex& index : path)
        m_path.append(index);
    if (BrixControl::CColumnView* view = ui->docPropertycomboBox->getCurColumnViewPort())
        view->setIndexListSelected(path);
}

void CascadeComboBox::selectedIndexes(QList<QModelIndex>& path) const
{
    if (BrixControl::CColumnView* view = ui->docPropertycomboBox->getCurColumnViewPort()) {
        path = view->getIndexList();
        return;
    }
    // While the popup is closed the path is the one it will show.
    if (m_path.isEmpty())
        return;
    path.clear();
    for (const QPersistentModelIndex& index : m_path) {
        if (!index.isValid()) {
            path.clear();
            return;
        }
        path.append(index);
    }
}

void CascadeComboBox::setItemWidth(int width)
{
    ui->docPropertycomboBox->setLeastItemWidth(width);
}

QVariant CascadeComboBox::defaultValue() const
{
    return m_defaultValue;
}

CascadePropertyBox* CascadeComboBox::cascadeBox() const
{
    return ui->docPropertycomboBox;
}

bool CascadeComboBox::eventFilter(QObject* watched, QEvent* event)
{
    CascadePropertyBox* box = ui->docPropertycomboBox;
    if (watched == box->lineEdit() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && box->isEnabled()) {
        if (box->getCurColumnViewPort())
            box->hidePopup();
        else
            box->showPopup();
        return true;
    }
    BrixControl::CColumnView* view = ui->docPropertycomboBox->getCurColumnViewPort();
    if (view && event->type() == QEvent::Move && (watched == view || watched == view->window()))
        placeColumnView();
    return QObject::eventFilter(watched, event);
}

void CascadeComboBox::onSelectFinshed(const QModelIndex& index, const QString& qstrText)
{
    setText(index.data(Qt::DisplayRole).toString());
    m_path.clear();
    for (QModelIndex step = index; step.isValid(); step = step.parent())
        m_path.prepend(step);
    emit signalPropertySelectFinshed(index, qstrText);
}

void CascadeComboBox::onColViewClicked(const QModelIndex& index)
{
    Q_UNUSED(index)
    placeColumnView();
}

void CascadeComboBox::onPopupShown()
{
    BrixControl::CColumnView* view = ui->docPropertycomboBox->getCurColumnViewPort();
    if (!view)
        return;
    if (!view->property("cascadeWatched").toBool()) {
        view->setProperty("cascadeWatched", true);
        view->installEventFilter(this);
        view->window()->installEventFilter(this);
        connect(view, &QAbstractItemView::clicked, this, &CascadeComboBox::onColViewClicked);
    }
    QList<QModelIndex> path;
    for (const QPersistentModelIndex& index : m_path)
        path.append(index);
    if (!path.isEmpty() && path.last().isValid())
        view->setIndexListSelected(path);
    placeColumnView();
}

void CascadeComboBox::placeColumnView()
{
    BrixControl::CColumnView* view = ui->docPropertycomboBox->getCurColumnViewPort();
    if (!view)
        return;
    // The popup window that holds the column view is what moves on the screen.
    QWidget* popup = view->window();
    CascadePropertyBox* box = ui->docPropertycomboBox;
    QPoint corner = box->mapToGlobal(box->rect().bottomRight());
    corner.ry() += 2;
    const QRect wanted(QPoint(corner.x() - popup->width(), corner.y()), box->size());
    const QRect fitted = BrixControl::GetAvailableGeometry(wanted, popup);
    if (popup->pos() != fitted.topLeft())
        popup->move(fitted.topLeft());
}

void TextUnitCascadeComboBox::setPropertyModel(QAbstractItemModel* model)
{
    if (!model)
        return;
    takeDefaultFrom(model);
    setModel(model);
}

void TextUnitCascadeComboBox::selectProperty(const QVariant& value)
{
    if (!ReportCellHooks::propertyModel())
        return;
    QAbstractItemModel* model = this->model();
    if (!model)
        return;
    // Any model, searched by index.
    selectInModel(model, value, false);
}

QString TextUnitCascadeComboBox::selectedPropertyText() const
{
    QList<QModelIndex> path;
    selectedIndexes(path);
    return path.isEmpty() ? QString() : path.last().data(PropertyLabelRole).toString();
}

RelevancyPropertyTypeSelector::RelevancyPropertyTypeSelector(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui_RelevancyPropertyTypeSelector>())
{
    ui->setupUi(this);
    connect(ui->relevancyPropertyTypeCombox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &RelevancyPropertyTypeSelector::signalCurIndexChanged);
}

RelevancyPropertyTypeSelector::~RelevancyPropertyTypeSelector() = default;

void RelevancyPropertyTypeSelector::initAllTypes()
{
    initDocumentTypes();
    const QSignalBlocker blocker(ui->relevancyPropertyTypeCombox);
    const QString picture =
        QCoreApplication::translate("Tarvik::RelevancyPropertyTypeSelector", "relevancyRadioProperName");
    ui->relevancyPropertyTypeCombox->AddItem(picture, picture, 2);
}

void RelevancyPropertyTypeSelector::initDocumentTypes()
{
    const QSignalBlocker blocker(ui->relevancyPropertyTypeCombox);
    const QString none = QCoreApplication::translate("Tarvik::RelevancyPropertyTypeSelector", "None");
    const QString document =
        QCoreApplication::translate("Tarvik::RelevancyPropertyTypeSelector", "relevancyDocPropertyName");
    ui->relevancyPropertyTypeCombox->AddItem(none, none, 0);
    ui->relevancyPropertyTypeCombox->AddItem(document, document, 1);
}

void RelevancyPropertyTypeSelector::setCurrentIndex(int index)
{
    const QSignalBlocker blocker(ui->relevancyPropertyTypeCombox);
    ui->relevancyPropertyTypeCombox->setCurrentIndex(index);
}

int RelevancyPropertyTypeSelector::currentIndex() const
{
    return ui->relevancyPropertyTypeCombox->currentIndex();
}

BrixControl::CComboBox* RelevancyPropertyTypeSelector::comboBox() const
{
    return ui->relevancyPropertyTypeCombox;
}

} // namespace Tarvik
