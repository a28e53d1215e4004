// The model behind one settings page: pending values that the page shows and edits, kept
// apart from the stored values until save writes them (or abandon throws them away).
#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace Tarvik {

// Ids of the setting items (also the keys of the manager's map).
using SettingItemId = int;

class ISettingItem : public QObject
{
    Q_OBJECT
public:
    // showSaveButton: whether the item's page shows its Save bar.
    explicit ISettingItem(bool showSaveButton);
    ~ISettingItem() override;

    bool showSaveButton() const { return m_showSaveButton; }
    void setShowSaveButton(bool show) { m_showSaveButton = show; }

public slots:
    // The translated page title.
    virtual QString title() = 0;
    // The item's page, created on the first call and kept; null when it cannot be filled.
    virtual QWidget* widget() = 0;
    // Base: emits signalSettingBeChanged and answers true.
    virtual bool save();
    // Base: emits signalSettingBeAbandoned and answers true.
    virtual bool abandon();
    // Base: false.
    virtual bool isModified();
    virtual int id() = 0;

signals:
    // Values were saved.
    void signalSettingBeChanged();
    // A pending value changed.
    void signalSettingBeTempChanged();
    // The pending values were reset to the stored ones.
    void signalSettingBeAbandoned();

protected:
    // Assigns value to the pending member and announces it when it differs.
    template <typename T>
    void setPending(T& member, const T& value)
    {
        if (member == value)
            return;
        member = value;
        emit signalSettingBeTempChanged();
    }

    // At the item's end: deletes its page when it still exists and nothing else owns it (a
    // page inside the settings dialog goes with the dialog).
    static void releasePage(QObject* page)
    {
        if (page && !page->parent())
            delete page;
    }

private:
    bool m_showSaveButton;
};

} // namespace Tarvik
