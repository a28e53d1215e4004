/*
 * Shows the measured temperatures of a linked picture as rows of label and value. Rule results are
 * copied from the picture into two maps of entries, one for rules and one for differences between
 * rules, and refreshResults makes the rows from these maps alone. The visible flags in the entries
 * decide which rows appear, and they outlast a rebuild as long as the picture's material stays the
 * same. The page's first judgment table is observed for its boundaries, which colour the
 * differences. Changes of picture, unit, boundaries or flags end in refreshResults, which counts
 * the rows before it writes them.
 */
#include "app/ui/ExportReport/reportCell/tempresulttableitem.h"

#include "app/control/material/rule.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "app/ui/ExportReport/reportCell/tablecellgrid.h"
#include "app/ui/ExportReport/reportCell/tempdifftableitem.h"
#include "app/ui/ExportReport/configUI/panels/tempresconfigui.h"
#include "app/ui/ExportReport/template/reporttemplatepackage.h"
#include "core/settings/basesetting.h"
#include "core/units/units.h"

#include <QCoreApplication>
#include <QRectF>
#include <QVector>

#include <cmath>
#include <map>

namespace Tarvik {

namespace {

// The picture results a rule entry holds, in the order they are taken, with the index of the
// rule's own display flag of each.
struct RuleResultKey
{
    int key;
    int optionIndex;
};
// The index belongs to the rule's byOptions and does not follow the order here: the centre is
// taken before the average but has flag 3, the average flag 2.
constexpr RuleResultKey kRuleResultKeys[] = {
    {TempResTableItem::MaximumKey, 0}, {TempResTableItem::MinimumKey, 1}, {TempResTableItem::CentreKey, 3},
    {TempResTableItem::AverageKey, 2}, {TempResTableItem::DifferenceKey, 4},
};

QString tempResText(const char* key)
{
    return QCoreApplication::translate("Tarvik::TempResTableItem", key);
}

ResultField filledField(int key, float value, int comparison, bool visible)
{
    ResultField field;
    field.key = key;
    // Marks a field whose value came from a rule. A field that readLinkProperty makes from a
    // stored list gets only its key and its visible flag.
    field.filled = true;
    field.visible = visible;
    field.value = value;
    field.comparison = comparison;
    return field;
}

ResultField resultFieldOf(int key, const RuleResult& result, bool visible)
{
    // The difference takes the default branch. Of its two values refreshResults uses the
    // comparison state for a rule entry and works out the number from maximum and minimum.
    switch (key) {
    case TempResTableItem::MaximumKey: return filledField(key, result.fMaxTemp, result.iMaxState, visible);
    case TempResTableItem::MinimumKey: return filledField(key, result.fMinTemp, result.iMinState, visible);
    case TempResTableItem::AverageKey: return filledField(key, result.fAvgTemp, result.iAvgState, visible);
    case TempResTableItem::CentreKey: return filledField(key, result.fCenterTemp, result.iCenterState, visible);
    default: return filledField(key, result.fExtraValue, result.iExtraState, visible);
    }
}

bool isResultKey(int key)
{
    // Relies on the result keys forming one unbroken range with the maximum lowest and the
    // difference highest. A new key outside it would be dropped when a stored list is read.
    return key >= TempResTableItem::MaximumKey && key <= TempResTableItem::DifferenceKey;
}

// The first items of a comma-separated list, empty items included.
QVector<QStringRef> firstItems(const QString& text, int count)
{
    // The items point into the text and copy nothing, so the caller's string has to outlive them.
    QVector<QStringRef> items;
    int from = 0;
    // The comparison includes the end of the text, so a closing comma yields one more, empty item:
    // "1-2,3-4," gives "1-2", "3-4" and an empty one. Stopping at count keeps an overlong list
    // from being split to its end.
    while (items.size() < count && from <= text.size()) {
        int comma = text.indexOf(QLatin1Char(','), from);
        if (comma < 0)
            comma = text.size();
        items << text.midRef(from, comma - from);
        from = comma + 1;
    }
    return items;
}

} // namespace

// One row of two columns, the label on the left and the value on the right, as writeRow fills
// them.
TempResTableItem::TempResTableItem(int widthUnits) : TableUnitItem(widthUnits, 1, 2, 1)
{
    initTable();
}

TempResTableItem::~TempResTableItem()
{
    // The observed table holds a pointer to this cell, so the registration has to end before the
    // cell does.
    leaveObservedTable();
}

void TempResTableItem::initTable()
{
    setConfigUI(new TempResConfigUI(this));
    setMinimumUnitSize(6, 6);
    setMaximumUnitSize(kLineUnits, 255);
    setTitleText(tempResText("TemperatureMeasuremelqprMMLr"));
}

int TempResTableItem::type() const
{
    return Type;
}

bool TempResTableItem::isTypeOf(int type) const
{
    return type == TempResTableItemTypeId || TableUnitItem::isTypeOf(type);
}

int TempResTableItem::cellKind() const
{
    return TempResTableCellKind;
}

std::string TempResTableItem::typeName() const
{
    return "tempResultCell";
}

QString TempResTableItem::resultLabel(int key)
{
    switch (key) {
    case MaximumKey: return tempResText("TheHighTemperatureUJTTMQCHkZ");
    case MinimumKey: return tempResText("TheLowTemperatureneVDMxkXB");
    case AverageKey: return tempResText("TheAverageTemperatureLrWRIyq");
    case CentreKey: return tempResText("TheCenterTemperaturexoAZtzJd");
    case DifferenceKey: return tempResText("TemperatureDifference");
    default: return QString();
    }
}

RadiometricCellItem* TempResTableItem::linkedPicture() const
{
    RadiometricCellItem* cell = linkedCell();
    // A linked cell of another kind counts as no picture, so callers have one null test for both
    // cases.
    return cell && cell->isTypeOf(RadiometricCellTypeId) ? cell : nullptr;
}

// ---- the maps ----

void TempResTableItem::setLinkedCell(RadiometricCellItem* cell)
{
    TableUnitItem::setLinkedCell(cell);
    // Rule ids are only unique within a picture, so flags kept from the last one could hide
    // results of the new one. Emptying here also resets the flags when the same picture is linked
    // again.
    m_ruleEntries.clear();
    m_differenceEntries.clear();
    rebuildFromPicture();
}

void TempResTableItem::clearEntries()
{
    // The picture key stays, so an update from the same material later is not taken for a change
    // of picture.
    m_ruleEntries.clear();
    m_differenceEntries.clear();
    refreshResults();
}

void TempResTableItem::rebuildFromPicture()
{
    RadiometricCellItem* picture = linkedPicture();
    if (!picture) {
        // An unlinked table shows its title and one empty row.
        clearEntries();
        return;
    }
    const QString key = picture->materialPath();
    // Entries belong to one material. With the same path they stay and lend their visible flags to
    // the new results; with another path they go, including those just read from a stored list.
    if (key != m_pictureKey) {
        m_ruleEntries.clear();
        m_differenceEntries.clear();
        m_pictureKey = key;
    }

    // Gathers the rule infos for the difference descriptions further down, which is why the rules
    // are walked before the differences.
    RuleInfos infos;
    std::map<uint32_t, Rule*> rules;
    if (picture->collectRuleResults(rules)) {
        for (const auto& [id, rule] : rules) {
            if (!rule)
                continue;
            const RuleInfo info = rule->getRuleInfo();
            const RuleResult result = rule->getRuleResult();
            infos[id] = info;
            // Points at the entry that the insert below replaces, so its flags are read before
            // that.
            const auto old = m_ruleEntries.constFind(id);
            const bool known = old != m_ruleEntries.constEnd();
            ResultEntry entry;
            entry.name = QString::fromStdString(info.strName);
            entry.id = rule->getId();
            entry.ruleType = int(rule->getType());
            // Only a point is shown or hidden as a whole and keeps its old flag. Other rules
            // decide by field, and their entry flag stays true.
            entry.visible = entry.ruleType == RuleType_Point && known ? old->visible : true;
            for (const RuleResultKey& field : kRuleResultKeys) {
                // Only the global rule gets a centre temperature; for the others the field is left
                // out, so it can never become a row.
                if (field.key == CentreKey && entry.ruleType != RuleType_Global)
                    continue;
                // A rule met for the first time follows its own display options; after that the
                // flag in the entry wins. A rule whose option 2 is off starts with its average
                // hidden, and once that is switched on here it stays on through rebuilds.
                const bool visible = known ? old->fields.value(field.key).visible : info.byOptions[field.optionIndex] != 0;
                entry.fields.insert(field.key, resultFieldOf(field.key, result, visible));
            }
            m_ruleEntries.insert(id, entry);
        }
    }

    std::map<uint32_t, ArithmeticRule*> differences;
    if (picture->collectArithmeticRules(differences)) {
        for (const auto& [id, rule] : differences) {
            if (!rule)
                continue;
            const ArithmeticRuleInfo info = rule->getInfo();
            const ArithmeticRuleResult result = rule->getResult();
            // An entry already there keeps its visible flag, as only name, kind, description and
            // value are renewed. A new one starts visible.
            auto existing = m_differenceEntries.find(id);
            if (existing == m_differenceEntries.end()) {
                ResultEntry entry;
                entry.id = rule->getId();
                entry.visible = true;
                existing = m_differenceEntries.insert(id, entry);
            }
            // An entry made from a list of shown results takes the rule's name and kind too.
            existing->name = QString::fromStdString(info.strName);
            existing->kind = rule->getKind();
            existing->description = ruleTemperatureText(info, infos);
            existing->fields.insert(DifferenceKey, filledField(DifferenceKey, result.difference(), result.iValue2, true));
        }
    }
    refreshResults();
}

// ---- the rows ----

QColor TempResTableItem::levelColor(float value) const
{
    // Without a whole list there are no levels, and the value looks like ordinary text. With
    // boundaries 5, 10 and 20, a value of 4.9 is level 0, exactly 5 is level 1, 12 is level 2 and
    // 20 is level 3.
    if (m_rangeCopy.size() != TempDiffTableItem::kRangeCount)
        return tableTextColor();
    // Each level runs from its boundary on; from boundary 3 up it is immediate repair.
    if (value < m_rangeCopy[1])
        return judgmentLevelColor(0);
    if (value < m_rangeCopy[2])
        return judgmentLevelColor(1);
    if (value < m_rangeCopy[3])
        return judgmentLevelColor(2);
    return judgmentLevelColor(3);
}

void TempResTableItem::writeRow(int row, const QString& label, const QString& value, const QColor& color)
{
    // Only the value cell takes the colour; the label keeps its own. setCellData works only inside
    // the table, so the row must exist before this is called.
    setCellData(row, 1, color, TableCellGrid::TextColorRole);
    setCellData(row, 0, label, TableCellGrid::TextRole);
    setCellData(row, 1, value, TableCellGrid::TextRole);
}

void TempResTableItem::refreshResults()
{
    // This count has to apply the same visibility tests as the writing loops below, or rows would
    // be left over or missing. An area with three visible fields, a visible point and a hidden
    // difference make 3 + 1 + 0 = 4 rows.
    int rows = 0;
    for (const ResultEntry& entry : m_ruleEntries) {
        if (entry.ruleType == RuleType_Point) {
            rows += entry.visible ? 1 : 0;
            continue;
        }
        for (const ResultField& field : entry.fields)
            rows += field.visible ? 1 : 0;
    }
    for (const ResultEntry& entry : m_differenceEntries)
        rows += entry.visible ? 1 : 0;
    // A table without picture keeps one empty row under its title, however it got there
    // (a new table, a record or an attachment), so that it reads back as it was written.
    const bool emptyUnlinked = rows == 0 && !linkedPicture();
    // A linked picture with nothing visible gets no rows at all, and only the title remains.
    fitRowsTo(emptyUnlinked ? 1 : rows);
    if (emptyUnlinked)
        writeRow(0, QString(), QString(), tableTextColor());

    const int unit = int(InternationalSetting().tempUnit());
    const QString symbol = temperatureUnitSymbol(unit);
    const QColor textColor = tableTextColor();
    // Rule results are held in Celsius and converted only for display, so a change of unit needs
    // no new values for them.
    auto valueText = [&](const ResultField& field) { return temperatureValueText(field.value, field.comparison, unit) + symbol; };

    int row = 0;
    for (const ResultEntry& entry : m_ruleEntries) {
        if (entry.ruleType == RuleType_Point) {
            // A point has a single temperature, so its average stands under the bare rule name
            // without a result label.
            if (entry.visible)
                writeRow(row++, entry.name, valueText(entry.fields.value(AverageKey)), textColor);
            continue;
        }
        for (const ResultField& field : entry.fields) {
            if (!field.visible)
                continue;
            QString value;
            if (field.key == DifferenceKey) {
                // The rule's own maximum less its minimum, each as shown in the display unit.
                value = QString::fromStdString(compareSymbol(field.comparison));
                // Without a measurement only the comparison symbol and the unit are shown, as
                // there is no number to subtract.
                if (field.comparison != RuleValue_NotMeasured) {
                    // Both ends are converted before the subtraction because Fahrenheit has an
                    // offset. 30 and 20 degrees Celsius become 86 and 68, a difference of 18;
                    // converting the difference of 10 as if it were a temperature would give 50.
                    const float maximum = float(
                        convertTemperature(entry.fields.value(MaximumKey).value, InternationalSetting::Celsius, unit));
                    const float minimum = float(
                        convertTemperature(entry.fields.value(MinimumKey).value, InternationalSetting::Celsius, unit));
                    value += formatNumber(roundedDifference(maximum, minimum), 1);
                }
                value += symbol;
            } else {
                value = valueText(field);
            }
            writeRow(row++, entry.name + QStringLiteral(": ") + resultLabel(field.key), value, textColor);
        }
    }

    for (const ResultEntry& entry : m_differenceEntries) {
        if (!entry.visible)
            continue;
        // A visible entry of another kind was counted above, so it still takes a row, left empty,
        // and the rows after it keep their places.
        if (entry.kind != ArithmeticKind_Difference) {
            writeRow(row++, QString(), QString(), textColor);
            continue;
        }
        if (m_rangeCopy.isEmpty()) {
            // Taken from the page's table without observing it.
            auto* page = qobject_cast<ContentPageItemObj*>(pageItem());
            TempDiffTableItem* table = page ? page->firstTempDiffTable() : nullptr;
            // A table in the middle of its destruction may still be found on the page, so its
            // boundaries are not taken. With no other source the copy stays empty and levelColor
            // falls back to the text colour.
            if (table && table != m_endingTable)
                m_rangeCopy = table->rangeList();
        }
        // Celsius is passed below as the unit to show, which means no conversion: a difference of
        // 18 already in Fahrenheit stays 18 and only gets the unit's symbol, instead of turning
        // into 64.4.
        const ResultField field = entry.fields.value(DifferenceKey);
        // The material computed the difference in the display unit already.
        const QString value =
            temperatureValueText(field.value, field.comparison, InternationalSetting::Celsius) + symbol;
        writeRow(row++, entry.name + QStringLiteral("(") + entry.description + QStringLiteral(")"), value,
                 levelColor(field.value));
    }
}

void TempResTableItem::tempUnitChanged(int previous, int current)
{
    (void)previous;
    (void)current;
    RadiometricCellItem* picture = linkedPicture();
    if (!picture) {
        refreshResults();
        return;
    }
    // The rules are asked only when the picture is cached; until then the rows stay as they are.
    if (!picture->isPictureCached())
        return;
    std::map<uint32_t, ArithmeticRule*> differences;
    if (picture->collectArithmeticRules(differences)) {
        for (const auto& [id, rule] : differences) {
            if (!rule)
                continue;
            const ArithmeticRuleResult result = rule->getResult();
            auto existing = m_differenceEntries.find(id);
            if (existing != m_differenceEntries.end()) {
                // Only the differences have to be fetched again, as they are stored in the display
                // unit. Name, comparison and visible flag of a known entry stay.
                existing->fields[DifferenceKey].value = result.difference();
                continue;
            }
            ResultEntry entry;
            entry.name = QString::fromStdString(rule->getInfo().strName);
            entry.id = rule->getId();
            entry.kind = rule->getKind();
            entry.visible = true;
            entry.fields.insert(DifferenceKey, filledField(DifferenceKey, result.difference(), result.iValue2, true));
            m_differenceEntries.insert(id, entry);
        }
    }
    refreshResults();
}

// ---- the difference table ----

void TempResTableItem::leaveObservedTable()
{
    // May be called with no table observed, as the destructor does for a cell that was never
    // attached.
    if (m_observedTable)
        m_observedTable->ISubject<TempDiffTableItem>::detach(this);
    m_observedTable = nullptr;
}

void TempResTableItem::attachTempDiffTable()
{
    auto* page = qobject_cast<ContentPageItemObj*>(pageItem());
    TempDiffTableItem* table = page ? page->firstTempDiffTable() : nullptr;
    // On a page without such a table the cell keeps its state, and the rows are not remade.
    if (!table)
        return;
    // Registered once, with one table: a table observed before, or this one again, lets go
    // of the cell first.
    leaveObservedTable();
    table->ISubject<TempDiffTableItem>::detach(this);
    // The present boundaries are copied here, since update only brings later changes.
    m_rangeCopy = table->rangeList();
    m_observedTable = table;
    table->ISubject<TempDiffTableItem>::attach(this);
    refreshResults();
}

void TempResTableItem::update(TempDiffTableItem* subject)
{
    (void)subject;
    // An emptied copy is also what lets refreshResults look for the page's first table when none
    // is observed.
    m_rangeCopy.clear();
    if (m_observedTable)
        m_rangeCopy = m_observedTable->rangeList();
    refreshResults();
}

void TempResTableItem::subjectDestroyed(TempDiffTableItem* subject)
{
    // The pointer is only forgotten, with no detach, because the table has already removed this
    // cell from its observers before the call.
    if (subject == m_observedTable)
        m_observedTable = nullptr;
    m_rangeCopy.clear();
    // Set only for the refresh, in which the table might otherwise be found on the page and asked
    // for its list again. It is cleared straight after because the table is about to be gone.
    m_endingTable = subject;
    refreshResults();
    m_endingTable = nullptr;
}

void TempResTableItem::subjectRemoved(TempDiffTableItem* subject)
{
    (void)subject;
    m_rangeCopy.clear();
    refreshResults();
}

// ---- the picture cell ----

void TempResTableItem::update(RadiometricCellItem* subject)
{
    (void)subject;
    // Comes whenever the picture announces a change, such as a finished analysis. The visible
    // flags survive as long as the material path is the same.
    rebuildFromPicture();
}

void TempResTableItem::subjectDestroyed(RadiometricCellItem* subject)
{
    // The base handles the end of the picture first, because clearEntries leads to refreshResults,
    // which asks for the linked picture again.
    TableUnitItem::subjectDestroyed(subject);
    clearEntries();
}

void TempResTableItem::subjectRemoved(RadiometricCellItem* subject)
{
    (void)subject;
    clearEntries();
}

// ---- accessors ----

ResultEntries TempResTableItem::ruleEntries() const
{
    return m_ruleEntries;
}

ResultEntries TempResTableItem::differenceEntries() const
{
    return m_differenceEntries;
}

void TempResTableItem::setRuleEntries(const ResultEntries& entries)
{
    // The getters hand out copies, so a change made to one has no effect until the whole map is
    // given back here and the rows are remade.
    m_ruleEntries = entries;
    refreshResults();
}

void TempResTableItem::setDifferenceEntries(const ResultEntries& entries)
{
    m_differenceEntries = entries;
    refreshResults();
}

void TempResTableItem::setTextColor(const QColor& color)
{
    setTableTextColor(color);
    // The table colour reaches the cells through the grid, so the rows are written again to give
    // the differences their level colours back.
    refreshResults();
}

TempDiffTableItem* TempResTableItem::observedTable() const
{
    return m_observedTable;
}

QList<double> TempResTableItem::rangeCopy() const
{
    return m_rangeCopy;
}

QString TempResTableItem::pictureKey() const
{
    return m_pictureKey;
}

// ---- XML ----

bool TempResTableItem::writeXml(xmlNodePtr parent, ReportTemplatePackage* package)
{
    return writeCellElement(this, parent, package);
}

xmlNodePtr TempResTableItem::propertyXml(ReportTemplatePackage* package)
{
    // The link data goes only into a package without a path, and readXml makes the same test
    // before it looks for the data.
    xmlNodePtr property = TableUnitItem::propertyXml(package);
    if (property && package && !package->hasPath())
        appendXmlChild(property, linkPropertyXml());
    return property;
}

xmlNodePtr TempResTableItem::linkPropertyXml() const
{
    xmlNodePtr link = xmlNewNode(nullptr, BAD_CAST "linkProperty");
    if (!link)
        return nullptr;
    // Each visible result becomes rule id, hyphen, result key and comma. A rule 7 with two visible
    // results gives two items that both start with "7-".
    QString shown;
    for (auto entry = m_ruleEntries.constBegin(); entry != m_ruleEntries.constEnd(); ++entry) {
        // A point shows its average or nothing: its own flag goes as that of its average.
        if (entry->ruleType == RuleType_Point) {
            if (entry->visible)
                shown += QStringLiteral("%1-%2,").arg(entry.key()).arg(int(AverageKey));
            continue;
        }
        for (const ResultField& field : entry->fields) {
            if (field.visible)
                shown += QStringLiteral("%1-%2,").arg(entry.key()).arg(field.key);
        }
    }
    // A difference has one result, so its id alone is enough: visible entries 4 and 9 give "4,9,".
    QString differences;
    for (auto entry = m_differenceEntries.constBegin(); entry != m_differenceEntries.constEnd(); ++entry) {
        if (entry->visible)
            differences += QStringLiteral("%1,").arg(entry.key());
    }
    appendXmlChild(link, newXmlTextElement("linkRadPicPath", m_pictureKey));
    appendXmlChild(link, newXmlTextElement("linkNorRuleVisible", shown));
    appendXmlChild(link, newXmlTextElement("linkAriRuleVisible", differences));
    return link;
}

bool TempResTableItem::readXml(xmlNodePtr cell, ReportTemplatePackage* package)
{
    if (!cell || !package)
        return false;
    xmlNodePtr property = findXmlChildElement(cell, "property");
    if (property)
        readPropertyXml(property, package);
    // The link is read before the link property, since setLinkedCell empties the entries and would
    // drop the flags just read.
    if (xmlNodePtr link = findXmlChildElement(cell, "linkCell"))
        readLinkCellXml(link);
    if (!package->hasPath())
        readLinkProperty(property);
    // Fills in values for entries that the stored list could only name. It keeps the flags if the
    // picture has the stored path and discards them if the path differs.
    rebuildFromPicture();
    attachTempDiffTable();
    return true;
}

void TempResTableItem::readLinkProperty(xmlNodePtr property)
{
    xmlNodePtr link = findXmlChildElement(property, "linkProperty");
    if (!link)
        return;
    // The stored lists name only what is shown, so everything is hidden first and then switched on
    // item by item.
    for (ResultEntry& entry : m_ruleEntries) {
        for (ResultField& field : entry.fields)
            field.visible = false;
    }
    for (ResultEntry& entry : m_differenceEntries)
        entry.visible = false;
    // Stored before the rebuild so that the comparison there recognises the picture these flags
    // were saved for.
    if (xmlNodePtr path = findXmlChildElement(link, "linkRadPicPath"))
        m_pictureKey = QString::fromStdString(xmlNodeText(path));
    if (xmlNodePtr shown = findXmlChildElement(link, "linkNorRuleVisible")) {
        const QString text = QString::fromStdString(xmlNodeText(shown));
        for (const QStringRef& item : firstItems(text, kMaxLinkItems)) {
            const QVector<QStringRef> pieces = item.split(QLatin1Char('-'));
            // An item must be exactly id and key. The empty item after the closing comma splits
            // into one piece and is dropped here.
            if (pieces.size() != 2)
                continue;
            const uint id = pieces[0].toUInt();
            const int key = pieces[1].toInt();
            // Only the results a rule has; any other key would add a row of nothing.
            if (!isResultKey(key))
                continue;
            // Makes the entry if the picture has not delivered this rule yet. It then holds flags
            // without values until rebuildFromPicture finds the id.
            ResultEntry& entry = m_ruleEntries[id];
            entry.id = int(id);
            ResultField& field = entry.fields[key];
            field.key = key;
            field.visible = true;
        }
    }
    // Turns the writer's rule round: a point was stored under its average, so the flag of that
    // field becomes the flag of the whole entry. It has to run after the loop above has set the
    // fields.
    for (ResultEntry& entry : m_ruleEntries) {
        if (entry.ruleType == RuleType_Point)
            entry.visible = entry.fields.value(AverageKey).visible;
    }
    if (xmlNodePtr shown = findXmlChildElement(link, "linkAriRuleVisible")) {
        const QString text = QString::fromStdString(xmlNodeText(shown));
        for (const QStringRef& item : firstItems(text, kMaxLinkItems)) {
            // An empty item would convert to 0 and show or create a difference with that id, so
            // the one after the closing comma is skipped.
            if (item.isEmpty())
                continue;
            const uint id = item.toUInt();
            auto entry = m_differenceEntries.find(id);
            if (entry == m_differenceEntries.end()) {
                // Only the id is known here; name, kind and value come from the rule in
                // rebuildFromPicture.
                ResultEntry made;
                made.id = int(id);
                entry = m_differenceEntries.insert(id, made);
            }
            entry->visible = true;
        }
    }
}

// ---- the record ----

QDataStream& TempResTableItem::serialize(QDataStream& stream)
{
    // The link is stored as a place on the page, so without a page nothing is written at all.
    if (!pageItem()) {
        qWarning("pageObj is nullptr");
        return stream;
    }
    RadiometricCellItem* linked = linkedCell();
    // Field order and widths have to match deserialize. The visible flags are not part of the
    // record, so a table read from one starts with the rules' own display options.
    stream << qint32(hAlignment()) << qint32(rowCount()) << qint32(columnCount());
    stream << maximumUnitSize() << minimumUnitSize() << rectInParent();
    stream << qint32(linked ? cellLineNum(linked) : -1) << qint32(linked ? cellOrdinalNum(linked) : -1);
    return stream;
}

QDataStream& TempResTableItem::deserialize(QDataStream& stream)
{
    if (!pageItem()) {
        qWarning("pageObj is nullptr");
        return stream;
    }
    qint32 alignment = 0;
    qint32 rows = 0;
    qint32 columns = 0;
    QSize maximum;
    QSize minimum;
    QRectF rect;
    qint32 linkLine = -1;
    qint32 linkIndex = -1;
    stream >> alignment >> rows >> columns >> maximum >> minimum >> rect >> linkLine >> linkIndex;
    // A record that ends early changes none of the settings, but the cell is still attached so
    // that its differences can be coloured.
    if (stream.status() != QDataStream::Ok) {
        attachTempDiffTable();
        return stream;
    }
    if (linkLine != -1 && linkIndex != -1) {
        // A link to no picture cell leaves the table as new, unattached.
        RadiometricCellItem* picture = recordLinkTarget(this, linkLine, linkIndex);
        if (!picture)
            return stream;
        // Linked before the row count is set, because linking remakes the rows and would override
        // the count.
        setLinkedCell(picture);
    }
    setHAlignment(alignment);
    // The recorded count lasts only if the page has no judgment table; otherwise
    // attachTempDiffTable refreshes the results and fits the rows to the visible entries.
    fitRowsTo(rows);
    setMaximumUnitSize(maximum.width(), maximum.height());
    // A rectangle with an infinite or undefined number is left out, and the cell keeps the one it
    // has.
    if (std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width()) &&
        std::isfinite(rect.height()))
        setRectInParent(rect, true);
    attachTempDiffTable();
    return stream;
}

} // namespace Tarvik
