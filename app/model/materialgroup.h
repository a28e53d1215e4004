// A material reference of a report cell and a material group: one thumbnail of an analysis
// or report page (a picture group or a radiometric-video group) with the ids of its opened
// materials, their file paths and references.
#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

struct ReportMaterialUrl
{
    int libraryId = 0; // 0: not in the library
    QString filePath;
    int materialType = 1;
};

class MaterialGroup
{
public:
    MaterialGroup() = default;
    MaterialGroup(std::vector<unsigned> takedIds, std::vector<std::string> filePaths, int kind = 1,
                  std::string name = std::string())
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
    std::string getName() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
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
    std::string m_name;
};
