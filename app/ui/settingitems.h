// Minimal stand-in until the full implementation lands
// The settings manager's items that start-up uses: the material library folder (id 1) and
// the language (id 3).
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class ISettingItem : public QObject
{
    Q_OBJECT
public:
    explicit ISettingItem(int id, QObject* parent = nullptr) : QObject(parent), m_id(id) {}
    int id() const { return m_id; }
    // Stores the item's (temporary) value in the settings.
    virtual bool save() = 0;

private:
    int m_id;
};

// Id 1: the material library folder.
class PathSettingItem : public ISettingItem
{
    Q_OBJECT
public:
    explicit PathSettingItem(QObject* parent = nullptr);
    // The folder shown (and saved by save), read from the settings at construction.
    QString managePath() const { return m_managePath; }
    void setManagePath(const QString& path) { m_managePath = path; }
    // LocationsSetting::setManagePath of the folder; counted for tests.
    bool save() override;
    int saveCount() const { return m_saveCount; }

signals:
    void signalSettingBeTempChanged();

public slots:
    // Progress of moving the library to another folder; recorded in the stand-in trace.
    void onPathSettingModifyStart();
    void onPathSettingProgress(int value);
    void onPathSettingFinished(bool ok);

private:
    QString m_managePath;
    int m_saveCount = 0;
};

// Id 3: the language.
class LanguageSettingItem : public ISettingItem
{
    Q_OBJECT
public:
    explicit LanguageSettingItem(QObject* parent = nullptr) : ISettingItem(3, parent) {}
    // The translation files ("*_<ISO 639 code>.qm") of the stored language in the
    // translation folder, else the English ones ("*_en.qm").
    QStringList availableLanguages() const;
    bool save() override { return true; }
};
