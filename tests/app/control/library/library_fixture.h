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

// Runs the sqlite3 tool read-only on the file with one command; its standard output. A
// database left by a killed writer holds a hot journal that a read-only connection cannot roll
// back ("attempt to write a readonly database"); readOnly false lets the tool recover it the way
// the program's next start does.
QString sqliteTool(const QString& path, const QString& command, bool readOnly = true);
// Every table's columns as "table|column|type" lines, in table and column order.
QString tableColumns(const QString& path);

} // namespace LibraryFixture
