// Minimal stand-in until the full implementation lands
// The material library database object (no SQL yet): a child "FileMgmtDatabase" of the
// application object with an open flag.
#pragma once

#include <QObject>
#include <QString>

#include <string>

class FileMgmtDatabase : public QObject
{
    Q_OBJECT
public:
    // A child of the application object (when there is one) named "FileMgmtDatabase".
    FileMgmtDatabase();
    ~FileMgmtDatabase() override;

    // Creates the "db" folder of the public data folder and sets the open flag; false when
    // the folder cannot be made.
    bool open(const std::string& appDir, const std::string& fileName);
    bool isOpen() const { return m_open; }

private:
    bool m_open = false;
};

FileMgmtDatabase* findFileMgmtDatabase();
