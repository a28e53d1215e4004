// The list model behind the library's tile views: one row per id of the current collection
// (the collection's own id list, never copied), the data of each row from its Material, a
// check state per row with the order of checking, and the tables of years, months, days,
// colour tags and instruments that the section proxies read. Clicks and hovers that the tile
// delegate reports through setData with private roles become signals for the window.
//
// GUI thread only; material signals may arrive queued from thumbnail workers.
#pragma once

#include "app/control/library/material/material.h"
#include "app/model/materialInfoListModel/materialroles.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QMap>
#include <QPointer>
#include <QRect>
#include <QVector>

#include <ctime>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class Collection;
class MaterialManager;

namespace Tarvik {

// yyyymm and yyyymmdd of the local date of a time; the unset shooting time gives 210601 and
// 21060101 in every time zone.
int monthKey(const QDateTime& time);
int dayKey(const QDateTime& time);
int yearKey(const QDateTime& time);

// A shooting time as the library stores it (seconds, the unset value included) with the keys
// yearKey, monthKey and dayKey give for its local date-time.
struct ShootTimeKeys
{
    int64_t secs = 0;
    int year = 0;
    int month = 0;
    int day = 0;
};
ShootTimeKeys shootTimeKeys(time_t time);

// The section keys of one material, kept by the model so that a section proxy rejects a
// foreign row, and orders its rows by shooting time, without looking the material up.
struct MaterialSectionKeys
{
    qint64 shootSecs = 0; // the shooting time as ShootTimeRole gives it, in seconds since the epoch
    int year = 0;
    int month = 0;
    int day = 0;
    int tagRank = 5;
    QString name;
};

class MaterialInfoListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit MaterialInfoListModel(QObject* parent = nullptr);
    ~MaterialInfoListModel() override;

    // False for null, without a material manager, or for the collection already shown.
    bool setCurrentCollection(Collection* collection);
    Collection* currentCollection() const { return m_collection; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    std::vector<int> checkedMaterialIds() const;
    void setCheckState(int state, const std::vector<int>& ids);
    void setGroupCheckState(int state, const std::vector<int>& ids);

    QVector<int> yearKeys() const;
    QVector<int> monthKeys() const;
    QVector<int> dayKeys() const;
    QVector<int> colorTagsInUse() const;

    // The material id of a row (-1 outside the collection), without a Material lookup.
    int idAt(int row) const;
    // The row of a material id in the current collection, -1 when it has none.
    int rowOfId(int id) const;
    // The cached section keys of a listed material (null when the id has none).
    const MaterialSectionKeys* sectionKeys(int id) const;
    // The number of rows per instrument text.
    const QMap<QString, int>& instrumentCounts() const { return m_instrumentCounts; }

signals:
    void signalCurrentCollectionChanged(Collection* pCurCollection);
    void signalChecked();
    void signalUnChecked();
    void signalMaterialAdded(int startPos, int lastPos);
    void signalMaterialAboutToRemove(int iMaterialID);
    void signalMaterialTimeChanged(int iMaterialID, time_t preT, time_t aftT);
    void signalMaterialColorTagChanged(int id, ColorTag oldTag, ColorTag newTag);
    void signalMaterialSSIDChanged(int id, std::string oldSSID, std::string newSSID);
    void signalInstrumentAdded(std::string strNewInstrument);
    void signalInstrumentRemoved(std::string strOldInstrument);
    void signalDBClicked(int id);
    void signalSingalMaterialChecked(int id);
    void signalDeleteClicked(int id);
    void signalRenameFailed(std::string& oldName, std::string& newName);
    void signalShowTextAnnotation(int id);
    void signalShowAudioAnnotation(int id);
    void signalHideToolTip();
    void signalShowMaterialType(int id, QRect iconRect);
    void signalShowLeadMode(int leadMode, QRect iconRect);
    void signalIconRectMod(QRect iconRect);
    void signalMaterialUnchecked(int materialID);

public slots:
    void onMaterialAboutToBeAdded(int startPos, int lastPos);
    void onEndMaterialAdded(int startPos, int lastPos);
    void onMaterialAboutToBeRemoved(int startID);
    void onEndMaterialRemoved();
    void onMaterialOrderChanged();

    void onImageScaleFinished();
    void onMaterialRemanentInfoRefreshed();
    void onMaterialColorTagChanged(ColorTag newTag, ColorTag oldTag);
    void onMaterialSSIDChanged(std::string newSSID, std::string oldSSID);
    void onMaterialAnnotationChanged(AnnotationFlag newFlag, AnnotationFlag oldFlag);
    void onMaterialShootTimeChanged(time_t newTime, time_t oldTime);

private:
    MaterialManager* manager() const;
    const std::vector<int>& ids() const;
    Material* materialAt(int row) const;
    void rebuild();
    void connectMaterial(Material* material);
    void addTime(time_t time);
    void removeTime(time_t time);
    std::vector<int>& colorList(int tag);
    void addInstrument(const QString& text);
    void removeInstrument(const QString& text);
    void addMaterialData(int id, Material* material);
    void updateSectionKeys(int id, const Material* material);
    void emitCheckSummary();
    void repaintPendingThumbnails(Collection* postedFor);
    bool rename(const QModelIndex& index, const QVariant& value);
    int senderId() const;

    Collection* m_collection = nullptr;
    std::map<int, int> m_yearCounts;
    std::map<int, int> m_monthCounts;
    std::map<int, int> m_dayCounts;
    std::vector<int> m_colorTagIds[6];
    QMap<QString, int> m_instrumentCounts;
    std::map<int, int> m_checkStates;
    std::vector<int> m_checkOrder;
    std::set<int> m_pendingThumbnailIds;
    std::unordered_map<int, MaterialSectionKeys> m_sectionKeys;
    mutable QPointer<MaterialManager> m_manager; // found once: data() asks for it per call
    // Whether the removal the collection announced began a row removal here.
    bool m_removing = false;
};

} // namespace Tarvik
