/*
 * Stores, restores and fills the note cells. The three kinds share one binary record, written,
 * read and applied by common methods that take the form as an argument, so a change to one form
 * touches all three steps. The electric note keeps a list of related pictures, each with a ready
 * line of text; template links, the panel's choice and picture changes all alter that list and
 * then join the lines into the content. The pictures are borrowed pointers, kept valid by
 * attaching to each picture and dropping its entries when it is destroyed.
 */
#include "app/ui/ExportReport/reportCell/noteitem.h"

#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/reportCell/chartcellsupport.h"
#include "app/ui/ExportReport/configUI/panels/noteconfigui.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellstream.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "app/ui/ExportReport/reportCell/tablecellgrid.h"
#include "app/control/material/takedmaterial.h"
#include "core/units/units.h"

#include <QCoreApplication>
#include <QObject>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace Tarvik {

namespace {

// Texts read from a record: a note holds at most this many characters in each.
constexpr qint64 kMaxNoteTextChars = 1 << 20;
// A content row can be no taller than a cell of 255 units.
constexpr double kMaxNoteRowHeight = 2550.0;

// The flag among a rule's display flags that marks the rules the electric note lists.
constexpr int kPhaseRuleOptionIndex = 5;

// Default source of phase values. The file name is set before the check for usable material, so it
// is filled in even when the result is false. Rules that are null or lack the flag are passed
// over, so true with no values is possible.
bool materialPhaseValues(RadiometricCellItem* picture, QString* fileName, std::vector<ElectricPhaseValue>* values)
{
    *fileName = picture->materialFileName();
    if (picture->noAnalysableMaterial())
        return false;
    TakedMaterial* material = picture->material();
    for (const auto& entry : material->getRules()) {
        const Rule* rule = entry.second;
        if (!rule || rule->getRuleInfo().byOptions[kPhaseRuleOptionIndex] == 0)
            continue;
        values->push_back({rule->getGroupTag(material), rule->getRuleResult().fMaxTemp});
    }
    return true;
}

// One source shared by all electric notes. As a function-local static it is built on first use, so
// it does not depend on the initialization order of other files.
ElectricPhaseSource& phaseSource()
{
    static ElectricPhaseSource source;
    return source;
}

QString phaseLabel(int group)
{
    switch (group) {
    case 1:
        return QStringLiteral("A");
    case 2:
        return QStringLiteral("B");
    case 3:
        return QStringLiteral("C");
    default:
        return QStringLiteral("None");
    }
}

} // namespace

// Notes that already exist keep their old lines until something calls entryText() for them again,
// such as a picture update or a unit change.
void setElectricPhaseSource(ElectricPhaseSource source)
{
    phaseSource() = std::move(source);
}

// ---- NoteItem ----

NoteItem::NoteItem()
{
    setUp();
}

// The key table is filled here and not in setUp(), which the default constructor shares; a
// default-built note therefore finds no key in readPropertyXml() and keeps the title its base
// read.
NoteItem::NoteItem(int widthUnits, int nodeFlags) : TableUnitItem(widthUnits, 1, 1, nodeFlags)
{
    setUp();
    fillTitleKeys();
}

NoteItem::~NoteItem() = default;

void NoteItem::setUp()
{
    setConfigUI(new NoteItemConfigUI(this));
    setTitleText(QObject::tr("AnnotationmbZXFoJNyH"));
    if (grid()->cellAt(0, 0)) {
        setCellData(0, 0, true, TableCellGrid::SelectableRole);
        setCellData(0, 0, true, TableCellGrid::WordWrapRole);
    }
}

// Templates hold the language-neutral key, such as NoteItem-Title4, and the note shows its
// translation. The texts are looked up at the time of the call, so a stored map keeps the language
// that was active then.
std::map<QString, QString> NoteItem::translatedTitleKeys()
{
    return {
        {QStringLiteral("NoteItem-Title1"), QObject::tr("OrmaWklcAuNUGvvyp")},
        {QStringLiteral("NoteItem-Title2"), QObject::tr("ILrGOWUPEOORWUlfj")},
        {QStringLiteral("NoteItem-Title3"), QObject::tr("BJBppAUkOWhpueRctg")},
        {QStringLiteral("NoteItem-Title4"), QObject::tr("Remark")},
    };
}

void NoteItem::fillTitleKeys()
{
    m_titleKeys = translatedTitleKeys();
}

// Only the part above the margin is tripled: a row of 50 becomes (50 - 20) * 3 + 20 = 110.
void NoteItem::raiseContentRow()
{
    const double height = grid()->rowHeight(0);
    setFirstRowMinimumHeight((height - 20) * 3 + 20);
}

const std::map<QString, QString>& NoteItem::titleKeys() const
{
    return m_titleKeys;
}

QString NoteItem::contentText() const
{
    return cellData(0, 0, TableCellGrid::FullTextRole).toString();
}

void NoteItem::setContentText(const QString& text)
{
    setCellData(0, 0, text, TableCellGrid::TextRole);
}

int NoteItem::type() const
{
    return Type;
}

bool NoteItem::isTypeOf(int type) const
{
    return type == NoteItemTypeId || TableUnitItem::isTypeOf(type);
}

int NoteItem::cellKind() const
{
    return NoteCellKind;
}

std::string NoteItem::typeName() const
{
    return "noteCell";
}

void NoteItem::update(RadiometricCellItem* subject)
{
    (void)subject;
}

bool NoteItem::writeXml(xmlNodePtr parent, ReportTemplatePackage* package)
{
    return writeCellElement(this, parent, package);
}

// The property goes first: in an electric note the links rebuild the content, which must come
// after whatever the property's table puts in the cell. A missing property does not make the read
// fail.
bool NoteItem::readXml(xmlNodePtr cell, ReportTemplatePackage* package)
{
    readPropertyXml(findXmlChildElement(cell, "property"), package);
    readLinkCellXml(findXmlChildElement(cell, "linkCell"));
    return true;
}

bool NoteItem::readPropertyXml(xmlNodePtr property, ReportTemplatePackage* package)
{
    if (!property)
        return false;
    TableUnitItem::readPropertyXml(property, package);
    std::string title = xmlChildText(findXmlChildElement(findXmlChildElement(property, "table"), "title"), "content");
    unescapeXmlText(title);
    // A title that is no key is ordinary text and stays as the base class read it.
    const auto found = m_titleKeys.find(QString::fromStdString(title));
    if (found != m_titleKeys.end())
        setTitleText(found->second);
    return true;
}

// The field order is the stored format and must match readRecord(). The minimum height sits
// between size and content, and is written as 0.0 when there is no row so that the later fields
// keep their place. The electric form has the height but no title.
void NoteItem::writeRecord(QDataStream& stream, Form form)
{
    stream << qint32(hAlignment()) << maximumUnitSize() << minimumUnitSize() << rectInParent().size();
    if (form != FirstForm)
        stream << (grid()->rowCount() > 0 ? firstCellExtent() : 0.0);
    stream << contentText();
    if (form == SecondForm)
        stream << titleText();
}

// Fills the record without touching the cell, so a short or oversized record leaves the note as it
// was. After false the record may be half filled and must not be applied.
bool NoteItem::readRecord(QDataStream& stream, Form form, Record* record)
{
    stream >> record->alignment >> record->maximum >> record->minimum >> record->size;
    if (form != FirstForm)
        stream >> record->minimumHeight;
    if (!readBoundedString(stream, &record->content, kMaxNoteTextChars))
        return false;
    if (form == SecondForm && !readBoundedString(stream, &record->title, kMaxNoteTextChars))
        return false;
    return stream.status() == QDataStream::Ok;
}

void NoteItem::applyRecord(const Record& record, Form form, const std::map<QString, QString>& titleKeys)
{
    setHAlignment(record.alignment);
    setMaximumUnitSize(record.maximum.width(), record.maximum.height());
    if (record.minimum.width() > 0)
        setMinimumUnitSize(record.minimum.width(), record.minimum.height());
    // The finite test is needed besides the clamp, since NaN passes through std::max and std::min
    // unchanged. Finite values are limited: -5 becomes 0 and 9000 becomes 2550.
    if (form != FirstForm && std::isfinite(record.minimumHeight))
        setFirstRowMinimumHeight(std::min(std::max(record.minimumHeight, 0.0), kMaxNoteRowHeight));
    if (std::isfinite(record.size.width()) && std::isfinite(record.size.height()))
        setRectInParent(QRectF(rectInParent().topLeft(), record.size), true);
    if (form == SecondForm) {
        // Records written here hold the shown title, which normally matches no key and is used as
        // it stands; a record holding a key gets the translated text.
        const auto found = titleKeys.find(record.title);
        setTitleText(found != titleKeys.end() ? found->second : record.title);
    }
    setContentText(record.content);
}

QDataStream& NoteItem::serialize(QDataStream& stream)
{
    writeRecord(stream, FirstForm);
    return stream;
}

QDataStream& NoteItem::deserialize(QDataStream& stream)
{
    Record record;
    if (readRecord(stream, FirstForm, &record))
        applyRecord(record, FirstForm, m_titleKeys);
    return stream;
}

// ---- NoteItemV2 ----

NoteItemV2::NoteItemV2(int widthUnits) : NoteItem(widthUnits, 1), m_readerTitleKeys(translatedTitleKeys())
{
    raiseContentRow();
}

NoteItemV2::~NoteItemV2() = default;

int NoteItemV2::type() const
{
    return Type;
}

bool NoteItemV2::isTypeOf(int type) const
{
    return type == NoteItemV2TypeId || NoteItem::isTypeOf(type);
}

int NoteItemV2::cellKind() const
{
    return NoteV2CellKind;
}

QDataStream& NoteItemV2::serialize(QDataStream& stream)
{
    writeRecord(stream, SecondForm);
    return stream;
}

QDataStream& NoteItemV2::deserialize(QDataStream& stream)
{
    Record record;
    if (readRecord(stream, SecondForm, &record))
        applyRecord(record, SecondForm, m_readerTitleKeys);
    return stream;
}

// ---- NoteElectricItem ----

NoteElectricItem::NoteElectricItem() : NoteItem(0, 1)
{
    raiseContentRow();
    // The context is named so that this finds the same translation as QObject::tr() does for the
    // first title key.
    setTitleText(QCoreApplication::translate("QObject", "OrmaWklcAuNUGvvyp"));
    auto* panel = new ElectricNoteItemConfigUI(this);
    setConfigUI(panel);
    // The base constructor has already set a plain note panel; attaching follows the replacement,
    // so that choosePictures() on the new panel reaches this note.
    panel->attach(this);
    setContentText(QString());
}

// The pictures can outlive the note, so each must forget it here, or a later notification would
// reach a destroyed observer.
NoteElectricItem::~NoteElectricItem()
{
    for (const RelatedPictureEntry& entry : m_entries) {
        if (entry.picture)
            entry.picture->ISubject<RadiometricCellItem>::detach(this);
    }
    m_entries.clear();
    if (ElectricNoteItemConfigUI* panel = electricPanel())
        panel->detach(this);
}

ElectricNoteItemConfigUI* NoteElectricItem::electricPanel() const
{
    return qobject_cast<ElectricNoteItemConfigUI*>(configUI());
}

int NoteElectricItem::type() const
{
    return Type;
}

bool NoteElectricItem::isTypeOf(int type) const
{
    return type == NoteElectricItemTypeId || NoteItem::isTypeOf(type);
}

int NoteElectricItem::cellKind() const
{
    return NoteElectricCellKind;
}

std::string NoteElectricItem::typeName() const
{
    return "noteElectricCell";
}

QDataStream& NoteElectricItem::serialize(QDataStream& stream)
{
    writeRecord(stream, ElectricForm);
    return stream;
}

QDataStream& NoteElectricItem::deserialize(QDataStream& stream)
{
    Record record;
    if (readRecord(stream, ElectricForm, &record))
        applyRecord(record, ElectricForm, titleKeys());
    return stream;
}

// The lines hold formatted temperatures, so each is built anew from its picture. entryText() asks
// for the current unit itself, which means the new unit must already be in force when this is
// called.
void NoteElectricItem::tempUnitChanged(int previous, int current)
{
    (void)previous;
    (void)current;
    for (RelatedPictureEntry& entry : m_entries)
        entry.text = entryText(entry.picture);
    rebuildContent();
}

xmlNodePtr NoteElectricItem::linkCellXml(ReportTemplatePackage* package)
{
    (void)package;
    xmlNodePtr link = xmlNewNode(nullptr, BAD_CAST "linkCell");
    if (!link)
        return nullptr;
    QString text;
    for (const RelatedPictureEntry& entry : m_entries) {
        if (entry.picture)
            text += QStringLiteral("%1-%2,").arg(entry.picture->lineNum()).arg(entry.picture->ordinalNum());
    }
    appendXmlChild(link, newXmlTextElement("linkPics", text));
    return link;
}

bool NoteElectricItem::readLinkCellXml(xmlNodePtr linkCell)
{
    xmlNodePtr pictures = findXmlChildElement(linkCell, "linkPics");
    if (!pictures)
        return true;
    const QStringList parts = QString::fromStdString(xmlNodeText(pictures)).split(QLatin1Char(','));
    for (const QString& part : parts) {
        const QStringList pieces = part.split(QLatin1Char('-'));
        // Also skips the empty part after the trailing comma that linkCellXml() writes.
        if (pieces.size() != 2)
            continue;
        // A template cannot make the note watch pictures without end.
        if (int(m_pendingLinks.size()) >= kMaxPendingLinks)
            break;
        m_pendingLinks.emplace_back(pieces[0].toInt(), pieces[1].toInt());
    }
    // Off a page the positions simply wait in m_pendingLinks until resolveRelatedPictures() is
    // called with candidates.
    if (auto* page = qobject_cast<ReportPageItemObj*>(pageItem()))
        resolveRelatedPictures(page->radiometricCells());
    return true;
}

void NoteElectricItem::resolveRelatedPictures(const QList<RadiometricCellItem*>& candidates)
{
    std::map<qint64, RadiometricCellItem*> byPlace;
    for (RadiometricCellItem* candidate : candidates) {
        if (candidate)
            byPlace[qint64(candidate->lineNum()) * 10000 + candidate->ordinalNum()] = candidate;
    }
    QList<RadiometricCellItem*> related;
    for (const auto& link : m_pendingLinks) {
        const auto found = byPlace.find(qint64(link.first) * 10000 + link.second);
        if (found != byPlace.end())
            related.append(found->second);
    }
    setRelatedPictures(related);
}

// Replaces the whole list. The old pictures are all detached before the new ones are attached, so
// a picture in both lists does not keep a leftover registration. An empty list clears the content.
void NoteElectricItem::setRelatedPictures(const QList<RadiometricCellItem*>& pictures)
{
    for (const RelatedPictureEntry& entry : m_entries) {
        if (entry.picture)
            entry.picture->ISubject<RadiometricCellItem>::detach(this);
    }
    m_entries.clear();
    for (RadiometricCellItem* picture : pictures) {
        if (!picture)
            continue;
        picture->ISubject<RadiometricCellItem>::attach(this);
        m_entries.push_back({picture, entryText(picture)});
    }
    rebuildContent();
}

QList<RadiometricCellItem*> NoteElectricItem::relatedPictures() const
{
    QList<RadiometricCellItem*> pictures;
    for (const RelatedPictureEntry& entry : m_entries)
        pictures.append(entry.picture);
    return pictures;
}

const std::vector<RelatedPictureEntry>& NoteElectricItem::relatedEntries() const
{
    return m_entries;
}

const std::vector<std::pair<int, int>>& NoteElectricItem::pendingLinks() const
{
    return m_pendingLinks;
}

void NoteElectricItem::relatedPicturesToPanel()
{
    if (ElectricNoteItemConfigUI* panel = electricPanel())
        panel->setPictures(relatedPictures());
}

void NoteElectricItem::update(RadiometricCellItem* subject)
{
    for (RelatedPictureEntry& entry : m_entries) {
        if (entry.picture == subject) {
            entry.text = entryText(subject);
            break;
        }
    }
    rebuildContent();
}

// Removes all entries of the dying picture, so no later rebuild or detach uses its pointer.
// Walking backwards works with erase(): it returns the position after the removed entry, and the
// next decrement lands on the one before it.
void NoteElectricItem::subjectDestroyed(RadiometricCellItem* subject)
{
    NoteItem::subjectDestroyed(subject);
    for (auto it = m_entries.end(); it != m_entries.begin();) {
        --it;
        if (it->picture == subject)
            it = m_entries.erase(it);
    }
    rebuildContent();
}

// A picture taken off its page keeps its entry and its line; destruction or a new set of related
// pictures removes them.
void NoteElectricItem::subjectRemoved(RadiometricCellItem* subject)
{
    (void)subject;
}

void NoteElectricItem::update(ElectricNoteItemConfigUI* panel)
{
    if (ElectricNoteItemConfigUI* own = electricPanel())
        setRelatedPictures(own->selectedPictures());
    (void)panel;
}

// Nothing to clear, since the note stores no panel pointer and looks the panel up through
// configUI() each time.
void NoteElectricItem::subjectDestroyed(ElectricNoteItemConfigUI* panel)
{
    (void)panel;
}

void NoteElectricItem::subjectRemoved(ElectricNoteItemConfigUI* panel)
{
    (void)panel;
}

// Values 40 and 55.5 in group 1 and 30 in group 100 give a "None" part with 30, then an "A" part
// with 55.5: the map sorts by group, and 100 counts as 0. Maxima are compared in Celsius and
// converted for display afterwards. A picture without values gives just its file name and a colon;
// one that cannot be read gives an empty text.
QString NoteElectricItem::entryText(RadiometricCellItem* picture)
{
    if (!picture)
        return QString();
    QString fileName;
    std::vector<ElectricPhaseValue> values;
    const bool read = phaseSource() ? phaseSource()(picture, &fileName, &values)
                                    : materialPhaseValues(picture, &fileName, &values);
    if (!read)
        return QString();
    std::map<int, float> highest;
    for (const ElectricPhaseValue& value : values) {
        const int group = value.group == 100 ? 0 : value.group;
        const auto found = highest.find(group);
        // The first value starts the maximum, not zero, so a phase with only temperatures below
        // zero is shown correctly.
        if (found == highest.end())
            highest.emplace(group, value.maximum);
        else if (value.maximum > found->second)
            found->second = value.maximum;
    }
    QString text = fileName + QLatin1Char(':');
    for (const auto& group : highest) {
        const int unit = chartTemperatureUnit();
        text += phaseLabel(group.first) + QStringLiteral(".Max:")
                + formatNumber(chartDisplayValue(double(group.second), unit), 1) + temperatureUnitSymbol(unit)
                + QLatin1Char(';');
    }
    return text;
}

// An entry with empty text still adds its line break, so the lines of the content stay in step
// with the entries.
void NoteElectricItem::rebuildContent()
{
    QString text;
    for (const RelatedPictureEntry& entry : m_entries)
        text += entry.text + QStringLiteral("\r\n");
    setContentText(text);
}

} // namespace Tarvik
