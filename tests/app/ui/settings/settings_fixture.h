// Common ground of the settings tests: the core tests' temporary home with one settings store
// per test, an empty modal log, and a small item with its page for the page base's tests.
#pragma once

#include "app/ui/settings/isettingitem.h"
#include "app/ui/settings/isettingwidget.h"
#include "platform/brixcontrol/brixtesting.h"
#include "tests/core/core_test_environment.h"

#include <QPointer>
#include <QUrl>
#include <QSettings>
#include <QStringList>

class SettingsTest : public CoreSettingsTest
{
protected:
    void SetUp() override
    {
        CoreSettingsTest::SetUp();
        QSettings().clear();
        BrixControl::Testing::clearModalCalls();
        BrixControl::Testing::clearLogs();
    }
    // Writes a raw value into the settings store.
    static void store(const QString& key, const QVariant& value) { QSettings().setValue(key, value); }
    static QVariant stored(const QString& key) { return QSettings().value(key); }
};

// Collects the debug lines while it lives.
class DebugLines
{
public:
    DebugLines();
    ~DebugLines();
    static QStringList lines();
};

// One pending int against the stored "test/value".
class CountingItem : public Tarvik::ISettingItem
{
    Q_OBJECT
public:
    CountingItem() : Tarvik::ISettingItem(true) { m_value = storedValue(); }
    ~CountingItem() override { releasePage(m_page.data()); }
    QString title() override { return QStringLiteral("Counting"); }
    QWidget* widget() override;
    bool save() override
    {
        ++saves;
        QSettings().setValue(QStringLiteral("test/value"), m_value);
        return Tarvik::ISettingItem::save();
    }
    bool abandon() override
    {
        m_value = storedValue();
        return Tarvik::ISettingItem::abandon();
    }
    bool isModified() override { return m_value != storedValue(); }
    int id() override { return 42; }
    void setValue(int value) { setPending(m_value, value); }
    int storedValue() const { return QSettings().value(QStringLiteral("test/value"), 0).toInt(); }

    int saves = 0;

private:
    int m_value = 0;
    QPointer<QWidget> m_page;
};

class CountingPage : public Tarvik::ISettingWidget
{
    Q_OBJECT
public:
    explicit CountingPage(CountingItem* item) : Tarvik::ISettingWidget(item) {}
    bool loadValues() override
    {
        ++loads;
        return true;
    }
    bool validate() override
    {
        ++validations;
        return valid;
    }

    bool valid = true;
    int loads = 0;
    int validations = 0;
};

// An item without a page.
class PagelessItem : public Tarvik::ISettingItem
{
    Q_OBJECT
public:
    PagelessItem() : Tarvik::ISettingItem(true) {}
    QString title() override { return QStringLiteral("None"); }
    QWidget* widget() override { return nullptr; }
    int id() override { return 5; }
};

// Records what a URL handler was asked to open.
class UrlCatcher : public QObject
{
    Q_OBJECT
public slots:
    void open(const QUrl& url) { urls.append(url); }

public:
    QList<QUrl> urls;
};
