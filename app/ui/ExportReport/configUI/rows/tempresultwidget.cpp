/*
 * Shows which results of a temperature result table are visible as a tree of check boxes, and
 * carries clicks on it back to that table. Data flows in two separate passes: rebuildModel turns
 * the table's rule and difference entries into items tagged with data roles, and
 * onTempResModelChanged reads those roles to find the entry behind a clicked item. The tags are
 * the sole link between tree and entries, so both passes must agree on which role an item carries.
 * The stored table pointer is shared by both, and with none stored neither touches any entry.
 */
#include "app/ui/ExportReport/configUI/rows/tempresultwidget.h"

#include "app/ui/ExportReport/configUI/rows/formparts.h"
#include "app/ui/ExportReport/reportCell/tempresulttableitem.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixviews.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QStandardItemModel>

namespace Tarvik {

namespace {

// Rule entries of this type are skipped by the first pass of rebuildModel and collected by the
// second, so a rule lands in exactly one place of the tree.
constexpr int kTreePointRuleType = 2;
constexpr int kTreeDifferenceRuleKind = 1;

// Unchecked when no child is checked, checked when every one is, partially checked otherwise.
Qt::CheckState treeDerivedCheckState(const QStandardItem* parent)
{
    // A child counts only when fully checked. With three children, two checked gives 2, which is
    // neither 0 nor 3, so the parent is partially checked. A parent without children also yields 0
    // and is reported unchecked, because that test comes before the comparison with the row count.
    int checked = 0;
    for (int row = 0; row < parent->rowCount(); ++row)
        checked += parent->child(row)->checkState() == Qt::Checked ? 1 : 0;
    if (checked == 0)
        return Qt::Unchecked;
    return checked == parent->rowCount() ? Qt::Checked : Qt::PartiallyChecked;
}

Qt::CheckState treeCheckStateOf(bool visible)
{
    return visible ? Qt::Checked : Qt::Unchecked;
}

// Partially checked counts as shown.
bool treeShownState(const QStandardItem* item)
{
    return item->checkState() != Qt::Unchecked;
}

// The translation key of a result kind's item; null for the temperature difference.
const char* treeResultKey(int kind)
{
    // The keys are merely marked for translation here; tr() looks them up when the item is built.
    // The context given to the macro has to match the class's own tr() context, or the lookup
    // would find nothing. A kind that ends in the default branch gets no item in the tree.
    switch (kind) {
    case TempResTableItem::MaximumKey: return QT_TRANSLATE_NOOP("Tarvik::TempResultWidget", "TheHighTemperatureUJTTMQCHkZ");
    case TempResTableItem::MinimumKey: return QT_TRANSLATE_NOOP("Tarvik::TempResultWidget", "TheLowTemperatureneVDMxkXB");
    case TempResTableItem::AverageKey: return QT_TRANSLATE_NOOP("Tarvik::TempResultWidget", "TheAverageTemperatureLrWRIyq");
    case TempResTableItem::CentreKey: return QT_TRANSLATE_NOOP("Tarvik::TempResultWidget", "TheCenterTemperaturexoAZtzJd");
    default: return nullptr;
    }
}

} // namespace

void Ui_TempResultWidget::setupUi(QWidget* form)
{
    FormParts::startForm(form, "TempResultWidget", QSize(400, 296));
    form->setStyleSheet(QString());
    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    // setSpacing sets both directions at once, so it has to come before the separate horizontal
    // and vertical values; placed after them it would undo the horizontal 0.
    gridLayout->setSpacing(6);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setHorizontalSpacing(0);
    gridLayout->setVerticalSpacing(6);
    label = FormParts::child<BrixControl::CLabel>(form, "label");
    // Equal minimum and maximum heights pin the caption to 20 pixels, which leaves any extra
    // height of the form to the tree.
    label->setMinimumSize(0, 20);
    label->setMaximumSize(16777215, 20);
    gridLayout->addWidget(label, 0, 0);
    m_pTempResView = FormParts::child<BrixControl::CTreeView>(form, "m_pTempResView");
    gridLayout->addWidget(m_pTempResView, 1, 0);
    // Needs the label to exist already, since it sets the label's text.
    retranslateUi(form);
    QMetaObject::connectSlotsByName(form);
}

void Ui_TempResultWidget::retranslateUi(QWidget* form)
{
    form->setWindowTitle(QCoreApplication::translate("TempResultWidget", "TempResultWidget"));
    label->setText(QCoreApplication::translate("TempResultWidget", "AccordingToItemYQVaqjdvcZ"));
}

TempResultWidget::TempResultWidget(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui_TempResultWidget>()), m_model(new QStandardItemModel(0, 1, this))
{
    // Creates the tree view and the label, so everything below that goes through ui depends on it
    // running first. The model is a child of this widget and is deleted with it.
    ui->setupUi(this);
    BrixControl::CTreeView* view = ui->m_pTempResView;
    view->setModel(m_model);
    view->header()->hide();
    view->setColumnResizeToContents(0);
    // Items are operated through their check boxes alone; clicks are still reported without a
    // selection.
    view->setSelectionMode(QAbstractItemView::NoSelection);
    if (BrixControl::CScrollBarDelegate* delegate = view->scrollBarDeleate())
        delegate->setScrollBarAlwaysShow(true);
    // The view toggles a check box before it emits clicked, so the slot reads the new state.
    // Listening to the view instead of the model also means that filling the model in rebuildModel
    // never runs the slot.
    connect(view, &QAbstractItemView::clicked, this, &TempResultWidget::onTempResModelChanged);
}

TempResultWidget::~TempResultWidget() = default;

BrixControl::CTreeView* TempResultWidget::view() const
{
    return ui->m_pTempResView;
}

void TempResultWidget::setTempResItem(TempResTableItem* cell)
{
    // The table is borrowed, not owned, and is used again on later clicks. Whoever sets it must
    // keep it alive until another table or null is set.
    m_cell = cell;
    rebuildModel();
}

void TempResultWidget::rebuildModel()
{
    // The rows go, the one column stays (the view sizes it to its contents).
    m_model->removeRows(0, m_model->rowCount());
    if (!m_cell)
        return;
    // One local copy serves both passes over the rules, so the iterators that are compared belong
    // to the same container.
    const ResultEntries rules = m_cell->ruleEntries();
    for (auto it = rules.cbegin(); it != rules.cend(); ++it) {
        const ResultEntry& entry = it.value();
        if (entry.ruleType == kTreePointRuleType)
            continue;
        auto* ruleItem = new QStandardItem(entry.name);
        ruleItem->setData(int(RuleItem), ItemKindRole);
        // The entry's key is what a later click uses to find the entry again; the displayed name
        // is never used for that, so equal names do no harm.
        ruleItem->setData(uint(it.key()), RuleIdRole);
        ruleItem->setCheckable(true);
        for (auto field = entry.fields.cbegin(); field != entry.fields.cend(); ++field) {
            const char* key = treeResultKey(field.key());
            // Kinds without a key are left out of the tree and therefore have no influence on the
            // rule's derived check state.
            if (!key)
                continue;
            auto* resultItem = new QStandardItem(tr(key));
            resultItem->setData(field.key(), ResultKindRole);
            resultItem->setCheckable(true);
            resultItem->setAutoTristate(true);
            resultItem->setCheckState(treeCheckStateOf(field.value().visible));
            ruleItem->appendRow(resultItem);
        }
        // Must follow the loop, as the state is computed from the children already appended. The
        // entry's own visible flag is not consulted for these rules: with one of four results
        // shown, the box is partially checked. A rule with no listed result still gets an item,
        // unchecked.
        ruleItem->setCheckState(treeDerivedCheckState(ruleItem));
        m_model->appendRow(ruleItem);
    }
    // Created at the first point rule found, so a table without point rules shows no group, and an
    // existing group has at least one child.
    QStandardItem* pointGroup = nullptr;
    for (auto it = rules.cbegin(); it != rules.cend(); ++it) {
        const ResultEntry& entry = it.value();
        if (entry.ruleType != kTreePointRuleType)
            continue;
        if (!pointGroup) {
            pointGroup = new QStandardItem(tr("SomeRulesBhYEMrrbCy"));
            pointGroup->setData(int(PointGroupItem), ItemKindRole);
            pointGroup->setCheckable(true);
        }
        auto* pointItem = new QStandardItem(entry.name);
        pointItem->setData(uint(it.key()), RuleIdRole);
        // Click handling finds a point rule by its id alone; the result kind is read back only for
        // the children of a rule item.
        pointItem->setData(3, ResultKindRole);
        pointItem->setCheckable(true);
        pointItem->setCheckState(treeCheckStateOf(entry.visible));
        pointGroup->appendRow(pointItem);
    }
    if (pointGroup) {
        pointGroup->setCheckState(treeDerivedCheckState(pointGroup));
        m_model->appendRow(pointGroup);
    }
    // Built the same way as the point group, but from the separate difference entries. Their ids
    // are looked up in that container only, so they may coincide with rule ids.
    QStandardItem* differenceGroup = nullptr;
    const ResultEntries differences = m_cell->differenceEntries();
    for (auto it = differences.cbegin(); it != differences.cend(); ++it) {
        const ResultEntry& entry = it.value();
        if (entry.kind != kTreeDifferenceRuleKind)
            continue;
        if (!differenceGroup) {
            differenceGroup = new QStandardItem(tr("TemperatureDifference"));
            differenceGroup->setData(int(DifferenceGroupItem), ItemKindRole);
            differenceGroup->setCheckable(true);
        }
        // A name "D1" with the description "A-B" is shown as "D1(A-B)".
        auto* differenceItem = new QStandardItem(entry.name + QStringLiteral("(") + entry.description + QStringLiteral(")"));
        differenceItem->setData(uint(it.key()), RuleIdRole);
        differenceItem->setData(3, ResultKindRole);
        differenceItem->setCheckable(true);
        differenceItem->setCheckState(treeCheckStateOf(entry.visible));
        differenceGroup->appendRow(differenceItem);
    }
    if (differenceGroup) {
        differenceGroup->setCheckState(treeDerivedCheckState(differenceGroup));
        m_model->appendRow(differenceGroup);
    }
}

void TempResultWidget::onTempResModelChanged(QModelIndex index)
{
    if (!index.isValid() || !m_cell)
        return;
    QStandardItem* item = m_model->itemFromIndex(index);
    if (!item)
        return;
    // These are working copies. Changes made below reach the table only through the setters at the
    // end.
    ResultEntries rules = m_cell->ruleEntries();
    ResultEntries differences = m_cell->differenceEntries();
    bool rulesChanged = false;
    bool differencesChanged = false;
    // The flag records that an entry was found, not that its value differs, so a click that leaves
    // the state as it was still goes through the setter. An id the table no longer has changes
    // nothing and leaves the flag alone.
    auto setEntryVisible = [](ResultEntries& entries, const QStandardItem* child, bool& changed) {
        auto entry = entries.find(child->data(RuleIdRole).toUInt());
        if (entry == entries.end())
            return;
        entry->visible = treeShownState(child);
        changed = true;
    };
    // Children carry no item kind of their own, so the parent's kind decides which container the
    // child's id belongs to.
    if (QStandardItem* parent = item->parent()) {
        switch (parent->data(ItemKindRole).toInt()) {
        case DifferenceGroupItem: setEntryVisible(differences, item, differencesChanged); break;
        case PointGroupItem: setEntryVisible(rules, item, rulesChanged); break;
        case RuleItem: {
            // A result is addressed in two steps, the rule by the parent's id and then the field
            // by the child's kind. If either is gone from the table, nothing is written.
            auto entry = rules.find(parent->data(RuleIdRole).toUInt());
            if (entry == rules.end())
                break;
            auto field = entry->fields.find(item->data(ResultKindRole).toInt());
            if (field == entry->fields.end())
                break;
            field->visible = treeShownState(item);
            rulesChanged = true;
            break;
        }
        default: break;
        }
    } else {
        switch (item->data(ItemKindRole).toInt()) {
        // A group has no entry of its own; what is written is the state of each child's own box.
        case DifferenceGroupItem:
            for (int row = 0; row < item->rowCount(); ++row)
                setEntryVisible(differences, item->child(row), differencesChanged);
            break;
        case PointGroupItem:
            for (int row = 0; row < item->rowCount(); ++row)
                setEntryVisible(rules, item->child(row), rulesChanged);
            break;
        case RuleItem: {
            auto entry = rules.find(item->data(RuleIdRole).toUInt());
            if (entry == rules.end())
                break;
            // Every result follows the rule's box, the temperature difference too.
            for (auto field = entry->fields.begin(); field != entry->fields.end(); ++field)
                field->visible = treeShownState(item);
            rulesChanged = true;
            break;
        }
        default: break;
        }
    }
    // Each setter refreshes the table's rows; without a change the rows are refreshed still.
    if (rulesChanged)
        m_cell->setRuleEntries(rules);
    if (differencesChanged)
        m_cell->setDifferenceEntries(differences);
    if (!rulesChanged && !differencesChanged)
        m_cell->refreshResults();
}

} // namespace Tarvik
