// The stage of the report editor tests: a temporary data root, the application object's
// collection manager and material registry, generated radiometric and plain pictures, and a constructed,
// initialised editor shown offscreen. Helpers add pages of the chosen cell kinds to its page
// list and make them current.
#pragma once

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

class CollectionManager;

namespace Tarvik {
class ContentPageItemObj;
class EntryItem;
class ExportReportWidget;
class ReportCellItem;
class TakedMaterial;
} // namespace Tarvik

namespace ReportEditorTest {

// The application object's collection manager ("CollectionManager", taken collections made)
// and material registry, made once for the process when the program's main did not.
CollectionManager* ensureApplicationCollections();

class ReportEditorFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    Tarvik::ExportReportWidget* editor() const { return m_editor; }
    // Makes the editor anew (the old one destroyed first).
    void rebuildEditor();
    void destroyEditor();

    // A generated picture under the path: radiometric (a V1-style matrix picture, analysed) or
    // plain (no matrix).
    static Tarvik::TakedMaterial* picture(const std::string& path, bool radiometric = true);

    // A content page whose first line holds cells of the kinds, in order (a radiometric kind
    // gets a generated picture), appended to the page list; made current when asked.
    Tarvik::EntryItem* addContentPage(const QList<int>& cellKinds, bool makeCurrent = true);
    // An entry of a page kind (a cover, summary or appendix entry type of the editor).
    Tarvik::EntryItem* addPageOfKind(int entryType, bool makeCurrent = true);
    Tarvik::ContentPageItemObj* contentPageOf(Tarvik::EntryItem* entry) const;

private:
    std::unique_ptr<QTemporaryDir> m_root;
    Tarvik::ExportReportWidget* m_editor = nullptr;
};

} // namespace ReportEditorTest
