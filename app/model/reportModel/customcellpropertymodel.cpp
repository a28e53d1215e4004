/*
 * Keeps two item trees, one of document properties and one of picture properties, each behind a
 * filter that hides the leaves. A property is a row with two children, the name at row 0 and the
 * value at row 1, and lookups go by the identifier stored under PropertyDataRole. The constructor
 * loads the document properties before it builds the trees. After that, modifyDocumentProperty
 * writes edits to both tree and database, while setPictureFacts fills the fixed picture rows and
 * builds the rule and difference rows anew for each picture.
 */
#include "app/model/reportModel/customcellpropertymodel.h"

#include "app/control/library/database/filemgmtdatabase.h"

#include <QStandardItem>
#include <QStandardItemModel>

namespace Tarvik {

namespace {

// The first column is the key kept in the database, which also serves as the guid of a system row.
// The second is the source text that the constructor translates in the QObject context.
const char* const kSystemDocumentPropertyKeys[][2] = {
    {"System-Property1", QT_TRANSLATE_NOOP("QObject", "CustomersName")},
    {"System-Property2", QT_TRANSLATE_NOOP("QObject", "The addressName")},
    {"System-Property3", QT_TRANSLATE_NOOP("QObject", "TheDateOf")},
    {"System-Property4", QT_TRANSLATE_NOOP("QObject", "scrutineerName")},
    {"System-Property5", QT_TRANSLATE_NOOP("QObject", "Email")},
    {"System-Property6", QT_TRANSLATE_NOOP("QObject", "URLName")},
    {"System-Property7", QT_TRANSLATE_NOOP("QObject", "phoneName")},
    {"System-Property8", QT_TRANSLATE_NOOP("QObject", "mobilePhoneName")},
};

struct PropertyTreeFixedRow
{
    const char* name;
    int nameId;
};

struct PropertyTreeFixedGroup
{
    const char* name;
    std::vector<PropertyTreeFixedRow> properties;
};

// Group rows 0..4; each property's value identifier is its name identifier + 1.
const std::vector<PropertyTreeFixedGroup>& propertyTreeFixedGroups()
{
    // Built once, on the first call, with untranslated texts; buildPictureModel translates them.
    // The identifiers must agree with the value lists in setPictureFacts: name 1 goes with value
    // 2, name 50 with value 51.
    static const std::vector<PropertyTreeFixedGroup> groups = {
        {QT_TRANSLATE_NOOP("Tarvik::CustomCellPropertyModel", "TemperatureMeasuremedPYAyjtL"),
         {{QT_TRANSLATE_NOOP("Tarvik::CustomCellPropertyModel", "Emissivity"), 1},
          {QT_TRANSLATE_NOOP("Tarvik::CustomCellPropertyModel", "Distance"), 3},
          {QT_TRANSLATE_NOOP("Tarvik::CustomCellPropertyModel", "ReflectingTheTemperature"), 5},
          {QT_TRANSLATE_NOOP("Tarvik::CustomCellPropertyModel", "TheEnvironmentTemperature"), 7},
          {QT_TRANSLATE_NOOP("Tarvik::CustomCellPropertyModel", "Humidity"), 9}}},
        {QT_TRANSLATE_NOOP("Tarvik::CustomCellPropertyModel", "ExternalOpticalParaName"),
         {{QT_TRANSLATE_NOOP("Tarvik::CustomCellPropertyModel", "ExternalOpticalTransmittance"), 50},
          {QT_TRANSLATE_NOOP("Tarvik::CustomCellPropertyModel", "ExternalOpticsWindowCorrection"), 52}}},
        {QT_TRANSLATE_NOOP("Tarvik::CustomCellPropertyModel", "geographicPositionName"),
         {{QT_TRANSLATE_NOOP("Tarvik::CustomCellPropertyModel", "GLJTQLFY"), 100},
          {QT_TRANSLATE_NOOP("Tarvik::CustomCellPropertyModel", "Direction"), 102}}},
        {QT_TRANSLATE_NOOP("Tarvik::CustomCellPropertyModel", "ThermalInformationName"),
         {{QT_TRANSLATE_NOOP("Tarvik::CustomCellPropertyModel", "InstrumentModelgIjAkWrhgo"), 150},
          {QT_TRANSLATE_NOOP("Tarvik::CustomCellPropertyModel", "InstrumentSerialNumbhFPKCCjK"), 152},
          {QT_TRANSLATE_NOOP("Tarvik::CustomCellPropertyModel", "MagnificationOfLensName"), 154}}},
        {QT_TRANSLATE_NOOP("Tarvik::CustomCellPropertyModel", "ImageInformationiSyPLtIhMm"),
         {{QT_TRANSLATE_NOOP("Tarvik::CustomCellPropertyModel", "PictureName"), 200},
          {QT_TRANSLATE_NOOP("Tarvik::CustomCellPropertyModel", "Resolution"), 202},
          {QT_TRANSLATE_NOOP("Tarvik::CustomCellPropertyModel", "ImageSize"), 204},
          {QT_TRANSLATE_NOOP("Tarvik::CustomCellPropertyModel", "ShootingTimemNWeGOCiNp"), 206}}},
    };
    return groups;
}

const char* const kPropertyTreeTemperatureGroup = QT_TRANSLATE_NOOP("Tarvik::CustomCellPropertyModel", "TemperatureMeasuremelqprMMLr");
const char* const kPropertyTreeImage = QT_TRANSLATE_NOOP("Tarvik::CustomCellPropertyModel", "Image");
// Maximum, minimum, average and centre of the whole picture (name identifiers 250..256).
const char* const kPropertyTreeTemperatureNames[] = {
    QT_TRANSLATE_NOOP("Tarvik::CustomCellPropertyModel", "TheHighTemperatureUJTTMQCHkZ"),
    QT_TRANSLATE_NOOP("Tarvik::CustomCellPropertyModel", "TheLowTemperatureneVDMxkXB"),
    QT_TRANSLATE_NOOP("Tarvik::CustomCellPropertyModel", "TheAverageTemperatureLrWRIyq"),
    QT_TRANSLATE_NOOP("Tarvik::CustomCellPropertyModel", "TheCenterTemperaturexoAZtzJd"),
};
// The five fixed groups take rows 0 to 4, so the temperature group has to be appended right after
// them.
constexpr int kPropertyTreeTemperatureRow = 5;

const QString kPropertyLabelSeparator = QStringLiteral(" : ");

QString propertyTreeText(const char* key)
{
    // The class's own tr looks in the context Tarvik::CustomCellPropertyModel, the one the texts
    // above are marked with.
    return CustomCellPropertyModel::tr(key);
}

// A property row (text, identifier valueId) with its name item (nameText, valueId - 1) and
// its empty value item (valueId); labelled "<labelName> : ".
QStandardItem* newPropertyTreeRow(const QString& text, const QString& nameText, int valueId, const QString& labelName)
{
    // The row carries the same identifier as its value item; the searches tell them apart because
    // the row has children. The caller owns the returned row until it appends it to a parent.
    auto* row = new QStandardItem(text);
    row->setData(valueId, PropertyDataRole);
    row->setData(labelName + kPropertyLabelSeparator, PropertyLabelRole);
    auto* name = new QStandardItem(nameText);
    name->setData(valueId - 1, PropertyDataRole);
    auto* value = new QStandardItem(QString());
    value->setData(valueId, PropertyDataRole);
    row->appendRow(name);
    row->appendRow(value);
    return row;
}

void setPropertyTreeValue(QStandardItem* valueItem, const QString& value)
{
    valueItem->setText(value);
    // The label is made from the name item's text, which can be longer than the row's own: a rule
    // row may read "Maximum" while its label starts "R1: Maximum". An item without a parent row
    // only gets its text.
    QStandardItem* row = valueItem->parent();
    if (row && row->child(0, 0))
        row->setData(row->child(0, 0)->text() + kPropertyLabelSeparator + value, PropertyLabelRole);
}

// Every value item (a leaf at row 1 under its property row) below the item gets an empty text
// and its row the label "<name item> : ".
void blankPropertyTreeValues(QStandardItem* item)
{
    for (int r = 0; r < item->rowCount(); ++r) {
        QStandardItem* child = item->child(r, 0);
        if (!child)
            continue;
        // A value is known by its place: row 1, no children, beside a first child that is a leaf
        // too. The second property of a group also stands at row 1 but has children, so the walk
        // goes down into it.
        if (r == 1 && !child->hasChildren() && item->child(0, 0) && !item->child(0, 0)->hasChildren())
            setPropertyTreeValue(child, QString());
        else
            blankPropertyTreeValues(child);
    }
}

} // namespace

// ---- filter and search ----

textCellSortFilterProxyModel::textCellSortFilterProxyModel(QObject* parent) : QSortFilterProxyModel(parent) {}

bool textCellSortFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QAbstractItemModel* source = sourceModel();
    if (!source)
        return false;
    // Rows without children are the name and value items. Hiding them leaves the groups and their
    // properties, and makes a property row a leaf in the filtered model.
    const QModelIndex index = source->index(sourceRow, 0, sourceParent);
    return index.isValid() && source->hasChildren(index);
}

QStandardItem* findStandardItemByData(QStandardItem* item, const QVariant& data)
{
    if (!item)
        return nullptr;
    // Only a leaf counts as a match. For identifier 2 the emissivity row matches as well, but it
    // has children, so the depth-first search goes on to the value item below it.
    if (item->data(PropertyDataRole) == data && !item->child(0, 0))
        return item;
    for (int r = 0; r < item->rowCount(); ++r) {
        if (QStandardItem* found = findStandardItemByData(item->child(r, 0), data))
            return found;
    }
    return nullptr;
}

QModelIndex findIndexByData(const QModelIndex& index, const QVariant& data)
{
    if (!index.isValid())
        return QModelIndex();
    // The same search over indexes, so it also works on a filter model, where a property row has
    // lost its children and is itself the match.
    const QAbstractItemModel* model = index.model();
    if (index.data(PropertyDataRole) == data && !model->index(0, 0, index).isValid())
        return index;
    for (int r = 0;; ++r) {
        const QModelIndex child = model->index(r, 0, index);
        if (!child.isValid())
            break;
        const QModelIndex found = findIndexByData(child, data);
        if (found.isValid())
            return found;
    }
    return QModelIndex();
}

// ---- construction ----

CustomCellPropertyModel::CustomCellPropertyModel(QObject* parent)
    : QObject(parent), m_pictureModel(new QStandardItemModel(this)), m_documentModel(new QStandardItemModel(this)),
      m_pictureFilter(new textCellSortFilterProxyModel), m_documentFilter(new textCellSortFilterProxyModel)
{
    // Has to come first, as loadDocumentProperties uses these names to seed an empty table and to
    // replace the stored keys.
    for (const auto& entry : kSystemDocumentPropertyKeys)
        m_systemNames.insert(QString::fromLatin1(entry[0]), QObject::tr(entry[1]));
    loadDocumentProperties();
    buildDocumentModel();
    buildPictureModel();
    // The filters are attached once the trees are complete, so they need not follow each row as it
    // is added.
    m_documentFilter->setSourceModel(m_documentModel);
    m_pictureFilter->setSourceModel(m_pictureModel);
}

CustomCellPropertyModel::~CustomCellPropertyModel()
{
    // The filters were made without a parent, unlike the two source models. They go here, while
    // the models still exist, since QObject deletes its children only after this body has run.
    delete m_pictureFilter;
    delete m_documentFilter;
}

void CustomCellPropertyModel::loadDocumentProperties()
{
    FileMgmtDatabase* database = findFileMgmtDatabase();
    // Without a database the list stays empty, and so does the document tree.
    if (!database)
        return;
    database->getDocumentProperties(m_documentProperties);
    // An empty table is seeded with the system rows, each with its key as guid and an empty value.
    // With the database closed the rows exist in memory only.
    if (m_documentProperties.isEmpty()) {
        const bool open = database->isOpened();
        for (auto it = m_systemNames.cbegin(); it != m_systemNames.cend(); ++it) {
            const DocumentProperty row{it.key(), it.key(), QString()};
            if (open)
                database->addDocumentProperty(row);
            m_documentProperties.append(row);
        }
    }
    // Only the copy in memory gets the translated name: the row stored as System-Property5 shows
    // the translation of "Email". modifyDocumentProperty turns the name back into a key before it
    // writes.
    for (DocumentProperty& property : m_documentProperties) {
        if (m_systemNames.contains(property.key))
            property.key = m_systemNames.value(property.key);
    }
}

void CustomCellPropertyModel::buildDocumentModel()
{
    // Row i of the tree is entry i of the list, which modifyDocumentProperty relies on. The row
    // and its name item carry the guid with "key" appended and the value item the bare guid, so
    // one search can reach either leaf.
    for (const DocumentProperty& property : m_documentProperties) {
        auto* row = new QStandardItem(property.key);
        row->setData(property.guid + QStringLiteral("key"), PropertyDataRole);
        row->setData(property.key + kPropertyLabelSeparator + property.value, PropertyLabelRole);
        auto* name = new QStandardItem(property.key);
        name->setData(property.guid + QStringLiteral("key"), PropertyDataRole);
        auto* value = new QStandardItem(property.value);
        value->setData(property.guid, PropertyDataRole);
        row->appendRow(name);
        row->appendRow(value);
        m_documentModel->appendRow(row);
    }
}

void CustomCellPropertyModel::buildPictureModel()
{
    for (const PropertyTreeFixedGroup& group : propertyTreeFixedGroups()) {
        auto* groupRow = new QStandardItem(propertyTreeText(group.name));
        for (const PropertyTreeFixedRow& property : group.properties) {
            const QString name = propertyTreeText(property.name);
            groupRow->appendRow(newPropertyTreeRow(name, name, property.nameId + 1, name));
        }
        m_pictureModel->appendRow(groupRow);
    }
    // Appended after the fixed groups, which gives it row 5. Its first child, the whole-picture
    // row, is permanent; rule and difference rows come after it.
    auto* temperatures = new QStandardItem(propertyTreeText(kPropertyTreeTemperatureGroup));
    const QString image = propertyTreeText(kPropertyTreeImage);
    auto* imageRow = new QStandardItem(image);
    for (int i = 0; i < 4; ++i) {
        const QString name = propertyTreeText(kPropertyTreeTemperatureNames[i]);
        const QString joined = image + (i == 0 ? kPropertyLabelSeparator : QStringLiteral(": ")) + name;
        // The value identifiers are 251, 253, 255 and 257, with the names one below. The label
        // given here lasts until setPropertyTreeValue makes a new one from the name item.
        imageRow->appendRow(newPropertyTreeRow(name, joined, 251 + 2 * i, image + QStringLiteral(": ") + name));
    }
    temperatures->appendRow(imageRow);
    m_pictureModel->appendRow(temperatures);
}

// ---- document properties ----

const DocumentProperty* CustomCellPropertyModel::findDocumentProperty(const QString& text) const
{
    // The guid may stand anywhere in the text, so the form with "key" appended matches too, and
    // the first match in list order wins. An empty guid is passed over because every text contains
    // the empty string.
    for (const DocumentProperty& property : m_documentProperties) {
        if (!property.guid.isEmpty() && text.contains(property.guid, Qt::CaseSensitive))
            return &property;
    }
    return nullptr;
}

QString CustomCellPropertyModel::getDocumentPropertyText(const QString& text) const
{
    const DocumentProperty* property = findDocumentProperty(text);
    if (!property)
        return QString();
    // A text with "key" in it asks for the name, any other for the value: "System-Property1key"
    // gives the name and "System-Property1" the value.
    return text.contains(QStringLiteral("key"), Qt::CaseSensitive) ? property->key : property->value;
}

QString CustomCellPropertyModel::getDocumentPropertyLine(const QString& text) const
{
    const DocumentProperty* property = findDocumentProperty(text);
    return property ? property->key + kPropertyLabelSeparator + property->value : QString();
}

QVariant CustomCellPropertyModel::getPropertyData(int row, int childRow) const
{
    // Child row 0 gives the identifier of the name, 1 that of the value; a row that does not exist
    // gives an invalid variant.
    QStandardItem* top = m_documentModel->item(row, 0);
    QStandardItem* child = top ? top->child(childRow, 0) : nullptr;
    return child ? child->data(PropertyDataRole) : QVariant();
}

void CustomCellPropertyModel::modifyDocumentProperty(const QList<DocumentProperty>& edited)
{
    FileMgmtDatabase* database = findFileMgmtDatabase();
    if (!database || edited.isEmpty())
        return;
    bool changed = false;
    // Both lists are compared by position, so the edited one must keep the order of the model's;
    // entries beyond the shorter list are ignored.
    const int count = std::min(edited.size(), m_documentProperties.size());
    for (int i = 0; i < count; ++i) {
        const DocumentProperty& row = edited.at(i);
        if (row.value == m_documentProperties.at(i).value)
            continue;
        QStandardItem* top = m_documentModel->item(i, 0);
        // Searched only within row i: an edited entry whose guid belongs to another row is not
        // found and is skipped.
        QStandardItem* valueItem = findStandardItemByData(top, row.guid);
        if (!valueItem)
            continue;
        changed = true;
        m_documentProperties[i] = row;
        valueItem->setText(row.value);
        if (top->child(0, 0))
            top->setData(top->child(0, 0)->text() + kPropertyLabelSeparator + row.value, PropertyLabelRole);
        // A separate copy, because memory and tree keep the translated name while the table gets
        // the system key.
        DocumentProperty stored = row;
        if (m_systemNames.contains(row.guid)) {
            // A system row keeps a system key in the table: the one named by the edited name,
            // else its own (the guid of a system row is its key).
            stored.key = m_systemNames.key(row.key, row.guid);
        }
        if (database->isOpened())
            database->updateDocumentProperty(stored);
    }
    // One signal for the whole batch, sent when list and tree are up to date.
    if (changed)
        emit signalUpdateDocumentProperty();
}

// ---- picture tree ----

void CustomCellPropertyModel::setPictureValue(int group, int valueId, const QString& value)
{
    // A missing group or an unknown identifier finds no item and changes nothing.
    if (QStandardItem* item = findStandardItemByData(m_pictureModel->item(group, 0), valueId))
        setPropertyTreeValue(item, value);
}

void CustomCellPropertyModel::removeAddedPictureRows()
{
    QStandardItem* temperatures = m_pictureModel->item(kPropertyTreeTemperatureRow, 0);
    if (!temperatures)
        return;
    // Runs from the end because each removal shifts the rows behind it, and stops at 1 to keep the
    // whole-picture row.
    for (int r = temperatures->rowCount() - 1; r >= 1; --r)
        temperatures->removeRow(r);
}

void CustomCellPropertyModel::clearPropertyValues()
{
    // The rule and difference rows go first, so only permanent rows are left to blank.
    removeAddedPictureRows();
    for (int g = 0; g < m_pictureModel->rowCount(); ++g)
        blankPropertyTreeValues(m_pictureModel->item(g, 0));
}

void CustomCellPropertyModel::addRuleRows(const PictureRuleFact& rule, int& counter)
{
    const QString ruleName = QString::fromStdString(rule.result.strName);
    auto* ruleRow = new QStandardItem(ruleName);
    const std::pair<float, int32_t> values[] = {{rule.result.fMaxTemp, rule.result.iMaxState},
                                                {rule.result.fMinTemp, rule.result.iMinState},
                                                {rule.result.fAvgTemp, rule.result.iAvgState}};
    for (int i = 0; i < 3; ++i) {
        const QString name = propertyTreeText(kPropertyTreeTemperatureNames[i]);
        // The counter runs on across the rules of a picture: the first gets values 1001, 1003 and
        // 1005, the second 1007, 1009 and 1011, with the names one below.
        const int valueId = 1000 + counter + 1;
        counter += 2;
        QStandardItem* row = newPropertyTreeRow(name, ruleName + QStringLiteral(": ") + name, valueId, QString());
        setPropertyTreeValue(row->child(1, 0), ruleTemperatureValue(values[i].first, values[i].second));
        ruleRow->appendRow(row);
    }
    // Appended with its children in place, because the filter tests a row when it is inserted and
    // would hide one that is still empty.
    m_pictureModel->item(kPropertyTreeTemperatureRow, 0)->appendRow(ruleRow);
}

void CustomCellPropertyModel::addDifferenceRow(const PictureDifferenceFact& difference, const RuleInfos& rules,
                                               int& counter)
{
    const QString title = differenceTitle(difference, rules);
    // Differences have a counter of their own: the first gets name 2000 and value 2001, the second
    // 2002 and 2003.
    const int valueId = 2000 + counter + 1;
    counter += 2;
    QStandardItem* row = newPropertyTreeRow(title, title, valueId, QString());
    const QString value = differenceValue(difference);
    row->child(1, 0)->setText(value);
    row->setData(title + QStringLiteral(": ") + value, PropertyLabelRole);
    m_pictureModel->item(kPropertyTreeTemperatureRow, 0)->appendRow(row);
}

void CustomCellPropertyModel::setMaterialProperties(RadiometricCellItem* cell)
{
    // A null cell leaves the values shown so far.
    if (cell)
        setPictureFacts(picturePropertyFactsOfCell(cell));
}

void CustomCellPropertyModel::setPictureFacts(const PicturePropertyFacts& facts)
{
    if (!facts.hasMaterial) {
        clearPropertyValues();
        return;
    }
    const QString unknown = tr("Unknown");
    const QString unknownQObject = QObject::tr("Unknown");
    // Group rows with their value identifiers, each one above a name identifier in the fixed
    // table. A property added there needs its value listed here, or it is never filled.
    const std::pair<int, std::vector<int>> fixed[] = {
        {0, {2, 4, 6, 8, 10}}, {1, {51, 53}}, {2, {101, 103}}, {3, {151, 153, 155}}, {4, {201, 203, 205, 207}}};
    for (const auto& group : fixed) {
        for (int id : group.second) {
            // The fallback for 155 and 207 is translated in the QObject context, the others in
            // that of this class.
            const QString& fallback = (id == 155 || id == 207) ? unknownQObject : unknown;
            setPictureValue(group.first, id, picturePropertyValue(facts, id, fallback));
        }
    }
    // Rows of the previous picture go before new ones are added, since both counters start again
    // at 0 and the identifiers would otherwise occur twice.
    removeAddedPictureRows();
    int ruleCounter = 0;
    bool hasGlobal = false;
    for (const PictureRuleFact& rule : facts.rules) {
        if (rule.type == RuleType_Global) {
            // The first global rule fills the whole-picture values; further ones are ignored.
            if (hasGlobal)
                continue;
            hasGlobal = true;
            const RuleResult& r = rule.result;
            setPictureValue(kPropertyTreeTemperatureRow, 251, ruleTemperatureValue(r.fMaxTemp, r.iMaxState));
            setPictureValue(kPropertyTreeTemperatureRow, 253, ruleTemperatureValue(r.fMinTemp, r.iMinState));
            setPictureValue(kPropertyTreeTemperatureRow, 255, ruleTemperatureValue(r.fAvgTemp, r.iAvgState));
            setPictureValue(kPropertyTreeTemperatureRow, 257, ruleTemperatureValue(r.fCenterTemp, r.iCenterState));
        } else if (rule.type >= 2 && rule.type <= 8) {
            // Types 2 to 8 get a row with three temperatures; the centre is shown for the whole
            // picture only.
            addRuleRows(rule, ruleCounter);
        }
    }
    if (!hasGlobal) {
        // The whole-picture values of an earlier picture must not stay beside this one's.
        for (int id : {251, 253, 255, 257})
            setPictureValue(kPropertyTreeTemperatureRow, id, QString());
    }
    // A difference names the rules it compares, so its title needs the rule infos of the whole
    // picture.
    const RuleInfos infos = facts.ruleInfos();
    int differenceCounter = 0;
    for (const PictureDifferenceFact& difference : facts.differences)
        addDifferenceRow(difference, infos, differenceCounter);
}

QString CustomCellPropertyModel::getPropertyName(int id) const
{
    // Searches the full tree, where the leaves are the name and value items: 1 gives the name of
    // the emissivity and 2 its current value.
    for (int g = 0; g < m_pictureModel->rowCount(); ++g) {
        if (QStandardItem* item = findStandardItemByData(m_pictureModel->item(g, 0), QVariant(id)))
            return item->text();
    }
    return QString();
}

QString CustomCellPropertyModel::getFilteredPropertyName(int id) const
{
    // In the filtered tree the property rows are the leaves, and they carry the value identifier.
    // So 2 gives the whole label, name and value together, while 1 finds nothing.
    for (int r = 0; r < m_pictureFilter->rowCount(); ++r) {
        const QModelIndex found = findIndexByData(m_pictureFilter->index(r, 0), QVariant(id));
        if (found.isValid())
            return found.data(PropertyLabelRole).toString();
    }
    return QString();
}

} // namespace Tarvik
