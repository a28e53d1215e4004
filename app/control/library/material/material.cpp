/*
 * Keeps one library record, signals its changes and serves its thumbnail from a shared picture
 * cache. getThumbnail answers at once with the cached picture or a default one; on a miss it
 * claims the pending flag and queues a job, which decodes the file on a worker and posts the image
 * back. signalImageUpdate then takes it to onUpDateImage, which fills the cache and emits
 * signalImageScaled, so a view that repaints can find the real picture. The record and the cache
 * are used outside the job; the two sides share just LoadState.
 */
#include "app/control/library/material/material.h"

#include "core/app/programworkerpool.h"
#include "core/app/tserver.h"
#include "core/files/boundedimage.h"
#include "core/posting/posting.h"

#include <QFileInfo>
#include <QPointer>

#include <mutex>

// Registers the default pictures (the linker would drop them otherwise); Q_INIT_RESOURCE must
// be used outside any namespace.
static void initLibraryMaterialResources()
{
    Q_INIT_RESOURCE(librarymaterial);
}

namespace {

// One count for all Materials, raised just before a job is queued, so a start given up for lack of
// a pool is not counted.
std::atomic<int> g_loadsStarted{0};

// May be null, so each user below tests it; without a cache getThumbnail serves default pictures.
PixmapCache* thumbnailCache()
{
    return Tarvik::TServer::pixmapCache();
}

} // namespace

void registerMaterialMetaTypes()
{
    static std::once_flag once;
    // Each constructor comes through here and the flag leaves the work to the first. time_t is
    // registered under that spelling because queued signals look up argument types by name.
    std::call_once(once, [] {
        qRegisterMetaType<ColorTag>("ColorTag");
        qRegisterMetaType<AnnotationFlag>("AnnotationFlag");
        qRegisterMetaType<time_t>("time_t");
        qRegisterMetaType<std::string>("std::string");
        initLibraryMaterialResources();
    });
}

Material::Material(int id)
    : m_id(id), m_loadState(std::make_shared<LoadState>()), m_thumbnailKey(id, std::string(), 1, 0)
{
    registerMaterialMetaTypes();
    m_sql.rowid = id;
    // Sender and receiver are the same object, so an emit on its own thread runs onUpDateImage
    // before the emit returns. The load relies on this to clear pending after the cache is filled.
    connect(this, &Material::signalImageUpdate, this, &Material::onUpDateImage);
}

Material::~Material()
{
    // Lets a job that has not begun to decode give up. The state outlives this object through the
    // shared_ptr the job holds.
    m_loadState->alive.store(false);
    removeThumbnail();
}

bool Material::isThumbnailPending() const
{
    return m_loadState->pending.load();
}

void Material::setFileName(const std::string& name)
{
    if (!name.empty())
        m_sql.file_name = name;
}

void Material::setFilePath(const std::string& path)
{
    if (!path.empty())
        m_sql.file_dir = path;
}

void Material::setDeviceSerial(const std::string& serial)
{
    if (!serial.empty())
        m_sql.device_serial = serial;
}

void Material::setPixelSize(int width, int height)
{
    // Both or neither: 640x0 leaves the old width as well as the old height.
    if (width != 0 && height != 0) {
        m_sql.pixel_width = width;
        m_sql.pixel_height = height;
    }
}

void Material::setShootTime(time_t time)
{
    const time_t old = time_t(m_sql.shoot_time);
    if (old == time)
        return;
    // Stored before the signal, so a slot that calls getShootTime reads the new value; the other
    // signalling setters keep the same order.
    m_sql.shoot_time = int64_t(time);
    emit signalShootTimeChanged(time, old);
}

void Material::setColorTag(int tag)
{
    const int old = m_sql.color;
    if (old == tag)
        return;
    m_sql.color = tag;
    emit signalColorTagChanged(ColorTag(tag), ColorTag(old));
}

void Material::setAnnotationFlag(int flag)
{
    const int old = m_sql.annotation_flag;
    if (old == flag)
        return;
    m_sql.annotation_flag = flag;
    emit signalAnnotationChanged(AnnotationFlag(flag), AnnotationFlag(old));
}

void Material::setAssetId(const std::string& assetId)
{
    if (m_sql.asset_id == assetId)
        return;
    const std::string old = m_sql.asset_id;
    m_sql.asset_id = assetId;
    emit signalSSIDChanged(assetId, old);
}

void Material::setMaterialFlag(int flag)
{
    // Not limited to a change of flag: a repeated 3 removes the thumbnail again, which setSqlInfo
    // needs.
    if (flag == 3)
        removeThumbnail();
    m_sql.material_flag = flag;
}

void Material::setSqlInfo(const AnalyzedMaterialInfo& info)
{
    // A copy first: the record may be this Material's own.
    const MaterialSql r = info.sqlInfo;
    const QImage picture = info.thumbnail;
    setMaterialFlag(r.material_flag);
    // An empty name, path or serial and a size with a zero leave the old values, so these fields
    // merge. Type, reference mark and remarks are overwritten even by zero or empty ones.
    setFileName(r.file_name);
    setFilePath(r.file_dir);
    setPixelSize(r.pixel_width, r.pixel_height);
    setShootTime(time_t(r.shoot_time));
    setDeviceSerial(r.device_serial);
    setColorTag(r.color);
    setAssetId(r.asset_id);
    m_sql.type = r.type;
    m_sql.is_reference = r.is_reference;
    setAnnotationFlag(r.annotation_flag);
    m_sql.textRemark = r.textRemark;
    m_sql.featureFlags = r.featureFlags;
    setThumbnailImage(picture);
    // setThumbnailImage may just have cached a picture; for flag 3 this second call takes it out
    // again. For other flags it stores the same value once more.
    setMaterialFlag(r.material_flag);
    emit signalRemanentInfoRefreshed();
}

QString Material::defaultPicturePath(int type)
{
    switch (type) {
    case 0:
        return QStringLiteral(":/Editor/Default/Images/Default/default_picture_error.svg");
    case 2:
        return QStringLiteral(":/Editor/Default/Images/Default/default_electhermal_image.svg");
    case 3:
        return QStringLiteral(":/Editor/Default/Images/Default/default_offline_image.svg");
    // Types without a case of their own, negative ones included, get the general picture, so the
    // path is never empty.
    default:
        return QStringLiteral(":/Editor/Default/Images/Default/default_picture.svg");
    }
}

QPixmap Material::getThumbnail()
{
    PixmapCache* cache = thumbnailCache();
    // Remembered for the store after the load: when the key is present but yields no usable
    // pixmap, the new picture must replace the entry instead of being inserted.
    const bool held = cache && cache->contains(m_thumbnailKey);
    if (held) {
        QPixmap cached;
        if (cache->find(m_thumbnailKey, &cached) && !cached.isNull())
            return cached;
    }
    const QPixmap fallback(defaultPicturePath(m_sql.type));
    if (m_sql.type == 0)
        return fallback;
    // exchange tests and claims in one step: the first call sees false and starts the load,
    // repaints during the load see true and just get the default picture.
    if (!m_loadState->pending.exchange(true))
        startThumbnailLoad(!held);
    return fallback;
}

void Material::startThumbnailLoad(bool newInsert)
{
    Quillon::BackgroundWorkGroup* pool = Tarvik::programWorkerPool();
    if (!pool || pool->workerCount() == 0) {
        // Gives the claim back; otherwise getThumbnail would not try again once a pool is there.
        m_loadState->pending.store(false);
        return;
    }
    g_loadsStarted.fetch_add(1);
    std::shared_ptr<LoadState> state = m_loadState;
    QPointer<Material> self(this);
    const std::string path = m_sql.file_dir;
    const int flag = m_sql.material_flag;
    // The job may run after the Material is gone, so it captures values instead of this. self is
    // dereferenced only in the posted part, on the thread where Materials are deleted, so it
    // cannot vanish between test and emit.
    pool->enqueue(nullptr, [state, self, path, flag, newInsert]() {
        if (!state->alive.load()) {
            state->pending.store(false);
            return;
        }
        QImage image = loadThumbnail(path, flag);
        if (image.isNull()) {
            state->pending.store(false);
            return;
        }
        const bool posted = postToMainThread([state, self, image, newInsert]() {
            if (self && state->alive.load())
                emit self->signalImageUpdate(image, newInsert);
            state->pending.store(false);
        });
        // The posted lambda normally clears the flag; when posting fails, it has to be done here.
        if (!posted)
            state->pending.store(false);
    });
}

QImage Material::loadThumbnail(const std::string& path, int materialFlag)
{
    if (materialFlag == 2 || path.empty())
        return QImage();
    // The decoder may scale on its own (JPEG at 1/2, 1/4, 1/8); a picture above the limits is
    // not decoded.
    QImage image =
        Tarvik::readBoundedImageFile(QString::fromStdString(path), nullptr, QSize(kThumbnailWidth, kThumbnailHeight)).image;
    if (image.isNull())
        return image;
    // Only shrinks, never enlarges. A 640x480 image becomes 180x135: the width is the tighter
    // limit, and 180 * 480 / 640 = 135 fits within 136.
    if (image.width() > kThumbnailWidth || image.height() > kThumbnailHeight)
        image = image.scaled(kThumbnailWidth, kThumbnailHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

void Material::onUpDateImage(QImage newImage, bool bNewInsert)
{
    if (newImage.isNull())
        return;
    if (PixmapCache* cache = thumbnailCache()) {
        const QPixmap pixmap = QPixmap::fromImage(newImage);
        if (bNewInsert)
            cache->insertThumbnail(m_thumbnailKey, pixmap);
        else
            cache->replaceThumbnail(m_thumbnailKey, pixmap);
    }
    emit signalImageScaled();
}

void Material::setThumbnailImage(const QImage& image)
{
    PixmapCache* cache = thumbnailCache();
    // A null picture leaves the cached one in place.
    if (!image.isNull() && cache) {
        const QPixmap pixmap = QPixmap::fromImage(image);
        if (cache->contains(m_thumbnailKey))
            cache->replaceThumbnail(m_thumbnailKey, pixmap);
        else
            cache->insertThumbnail(m_thumbnailKey, pixmap);
    }
    emit signalImageScaled();
}

void Material::removeThumbnail()
{
    PixmapCache* cache = thumbnailCache();
    if (cache && cache->contains(m_thumbnailKey))
        cache->remove(m_thumbnailKey);
}

int Material::checkFileExists() const
{
    if (m_sql.type == 0)
        return 2;
    return QFileInfo::exists(QString::fromStdString(m_sql.file_dir)) ? 1 : 0;
}

int Material::TestHooks::loadsStarted()
{
    return g_loadsStarted.load();
}

void Material::TestHooks::reset()
{
    g_loadsStarted.store(0);
}
