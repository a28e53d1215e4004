// The note cells: a remark on a report page as a one-cell table under a title. NoteItem is the
// first stored form, NoteItemV2 the current one (a taller content row, the title in its
// record); NoteElectricItem lists, for every related radiometric picture cell of its page, the
// highest temperature of each electric phase (A, B, C) of the picture's rules and follows those
// pictures as an observer. GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/isubject.h"
#include "app/ui/ExportReport/reportCell/tableunititem.h"

#include <QList>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Tarvik {

class ElectricNoteItemConfigUI;
class RadiometricCellItem;

enum : int {
    NoteItemTypeId = 65810,
    NoteItemV2TypeId = 65818,
    NoteElectricItemTypeId = 65833,
    NoteCellKind = 18,
    NoteV2CellKind = 26,
    NoteElectricCellKind = 41,
};

class NoteItem : public TableUnitItem
{
public:
    enum { Type = NoteItemTypeId };

    // The table unit's 32 x 2 units; the title key table stays empty.
    NoteItem();
    // widthUnits wide, one row and one column.
    NoteItem(int widthUnits, int nodeFlags);
    ~NoteItem() override;

    int type() const override;
    bool isTypeOf(int type) const override;
    bool writeXml(xmlNodePtr parent, ReportTemplatePackage* package) override;
    // Alignment, unit sizes, cell size, content text.
    QDataStream& serialize(QDataStream& stream) override;
    // The property element, then the link element.
    bool readXml(xmlNodePtr cell, ReportTemplatePackage* package) override;
    // Applies nothing when the record cannot be read whole.
    QDataStream& deserialize(QDataStream& stream) override;
    int cellKind() const override;
    std::string typeName() const override;
    // The table, then a title that is one of the title keys shows the key's text.
    bool readPropertyXml(xmlNodePtr property, ReportTemplatePackage* package) override;
    // A note's content does not follow its linked picture.
    void update(RadiometricCellItem* subject) override;

    const std::map<QString, QString>& titleKeys() const;
    QString contentText() const;
    void setContentText(const QString& text);

    // The four title keys and their texts in the user's language.
    static std::map<QString, QString> translatedTitleKeys();

protected:
    // The fields every form shares, read before anything is applied.
    struct Record
    {
        qint32 alignment = 0;
        QSize maximum;
        QSize minimum;
        QSizeF size;
        double minimumHeight = 0.0;
        QString content;
        QString title;
    };
    // What a form holds beyond the first form's fields.
    enum Form { FirstForm, SecondForm, ElectricForm };
    void writeRecord(QDataStream& stream, Form form);
    bool readRecord(QDataStream& stream, Form form, Record* record);
    void applyRecord(const Record& record, Form form, const std::map<QString, QString>& titleKeys);
    void fillTitleKeys();
    // The content row's minimum height made three times as tall above its 20 pixel margin.
    void raiseContentRow();

private:
    void setUp();

    std::map<QString, QString> m_titleKeys;
};

class NoteItemV2 : public NoteItem
{
public:
    enum { Type = NoteItemV2TypeId };

    explicit NoteItemV2(int widthUnits);
    ~NoteItemV2() override;

    int type() const override;
    bool isTypeOf(int type) const override;
    // Alignment, unit sizes, cell size, the content row's minimum height, content, title.
    QDataStream& serialize(QDataStream& stream) override;
    QDataStream& deserialize(QDataStream& stream) override;
    int cellKind() const override;

private:
    std::map<QString, QString> m_readerTitleKeys;
};

// A related picture of the electric note and its line of text.
struct RelatedPictureEntry
{
    RadiometricCellItem* picture = nullptr;
    QString text;
};

// One measured rule of a related picture as the electric note reads it: the phase group
// (1 A, 2 B, 3 C, 100 as 0, anything else none) and the rule's highest temperature in degrees Celsius.
struct ElectricPhaseValue
{
    int group = 0;
    float maximum = 0.0f;
};
// Where the electric note reads a picture's file name and phase values; the default reads the
// picture cell's material (the rules flagged for areas, their group tags and last maxima).
// False when the picture gives no rules. An empty function restores the default.
using ElectricPhaseSource =
    std::function<bool(RadiometricCellItem* picture, QString* fileName, std::vector<ElectricPhaseValue>* values)>;
void setElectricPhaseSource(ElectricPhaseSource source);

class NoteElectricItem : public NoteItem, public IObserver<ElectricNoteItemConfigUI>
{
public:
    enum { Type = NoteElectricItemTypeId };

    // A template's link list keeps at most this many picture positions.
    static constexpr int kMaxPendingLinks = 64;

    NoteElectricItem();
    // Detaches from every related picture and from the panel.
    ~NoteElectricItem() override;

    int type() const override;
    bool isTypeOf(int type) const override;
    // Alignment, unit sizes, cell size, the content row's minimum height, content; the
    // related pictures are not stored.
    QDataStream& serialize(QDataStream& stream) override;
    QDataStream& deserialize(QDataStream& stream) override;
    int cellKind() const override;
    std::string typeName() const override;
    void tempUnitChanged(int previous, int current) override;
    // "linkCell" with "linkPics": "line-cell," for every related picture.
    xmlNodePtr linkCellXml(ReportTemplatePackage* package) override;
    // Adds the positions of "linkPics" to the pending links and, on a page, relates the
    // page's picture cells at them.
    bool readLinkCellXml(xmlNodePtr linkCell) override;

    // Relates the candidates found at the pending positions, in the order of the positions.
    void resolveRelatedPictures(const QList<RadiometricCellItem*>& candidates);
    void setRelatedPictures(const QList<RadiometricCellItem*>& pictures);
    QList<RadiometricCellItem*> relatedPictures() const;
    const std::vector<RelatedPictureEntry>& relatedEntries() const;
    const std::vector<std::pair<int, int>>& pendingLinks() const;
    // Hands the related pictures to the panel's selector.
    void relatedPicturesToPanel();

    // A related picture changed, went, or was taken off its page.
    void update(RadiometricCellItem* subject) override;
    void subjectDestroyed(RadiometricCellItem* subject) override;
    void subjectRemoved(RadiometricCellItem* subject) override;
    // The panel's chosen pictures become the related ones.
    void update(ElectricNoteItemConfigUI* panel) override;
    void subjectDestroyed(ElectricNoteItemConfigUI* panel) override;
    void subjectRemoved(ElectricNoteItemConfigUI* panel) override;

    // The text of one related picture: "<file>:" and "<phase>.Max:<value><unit>;" per phase.
    static QString entryText(RadiometricCellItem* picture);

private:
    void rebuildContent();
    ElectricNoteItemConfigUI* electricPanel() const;

    std::vector<RelatedPictureEntry> m_entries;
    std::vector<std::pair<int, int>> m_pendingLinks;
};

} // namespace Tarvik
