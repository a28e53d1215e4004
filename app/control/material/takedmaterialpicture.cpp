// Picture data of a material: parking the JPEGs in the byte-block cache, the edited
// thermal picture in the picture-bytes cache, and the readers of the current thermal JPEG.
#include "app/control/material/takedmaterial.h"

#include "app/control/material/materialtakedmanager.h"
#include "core/app/tserver.h"
#include "core/cache/commonfreecache.h"
#include "core/palette/pictureconvert.h"

#include <cstdint>
#include <limits>

namespace Tarvik {

namespace {

// Stamped into the thermal header when edited bytes become the thermal picture, because the caches
// hold only bytes and the format lives in the header.
constexpr int32_t kJpegFormat = 6;
// The edited picture's key names the thermal picture as its owner word.
constexpr uint32_t kEditedPictureOwner = 3;

// The application's caches; null without an application object.
CommonFreeCache* byteCache()
{
    return TServer::mainByteCache();
}

PictureBytesCache* pictureCache()
{
    return TServer::pictureBytesCache();
}

// The id under which the registry holds the material; 0 when it holds it not.
uint32_t registryIdOf(const TakedMaterial* material)
{
    // The manager is looked up by object name among the application's direct children; one
    // parented deeper is not found, and the id is then 0.
    TServer* app = applicationPointer();
    if (!app)
        return 0;
    auto* manager = app->findChild<MaterialTakedManager*>(QStringLiteral("MaterialTakedManager"),
                                                          Qt::FindDirectChildrenOnly);
    return manager ? manager->getTakedMaterialId(material) : 0;
}

// Parks a held JPEG; the id stays 0 when the cache refuses it or there is none.
void park(OndraSDK::Image& image, uint32_t& cacheId)
{
    // An id other than 0 means the picture is already parked, so repeated calls do nothing. The
    // cache takes a 32-bit length; a longer block would be cut by the cast below and therefore
    // stays held.
    if (cacheId != 0 || image.data.isEmpty() || image.data.length > std::numeric_limits<uint32_t>::max())
        return;
    CommonFreeCache* cache = byteCache();
    if (!cache)
        return;
    uint32_t length = uint32_t(image.data.length);
    const int id = cache->insertBuffer(image.data.data, length);
    // Only a positive id counts as parked. After 0 or a negative one cacheId stays 0, and the
    // readers go on using the image itself.
    if (id > 0) {
        cacheId = uint32_t(id);
        image.data.length = length;
    }
}

// Takes parked bytes back and removes the entry.
void unpark(OndraSDK::Image& image, uint32_t& cacheId)
{
    if (cacheId == 0)
        return;
    if (CommonFreeCache* cache = byteCache()) {
        std::shared_ptr<uint8_t[]> buffer;
        uint32_t length = 0;
        // The buffer is fetched before its entry is removed. If the fetch fails, the image keeps
        // whatever data it has, but the id is cleared all the same, so a lost block is not looked
        // up again.
        if (cache->getResourceBuffer(int(cacheId), buffer, length)) {
            image.data.data = std::move(buffer);
            image.data.length = length;
        }
        cache->remove(int(cacheId));
    }
    cacheId = 0;
}

// Unlike unpark, nothing is fetched back: the cache entry and the held bytes both go. Format and
// dimensions stay in the image header.
void dropParked(OndraSDK::Image& image, uint32_t& cacheId)
{
    if (cacheId != 0) {
        if (CommonFreeCache* cache = byteCache())
            cache->remove(int(cacheId));
        cacheId = 0;
    }
    image.data.clear();
}

// A copy of a parked block; false when the cache lost it.
bool copyParked(uint32_t cacheId, std::vector<uint8_t>& bytes)
{
    CommonFreeCache* cache = byteCache();
    return cache && cache->copyResource(int(cacheId), bytes);
}

// The header comes from the image even when the bytes come from a cache. Width and height are
// narrowed to 16 bits, so they must not exceed 65535 to arrive unchanged.
void setHeader(PictureInfo& picture, const OndraSDK::Image& image, uint32_t cacheId)
{
    picture.iPictureType = analysisImageType(image.format);
    picture.iCacheId = int32_t(cacheId);
    picture.wWidth = uint16_t(image.width);
    picture.wHeight = uint16_t(image.height);
    picture.byBitsPerPixel = uint8_t(image.bitsPerPixel);
}

// Pairs a header with bytes that were read separately. Empty bytes give an image that still has
// its dimensions but no data.
OndraSDK::Image heldCopy(const OndraSDK::Image& header, const std::vector<uint8_t>& bytes)
{
    OndraSDK::Image image;
    image.format = header.format;
    image.width = header.width;
    image.height = header.height;
    image.bitsPerPixel = header.bitsPerPixel;
    image.data.assign(bytes.data(), bytes.size());
    return image;
}

// The current thermal JPEG: false (picture untouched) when a parked block is lost.
bool readThermal(const OndraSDK::Image& thermal, uint32_t cacheId, const ImageCacheKey& key, PictureInfo& picture)
{
    // The edited picture has precedence over the parked one, and that one over the held one. A
    // valid key whose entry is gone does not fail here; the search simply moves on to the next
    // source.
    if (key.isValid()) {
        PictureBytesCache* cache = pictureCache();
        std::vector<uint8_t> bytes;
        if (cache && cache->copy(key.toString(), &bytes)) {
            setHeader(picture, thermal, cacheId);
            picture.vecData = std::move(bytes);
            return true;
        }
    }
    if (cacheId != 0) {
        std::vector<uint8_t> bytes;
        if (!copyParked(cacheId, bytes))
            return false;
        setHeader(picture, thermal, cacheId);
        picture.vecData = std::move(bytes);
        return true;
    }
    // The last resort succeeds even when the held image is empty, so a result of true does not
    // promise any bytes.
    copySdkImage(picture, thermal);
    return true;
}

} // namespace

// Selectors 2, 4 and 7 free the display pixels, 3 frees both JPEGs wherever they are, and other
// values do nothing. Selector 3 leaves m_EditedPictureKey alone, so an edited picture remains
// readable afterwards.
void TakedMaterial::releaseImageData(int selector)
{
    switch (selector) {
    case 2:
    case 4:
    case 7:
        m_DisplayImage.data.clear();
        break;
    case 3:
        dropParked(m_ThermalJpeg, m_ThermalJpegCacheId);
        dropParked(m_VisibleJpeg, m_VisibleJpegCacheId);
        break;
    default:
        break;
    }
}

// An edited thermal picture is passed over, because setThermalJpegData leaves its held data empty
// once the picture-bytes cache has accepted it.
void TakedMaterial::cacheImages()
{
    park(m_ThermalJpeg, m_ThermalJpegCacheId);
    park(m_VisibleJpeg, m_VisibleJpegCacheId);
}

// Brings the pictures back into the material and gives up their cache entries. The edited bytes
// are restored first. The thermal unpark after them has nothing to fetch, since an edit sets
// m_ThermalJpegCacheId to 0; with an id still set, the parked original would overwrite the edit.
void TakedMaterial::uncacheImages()
{
    if (m_EditedPictureKey.isValid()) {
        const QString text = m_EditedPictureKey.toString();
        PictureBytesCache* cache = pictureCache();
        std::vector<uint8_t> bytes;
        if (cache && cache->copy(text, &bytes)) {
            m_ThermalJpeg.format = kJpegFormat;
            m_ThermalJpeg.data.assign(bytes.data(), bytes.size());
        }
        if (cache)
            cache->remove(text);
        m_EditedPictureKey = ImageCacheKey();
    }
    unpark(m_ThermalJpeg, m_ThermalJpegCacheId);
    unpark(m_VisibleJpeg, m_VisibleJpegCacheId);
}

// Gives up the cache entries without reading them back, so parked and edited bytes are gone
// afterwards, in contrast to uncacheImages. The ids and the key are reset even when there is no
// cache, so nothing refers to an old entry.
void TakedMaterial::dropCacheEntries()
{
    if (CommonFreeCache* cache = byteCache()) {
        if (m_ThermalJpegCacheId != 0)
            cache->remove(int(m_ThermalJpegCacheId));
        if (m_VisibleJpegCacheId != 0)
            cache->remove(int(m_VisibleJpegCacheId));
    }
    m_ThermalJpegCacheId = 0;
    m_VisibleJpegCacheId = 0;
    if (m_EditedPictureKey.isValid()) {
        if (PictureBytesCache* cache = pictureCache())
            cache->remove(m_EditedPictureKey.toString());
        m_EditedPictureKey = ImageCacheKey();
    }
}

// Answers without copying any bytes. A valid key is taken as a yes without asking its cache, a
// parked block is checked in the cache, and a held picture needs bytes and at least one dimension
// other than 0.
bool TakedMaterial::hasThermalPicture() const
{
    if (m_EditedPictureKey.isValid())
        return true;
    if (m_ThermalJpegCacheId != 0) {
        CommonFreeCache* cache = byteCache();
        return cache && cache->hasValidData(int(m_ThermalJpegCacheId));
    }
    if (m_ThermalJpeg.data.isEmpty())
        return false;
    return m_ThermalJpeg.width != 0 || m_ThermalJpeg.height != 0;
}

PictureInfo TakedMaterial::getThermalJpegData() const
{
    PictureInfo picture;
    // The result is ignored: when a parked block is lost, the caller gets a default PictureInfo.
    // The getThermalPicture readers return null or false in that case.
    readThermal(m_ThermalJpeg, m_ThermalJpegCacheId, m_EditedPictureKey, picture);
    return picture;
}

void TakedMaterial::getThermalJpegData(PictureInfo& picture) const
{
    picture = getThermalJpegData();
}

std::shared_ptr<PictureInfo> TakedMaterial::getThermalPicture() const
{
    auto picture = std::make_shared<PictureInfo>();
    setHeader(*picture, m_ThermalJpeg, m_ThermalJpegCacheId);
    if (!readThermal(m_ThermalJpeg, m_ThermalJpegCacheId, m_EditedPictureKey, *picture))
        return nullptr;
    return picture;
}

bool TakedMaterial::getThermalPicture(std::shared_ptr<PictureInfo>& picture) const
{
    picture = getThermalPicture();
    return picture != nullptr;
}

void TakedMaterial::setThermalJpegData(const PictureInfo& picture)
{
    // An empty picture is ignored, so this method cannot be used to erase the current one.
    if (picture.vecData.empty())
        return;
    PictureBytesCache* pictures = pictureCache();
    if (m_EditedPictureKey.isValid() && pictures) {
        const QString text = m_EditedPictureKey.toString();
        if (pictures->contains(text)) {
            // The same key is used again, so the old entry goes before the new bytes are inserted.
            // The header is left as the first edit set it.
            pictures->remove(text);
            if (!pictures->insertIfRoom(text, picture.vecData)) {
                // Lost the place in between: hold the bytes instead.
                m_EditedPictureKey = ImageCacheKey();
                m_ThermalJpeg.data.assign(picture.vecData.data(), picture.vecData.size());
            }
            return;
        }
    }
    // First edit of a parked picture. The parked original is given up and its id set to 0, so that
    // no reader can prefer it to the edit. The header fields are taken over at once, because
    // readThermal fills its header from m_ThermalJpeg.
    if (m_ThermalJpegCacheId != 0) {
        if (CommonFreeCache* cache = byteCache())
            cache->remove(int(m_ThermalJpegCacheId));
        m_ThermalJpegCacheId = 0;
        m_ThermalJpeg.format = kJpegFormat;
        m_ThermalJpeg.bitsPerPixel = picture.byBitsPerPixel;
        m_ThermalJpeg.width = picture.wWidth;
        m_ThermalJpeg.height = picture.wHeight;
        // The registry id is part of the key, so two registered materials showing the same file
        // get separate edited pictures.
        const ImageCacheKey key(m_FileInfo.iLibraryId, m_FileInfo.strFilePath, kEditedPictureOwner,
                                int(registryIdOf(this)));
        if (pictures && pictures->insertIfRoom(key.toString(), picture.vecData)) {
            m_EditedPictureKey = key;
            // The cache now has the bytes, and dropping the held ones also keeps cacheImages from
            // parking an outdated picture.
            m_ThermalJpeg.data.clear();
        } else {
            // The picture-bytes cache is full: keep the edit here.
            m_EditedPictureKey = ImageCacheKey();
            m_ThermalJpeg.data.assign(picture.vecData.data(), picture.vecData.size());
        }
        m_Modified = true;
        return;
    }
    // A key whose entry the cache no longer holds names nothing.
    m_EditedPictureKey = ImageCacheKey();
    m_ThermalJpeg = fromAnalysisImage(picture);
    m_ThermalJpeg.format = kJpegFormat;
}

void TakedMaterial::setThermalJpegData(const std::shared_ptr<PictureInfo>& picture)
{
    if (picture)
        setThermalJpegData(*picture);
}

OndraSDK::Image TakedMaterial::ownedThermalJpeg() const
{
    if (!m_EditedPictureKey.isValid() && m_ThermalJpegCacheId == 0)
        return m_ThermalJpeg; // held bytes are never written in place: sharing them is safe
    // Parked and edited bytes have to be read out of their cache. If a parked block is lost, the
    // result has a header but empty data.
    return heldCopy(m_ThermalJpeg, getThermalJpegData().vecData);
}

OndraSDK::Image TakedMaterial::ownedVisibleJpeg() const
{
    if (m_VisibleJpegCacheId == 0)
        return m_VisibleJpeg;
    std::vector<uint8_t> bytes;
    copyParked(m_VisibleJpegCacheId, bytes); // a lost block is copied empty
    return heldCopy(m_VisibleJpeg, bytes);
}

} // namespace Tarvik
