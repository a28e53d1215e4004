// One file of the material library in memory: its library id, its record (the row of the
// materials table and the remarks read from the file) and its thumbnail in the
// application's picture cache. MaterialManager creates, owns and deletes materials; views
// connect to the signals to repaint.
//
// Threads: a Material lives on the GUI thread. Only the thumbnail load runs on a worker; it
// gets the path and the material flag by value and shares a small state with the Material
// (alive, pending), so the Material never waits for it and it never touches a deleted one.
#pragma once

#include "app/control/library/records/libraryrecords.h"
#include "core/cache/imagecaches.h"
#include "core/tags/colortags.h"

#include <QImage>
#include <QMetaType>
#include <QObject>
#include <QPixmap>
#include <QString>

#include <atomic>
#include <ctime>
#include <memory>
#include <string>

// Which remarks a file carries.
enum AnnotationFlag : int {
    AnnotationFlag_NotRead = 0,
    AnnotationFlag_Text = 1,
    AnnotationFlag_Voice = 2,
    AnnotationFlag_TextAndVoice = 3,
    AnnotationFlag_None = 4,
};

Q_DECLARE_METATYPE(ColorTag)
Q_DECLARE_METATYPE(AnnotationFlag)
Q_DECLARE_METATYPE(std::string)

// Registers ColorTag, AnnotationFlag, time_t and std::string for queued connections (once).
void registerMaterialMetaTypes();

class Material : public QObject
{
    Q_OBJECT
public:
    // Thumbnail edge limits (the picture cache's thumbnail size).
    static constexpr int kThumbnailWidth = 180;
    static constexpr int kThumbnailHeight = 136;

    explicit Material(int id);
    // Marks the shared load state dead and removes the thumbnail; never waits for a load.
    ~Material() override;

    int getId() const { return m_id; }
    int getType() const { return m_sql.type; }
    int getAnnotationFlag() const { return m_sql.annotation_flag; }
    int getColorTag() const { return m_sql.color; }
    time_t getShootTime() const { return time_t(m_sql.shoot_time); }
    int getIsReference() const { return m_sql.is_reference; }
    int getMaterialFlag() const { return m_sql.material_flag; }
    std::string getFileName() const { return m_sql.file_name; }
    std::string getFilePath() const { return m_sql.file_dir; }
    std::string getAssetId() const { return m_sql.asset_id; }
    std::string getDeviceSerial() const { return m_sql.device_serial; }
    int getPixelWidth() const { return m_sql.pixel_width; }
    int getPixelHeight() const { return m_sql.pixel_height; }
    const Tarvik::TextRemarkInfo& getTextRemark() const { return m_sql.textRemark; }
    const FeatureFlags& getVoiceRemark() const { return m_sql.featureFlags; }
    MaterialSql sqlInfo() const { return m_sql; }
    // Whether the row was changed after it was made (modify_time differs from create_time).
    bool isModified() const { return m_sql.modify_time != m_sql.create_time; }
    const ImageCacheKey& thumbnailKey() const { return m_thumbnailKey; }
    bool isThumbnailPending() const;

    // Plain setters: names only when non-empty, the size only when both values are non-zero.
    void setFileName(const std::string& name);
    void setFilePath(const std::string& path);
    void setDeviceSerial(const std::string& serial);
    void setPixelSize(int width, int height);
    void setIsReference(int value) { m_sql.is_reference = value; }
    void setType(int type) { m_sql.type = type; }

    // Setters that signal (new, old) when the value changes.
    void setShootTime(time_t time);
    void setColorTag(int tag);
    void setAnnotationFlag(int flag);
    void setAssetId(const std::string& assetId);

    // Flag 3 (file lost) drops the thumbnail first.
    void setMaterialFlag(int flag);
    void setTextRemark(const Tarvik::TextRemarkInfo& remark) { m_sql.textRemark = remark; }
    void setVoiceRemark(const FeatureFlags& flags) { m_sql.featureFlags = flags; }
    // Takes a whole record (and its picture) in the fixed order of the library.
    void setSqlInfo(const AnalyzedMaterialInfo& info);

    // The cached thumbnail, or the default picture of the type while one background load
    // (never for type 0) fetches the real one.
    QPixmap getThumbnail();
    // Puts a non-null picture into the cache (scaled to the thumbnail size); always signals.
    void setThumbnailImage(const QImage& image);
    void removeThumbnail();
    // 2 for type 0, else 1 when the file exists and 0 when not.
    int checkFileExists() const;

    // Resource path of the default picture of a type.
    static QString defaultPicturePath(int type);
    // Reads the picture at path as a thumbnail within 180x136 (aspect kept); null when it
    // cannot be read or the material flag is 2 (not a picture the program reads). The decoder
    // works at reduced scale where the format allows.
    static QImage loadThumbnail(const std::string& path, int materialFlag);

    // Test hook: background loads started by getThumbnail since the last reset.
    struct TestHooks
    {
        static int loadsStarted();
        static void reset();
    };

signals:
    void signalImageScaled();
    void signalColorTagChanged(ColorTag newColorTag, ColorTag oldColorTag);
    void signalSSIDChanged(std::string, std::string);
    void signalAnnotationChanged(AnnotationFlag newAnnotationFlag, AnnotationFlag oldAnnotationFlag);
    void signalShootTimeChanged(time_t newShootTime, time_t);
    void signalRemanentInfoRefreshed();
    void signalImageUpdate(QImage newImage, bool bNewInsert);

public slots:
    void onUpDateImage(QImage newImage, bool bNewInsert);

private:
    struct LoadState
    {
        std::atomic<bool> alive{true};
        std::atomic<bool> pending{false};
    };
    void startThumbnailLoad(bool newInsert);

    int m_id = 0;
    MaterialSql m_sql;
    std::shared_ptr<LoadState> m_loadState;
    ImageCacheKey m_thumbnailKey;
};
