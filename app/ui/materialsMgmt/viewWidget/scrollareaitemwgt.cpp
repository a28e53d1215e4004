/*
 * Builds one foldable group section and keeps its check box and its materials' check states in
 * step in both directions. A click on the box collects the ids of the proxy's rows and writes the
 * new state to the source model; a data or count change in the proxy makes the section count the
 * checked rows and set the box. Each direction disconnects the other's signal while it works, so
 * that an update does not come back as a new command. The current proxy is not stored here but
 * read from the list view.
 */
#include "app/ui/materialsMgmt/viewWidget/scrollareaitemwgt.h"

#include "app/model/materialInfoListModel/materialinfolistmodel.h"
#include "app/model/materialInfoListModel/materialroles.h"
#include "app/model/materialsortfilterproxymodel.h"
#include "app/ui/materialsMgmt/viewWidget/materiallistview.h"
#include "core/tags/colortags.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QVBoxLayout>

namespace Tarvik {

namespace {

constexpr int kCheckStateRole = Qt::CheckStateRole; // 10
const char* const kAngleUp = ":/Editor/Button/Images/Button/common_angle_up_sm.svg";
const char* const kAngleDown = ":/Editor/Button/Images/Button/common_angle_down_sm.svg";

} // namespace

ScrollAreaItemWgt::ScrollAreaItemWgt(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ScrollAreaItemWgt"));
    resize(717, 460);
    // Fixed vertically, so the section takes the height its layout asks for and follows the list
    // as that grows, shrinks or is folded away.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    auto* header = new QHBoxLayout();
    header->setObjectName(QStringLiteral("horizontalLayout_2"));
    header->setSpacing(8);
    header->setContentsMargins(16, header->contentsMargins().top(), 16, header->contentsMargins().bottom());
    auto* titleRow = new QHBoxLayout();
    titleRow->setObjectName(QStringLiteral("horizontalLayout"));
    titleRow->setSpacing(0);
    m_multiSelCheckBox = new QCheckBox(this);
    m_multiSelCheckBox->setObjectName(QStringLiteral("multiSelCheckBox"));
    m_multiSelCheckBox->setText(QString());
    m_multiSelCheckBox->setFixedSize(24, 24);
    m_multiSelCheckBox->setTristate(false);
    m_dateLabel = new BrixControl::CLabel(this);
    m_dateLabel->setObjectName(QStringLiteral("dateLabel"));
    m_dateLabel->setFixedHeight(32);
    m_dateLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titleRow->addWidget(m_multiSelCheckBox);
    titleRow->addWidget(m_dateLabel);
    header->addLayout(titleRow);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setFixedHeight(1);
    m_frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    m_frame->setStyleSheet(QString());
    header->addWidget(m_frame);
    m_foldBtn = new BrixControl::CIconPushButton(this);
    m_foldBtn->setObjectName(QStringLiteral("foldBtn"));
    m_foldBtn->setFixedSize(24, 24);
    m_foldBtn->setCheckable(true);
    // Checked means unfolded. Hovering shows the icon of the state a click would lead to: an
    // unfolded section shows the down angle and, under the pointer, the up angle.
    m_foldBtn->setChecked(true);
    m_foldBtn->setNormalIcon(QLatin1String(kAngleUp));
    m_foldBtn->setCheckedHoverIcon(QLatin1String(kAngleUp));
    m_foldBtn->setHoverIcon(QLatin1String(kAngleDown));
    m_foldBtn->setCheckedNormalIcon(QLatin1String(kAngleDown));
    header->addWidget(m_foldBtn);
    column->addLayout(header);
    m_listView = new MaterialListView(this);
    m_listView->setObjectName(QStringLiteral("listView"));
    m_listView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_listView->setFrameShape(QFrame::NoFrame);
    m_listView->setFrameShadow(QFrame::Plain);
    m_listView->setLineWidth(0);
    m_listView->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_listView);

    setAttribute(Qt::WA_StyledBackground);
    setContentsMargins(0, 0, 0, 0);
    connect(m_foldBtn, &QPushButton::clicked, this, &ScrollAreaItemWgt::onFoldBtnClicked);
    connectBox();
}

void ScrollAreaItemWgt::connectBox()
{
    // Unique, so a repeated call cannot make one click run the slot twice.
    connect(m_multiSelCheckBox, &QCheckBox::stateChanged, this, &ScrollAreaItemWgt::onMultiSelCheckBox,
            Qt::UniqueConnection);
}

void ScrollAreaItemWgt::disconnectBox()
{
    disconnect(m_multiSelCheckBox, &QCheckBox::stateChanged, this, &ScrollAreaItemWgt::onMultiSelCheckBox);
}

MaterialSortFilterProxyModel* ScrollAreaItemWgt::currentProxy() const
{
    return qobject_cast<MaterialSortFilterProxyModel*>(m_listView->model());
}

void ScrollAreaItemWgt::setModel(MaterialSortFilterProxyModel* model)
{
    MaterialSortFilterProxyModel* current = currentProxy();
    // The same proxy again only refreshes visibility, title and height; the connections and the
    // box stay as they are.
    if (model == current) {
        if (!model) {
            setVisible(false);
            return;
        }
        setVisible(model->rowCount() > 0);
        showTitle(model);
        m_listView->adjustHeight(model);
        return;
    }
    // Drops both connections made below; otherwise the former group would go on hiding this
    // section and setting its box.
    if (current)
        disconnect(current, nullptr, this, nullptr);
    if (model) {
        connect(model, &MaterialSortFilterProxyModel::signalMaterialCountChanged, this,
                &ScrollAreaItemWgt::onModelNumberChanged);
        connect(model, &QAbstractItemModel::dataChanged, this, &ScrollAreaItemWgt::onModelCheckStateChanged);
        setVisible(model->rowCount() > 0);
        m_listView->setModel(model);
        showTitle(model);
        decideQuietly(model);
    } else {
        setVisible(false);
        m_listView->setModel(nullptr);
        // setChecked does not emit clicked, so onFoldBtnClicked will not run and the list has to
        // be shown by hand. The next group thus starts unfolded.
        m_foldBtn->setChecked(true);
        m_listView->show();
    }
}

void ScrollAreaItemWgt::showTitle(MaterialSortFilterProxyModel* model)
{
    if (model->groupKind() == 1) {
        showColorTagIcon(model->groupColorTag());
        return;
    }
    const QString text = model->displayText();
    // A text such as "2106-01" is therefore shown as the translated "Unknown".
    if (text.left(4) == QLatin1String("2106"))
        m_dateLabel->setText(QCoreApplication::translate("Tarvik::ScrollAreaItemWgt", "Unknown"));
    else
        m_dateLabel->setText(text);
}

void ScrollAreaItemWgt::showColorTagIcon(int colorTag)
{
    m_dateLabel->setText(QString());
    m_dateLabel->setPixmap(QIcon(colorTagIconPath(colorTag)).pixmap(QSize(20, 20), QIcon::Normal, QIcon::Off));
}

void ScrollAreaItemWgt::onFoldBtnClicked(bool isChecked)
{
    m_listView->setVisible(isChecked);
}

// With the box still connected, a partly checked result would go to onMultiSelCheckBox, which
// turns it into Checked and would then check the whole group.
void ScrollAreaItemWgt::decideQuietly(MaterialSortFilterProxyModel* model)
{
    disconnectBox();
    decideCheckState(model);
    connectBox();
}

// Sets the box without detaching it, so a caller that only wants to display the state must call
// disconnectBox first.
void ScrollAreaItemWgt::decideCheckState(MaterialSortFilterProxyModel* pModel)
{
    if (!pModel)
        return;
    // Nothing checked in the whole list: no walk through every row of the section (the box is
    // decided again after every batch of rows an import brings).
    if (const auto* source = qobject_cast<const MaterialInfoListModel*>(pModel->sourceModel());
        source && source->checkedMaterialIds().empty()) {
        m_multiSelCheckBox->setCheckState(Qt::Unchecked);
        return;
    }
    const int rows = pModel->rowCount();
    int checked = 0;
    for (int row = 0; row < rows; ++row)
        if (pModel->index(row, 0).data(kCheckStateRole).toBool())
            ++checked;
    // Of 5 rows, 0 checked gives Unchecked, 2 PartiallyChecked and 5 Checked. Zero is tested
    // first, so an empty group, where checked equals rows, comes out Unchecked.
    const Qt::CheckState state = checked == 0 ? Qt::Unchecked : checked == rows ? Qt::Checked : Qt::PartiallyChecked;
    m_multiSelCheckBox->setCheckState(state);
}

void ScrollAreaItemWgt::onMultiSelCheckBox(int state)
{
    // Showing the partial state makes a QCheckBox tristate, after which a click on an empty box
    // steps from 0 to 1. Going on to Checked here keeps a click from ending in the partial state.
    if (state == Qt::PartiallyChecked) {
        // A click on a partly checked box: it becomes checked, which reports again with 2.
        m_multiSelCheckBox->setCheckState(Qt::Checked);
        return;
    }
    MaterialSortFilterProxyModel* proxy = currentProxy();
    if (!proxy)
        return;
    // A dataChanged arriving while the group is being written would decide the box from a
    // half-finished count, say 1 of 5.
    disconnect(proxy, &QAbstractItemModel::dataChanged, this, &ScrollAreaItemWgt::onModelCheckStateChanged);
    std::vector<int> ids;
    const int rows = proxy->rowCount();
    ids.reserve(size_t(rows));
    // Ids rather than row numbers are passed on, since a row of the proxy need not be the same row
    // in the source.
    for (int row = 0; row < rows; ++row)
        ids.push_back(proxy->index(row, 0).data(MaterialIdRole).toInt());
    if (auto* source = qobject_cast<MaterialInfoListModel*>(proxy->sourceModel()))
        source->setGroupCheckState(state, ids);
    update();
    connect(proxy, &QAbstractItemModel::dataChanged, this, &ScrollAreaItemWgt::onModelCheckStateChanged);
}

void ScrollAreaItemWgt::onModelCheckStateChanged(QModelIndex, QModelIndex, QVector<int> roles)
{
    // Relies on sender(), so a direct call does nothing.
    auto* proxy = qobject_cast<MaterialSortFilterProxyModel*>(sender());
    if (!proxy)
        return;
    disconnectBox();
    // In Qt an empty role list means that any role may have changed. Changes that name only other
    // roles cost no count.
    if (roles.isEmpty())
        decideCheckState(proxy);
    for (int role : roles)
        if (role == kCheckStateRole)
            decideCheckState(proxy);
    connectBox();
}

void ScrollAreaItemWgt::onModelNumberChanged()
{
    auto* proxy = qobject_cast<MaterialSortFilterProxyModel*>(sender());
    if (!proxy)
        return;
    setVisible(proxy->rowCount() > 0);
    // New or removed rows can change the result without any check changing: 3 of 3 checked becomes
    // 3 of 4, a partial state.
    decideQuietly(proxy);
}

} // namespace Tarvik
