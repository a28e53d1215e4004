// The library data tests' fixture: a library database opened from the built template in a
// temporary public folder (the application object's child "FileMgmtDatabase"), a material
// manager, a folder for generated pictures, and waits for posted work.
#pragma once

#include "app/control/library/database/filemgmtdatabase.h"
#include "app/control/library/material/materialmanager.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>

namespace LibraryData {

// Processes events until pred holds (false after 30 s).
[[nodiscard]] bool waitFor(const std::function<bool()>& pred, int timeoutMs = 30000);
// Waits until every free-time task and every event posted so far has run.
[[nodiscard]] bool drainPosts();
// A plain JPEG of that size (a grey gradient).
bool writeJpeg(const QString& path, int width, int height);
// Warnings logged since the last clear.
QStringList warnings();
void clearWarnings();

class LibraryDataTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString filePath(const QString& name) const { return m_files.filePath(name); }
    // A row written through the database (file_name, file_dir, material_flag, type, shoot time).
    int addRow(const std::string& name, const std::string& path, int materialFlag, int type = 2,
               int64_t shootTime = 1700000000, int annotation = 4, int color = 1);
    // A material registered with the manager under that display name.
    Material* addMaterial(int id, const std::string& name, int64_t shootTime, const std::string& path = {});
    // sqlite3's answer to a query on the database file.
    QString query(const QString& sql) const;
    // The manager is deleted (its destructor flushes) and made again.
    void recreateManager();

    QTemporaryDir m_root;
    QTemporaryDir m_files;
    std::unique_ptr<FileMgmtDatabase> m_database;
    MaterialManager* m_manager = nullptr;
};

} // namespace LibraryData
