// Library database files for tests: the built template and older schema versions made by
// SQL, in a temporary public data folder.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <string>

namespace LibraryFixture {

// The folder holding the built template "CollectionDatabase.db".
QString templateFolder();
QString templatePath();

// Makes the public data folder root (tests own it) the public users folder.
void usePublicRoot(const QString& root);
// The database file the program opens: <root>/<application>/db/CollectionDatabase.db.
QString databasePath();

// Writes a database at the given schema version ("1.0" .. "1.3") to path: the tables of that
// version, the version row (state "finished", software "1.0.0") and rows materials with
// annotation_flag = n % 6, is_reference = n % 4, material_flag = 2. An empty version text
// leaves the version table empty.
bool writeOldDatabase(const QString& path, const QString& version, int rows = 12);

// Runs the sqlite3 tool read-only on the file with one command; its standard output.
QString sqliteTool(const QString& path, const QString& command);
// Every table's columns as "table|column|type" lines, in table and column order.
QString tableColumns(const QString& path);

} // namespace LibraryFixture
