// A material reference of a report cell and a material group: one thumbnail of an analysis
// or report page (a picture group or a radiometric-video group) with the ids of its opened
// materials, their file paths and references. Picture groups also keep what they were made
// from (an ordinary work text or an inspection record), which names them.
#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <string>
#include <vector>

// The reference from a report to a material: by its library id, or by its file path when it
// is not in the library (id 0), with the material's type. Text form "mrc?<id><<path>>", as in
// mrc?12<C:/p/a.jpg>. A QObject without a parent; copies carry id, path and type only.
class ReportMaterialUrl : public QObject
{
public:
    // Id 0, no path, type 1.
    ReportMaterialUrl();
    // The type looked up (the library for an id, the file's classification for a path).
    ReportMaterialUrl(int libraryId, const QString& filePath);
    // A reference whose type is already known (the library's own records).
    ReportMaterialUrl(int libraryId, const QString& filePath, int materialType);
    // Parses the text form; a text not of the form gives id 0 and an empty path.
    explicit ReportMaterialUrl(const QString& text);
    ReportMaterialUrl(const ReportMaterialUrl& other);
    ReportMaterialUrl& operator=(const ReportMaterialUrl& other);
    ~ReportMaterialUrl() override;

    QString toString() const;
    // The material's file name: of the file at the path for id 0 (empty when it is missing or
    // no regular file), of the library's record otherwise (empty for an unknown id).
    QString fileName() const;
    void updateMaterialType();

    int getLibraryId() const { return libraryId; }
    QString getFilePath() const { return filePath; }
    int getMaterialType() const { return materialType; }

    int libraryId = 0; // 0: not in the library
    QString filePath;
    int materialType = 1;
};

class MaterialGroup
{
public:
    MaterialGroup() = default;
    MaterialGroup(std::vector<unsigned> takedIds, std::vector<std::string> filePaths, int kind = 1,
                  QString name = QString())
        : m_takedIds(std::move(takedIds)), m_filePaths(std::move(filePaths)), m_kind(kind), m_name(std::move(name))
    {
    }
    virtual ~MaterialGroup() = default;

    std::vector<unsigned> getTakedIds() const { return m_takedIds; }
    std::vector<std::string> getFilePaths() const { return m_filePaths; }
    std::vector<ReportMaterialUrl> getMaterialUrls() const { return m_urls; }
    void setTakedIds(std::vector<unsigned> ids) { m_takedIds = std::move(ids); }
    void setFilePaths(std::vector<std::string> paths) { m_filePaths = std::move(paths); }
    void setMaterialUrls(std::vector<ReportMaterialUrl> urls) { m_urls = std::move(urls); }
    // 1 picture group, 2 radiometric-video group.
    int getKind() const { return m_kind; }
    void setKind(int kind) { m_kind = kind; }
    QString getName() const { return m_name; }
    void setName(QString name) { m_name = std::move(name); }
    // The id at that index; 0 out of range.
    uint32_t materialIdAt(int index) const
    {
        return index >= 0 && std::size_t(index) < m_takedIds.size() ? m_takedIds[std::size_t(index)] : 0;
    }
    std::size_t takedIdCount() const { return m_takedIds.size(); }

private:
    std::vector<unsigned> m_takedIds;
    std::vector<std::string> m_filePaths;
    std::vector<ReportMaterialUrl> m_urls;
    int m_kind = 1;
    QString m_name;
};

// The datum of an ordinary work: its text.
struct CommonWorkInfo
{
    QString text;
};

// The datum of an inspection work.
struct InspectorWorkInfo
{
    QString measureNodeName;
    QString partName;
    QString partCode;
    int partPhaseType = 0;
    std::vector<std::string> picturePaths;
};

Q_DECLARE_METATYPE(CommonWorkInfo)
Q_DECLARE_METATYPE(InspectorWorkInfo)

// Registers both work data under their own names ("CommonWorkInfo", "InspectorWorkInfo");
// a picture group does it on construction.
void registerWorkInfoMetaTypes();

// Work kinds of a picture group.
enum PictureWorkKind : int {
    PictureWork_Common = 1,
    PictureWork_Inspector = 2,
};

class PictureGroup : public MaterialGroup
{
public:
    PictureGroup();

    // Stores the datum and names the group from it: work kind 1 by the work text (a
    // CommonWorkInfo or a plain text), kind 2 by the inspection's measure node name; other
    // kinds keep the name.
    void setGroupData(const QVariant& data);
    QVariant getGroupData() const { return m_groupData; }
    int getWorkKind() const { return m_workKind; }
    void setWorkKind(int kind) { m_workKind = kind; }

private:
    QVariant m_groupData;
    int m_workKind = PictureWork_Common;
};

class RVGroup : public MaterialGroup
{
public:
    RVGroup();
};

// An empty group for the file's kind: radiometric and plain pictures give a picture group,
// radiometric videos a video group, every other file null. The caller owns it.
MaterialGroup* createMaterialGroupForFile(const std::string& path);
