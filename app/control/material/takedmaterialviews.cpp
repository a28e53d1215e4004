// Views of a material shared by every kind: alignment, resolution, the visible, analysed
// and pseudo-colour pictures.
#include "app/control/material/takedmaterial.h"

#include "core/app/tserver.h"
#include "core/cache/commonfreecache.h"
#include "core/palette/pictureconvert.h"

#include <mutex>

// Registers this library's resources (the linker would drop them otherwise);
// Q_INIT_RESOURCE must be used outside any namespace.
static void initMaterialResources()
{
    Q_INIT_RESOURCE(calidrex_material);
}

namespace Tarvik {

namespace {

// A Qt resource path, so it resolves only after initMaterialResources has run; getPseudoColorImage
// sees to that before loading it.
constexpr const char* kPaletteZeroPicture = ":/Editor/ColorMode/Images/ColorCode/bairen.png";

// Keeps the shared bytes of a picture alive for as long as a QImage laid over them.
void releaseBlock(void* holder)
{
    // The holder is the heap copy made in rgbImageOverBlock. Deleting it gives up one reference,
    // so the bytes survive while another owner still shares them.
    delete static_cast<std::shared_ptr<uint8_t[]>*>(holder);
}

} // namespace

FusionMatchBlock TakedMaterial::currentMatchBlock() const
{
    return fusionMatchBlockOf(m_ImageFusionParams);
}

// Counterpart of currentMatchBlock. The block's width and height go into scaleX and scaleY, which
// getImageResolution reads as the display size.
void TakedMaterial::setCurrentMatchBlock(const FusionMatchBlock& block)
{
    m_ImageFusionParams.matchValues = {block.offsetX, block.offsetY, block.regionWidth, block.regionHeight};
    m_ImageFusionParams.scaleBasis = block.basicRatio;
    m_ImageFusionParams.scaleX = int32_t(block.width);
    m_ImageFusionParams.scaleY = int32_t(block.height);
}

void TakedMaterial::getImageMatchParam(ImageMatchParam& param) const
{
    param = scaleOffsetFromFusionRegion(currentMatchBlock());
}

// Moves the current block to a new placement. The caller's basic_ratio is replaced by the block's
// own before the conversion: with a block ratio of 2 and a passed ratio of 5, the conversion gets
// 2. The block's width and height are not taken from the result.
void TakedMaterial::setImageMatchParam(const ImageMatchParam& param)
{
    FusionMatchBlock block = currentMatchBlock();
    ImageMatchParam copy = param;
    copy.basic_ratio = block.basicRatio;
    const FusionMatchBlock placed = fusionRegionFromScaleOffset(copy, fusionWidth(), fusionHeight());
    block.offsetX = placed.offsetX;
    block.offsetY = placed.offsetY;
    block.regionWidth = placed.regionWidth;
    block.regionHeight = placed.regionHeight;
    block.basicRatio = placed.basicRatio;
    setCurrentMatchBlock(block);
}

void TakedMaterial::getDefaultImageMatchParam(ImageMatchParam& param) const
{
    param = scaleOffsetFromFusionRegion(m_AnalyzeResult.matchBlock);
}

// Unlike setImageMatchParam, this uses the caller's basic_ratio as given and replaces the whole
// block of the analysis result.
void TakedMaterial::setDefaultImageMatchParam(const ImageMatchParam& param)
{
    m_AnalyzeResult.matchBlock = fusionRegionFromScaleOffset(param, fusionWidth(), fusionHeight());
    countChange();
}

void TakedMaterial::getImageResolution(ImageResolution& r) const
{
    r.rawSize = {m_RawDataInfo.width, m_RawDataInfo.height};
    const bool visible = !m_VisibleJpeg.data.isEmpty() && (m_VisibleJpeg.width != 0 || m_VisibleJpeg.height != 0);
    const bool fusionSize = m_ImageFusionParams.scaleX != 0 || m_ImageFusionParams.scaleY != 0;
    // The fusion size counts only while there is a visible picture to fuse with. With raw 384x288
    // and fusion 640x480, the display is 640x480 with a visible picture and 384x288 without one.
    const PictureSize display = fusionSize && visible
        ? PictureSize{m_ImageFusionParams.scaleX, m_ImageFusionParams.scaleY}
        : r.rawSize;
    r.thermalSize = {m_ThermalJpeg.width, m_ThermalJpeg.height};
    if (r.thermalSize.width == 0 && r.thermalSize.height == 0)
        r.thermalSize = display;
    r.visibleSize = {m_VisibleJpeg.width, m_VisibleJpeg.height};
    r.displaySize = r.displaySizeB = r.displaySizeC = display;
    // Dividing by 64.0 keeps the fraction: a generalValue of 96 gives 1.5.
    r.scale = float(m_DeviceInfo.generalValue / 64.0);
}

void TakedMaterial::getVisibleJpegData(PictureInfo& picture) const
{
    // Id 0 means the material holds the bytes itself; with another id they are fetched from the
    // shared cache.
    if (m_VisibleJpegCacheId == 0) {
        copySdkImage(picture, m_VisibleJpeg);
        return;
    }
    CommonFreeCache* cache = TServer::mainByteCache();
    std::vector<uint8_t> bytes;
    // When the cache is missing or cannot deliver, the caller's picture stays exactly as it was
    // passed in.
    if (!cache || !cache->copyResource(int(m_VisibleJpegCacheId), bytes))
        return;
    picture.iPictureType = analysisImageType(m_VisibleJpeg.format);
    picture.iCacheId = int32_t(m_VisibleJpegCacheId);
    picture.wWidth = uint16_t(m_VisibleJpeg.width);
    picture.wHeight = uint16_t(m_VisibleJpeg.height);
    picture.byBitsPerPixel = uint8_t(m_VisibleJpeg.bitsPerPixel);
    picture.vecData = std::move(bytes);
}

std::shared_ptr<PictureInfo> TakedMaterial::getVisiblePicture() const
{
    auto picture = std::make_shared<PictureInfo>();
    getVisibleJpegData(*picture);
    return picture;
}

void TakedMaterial::getAnalyzedImageData(PictureInfo& picture) const
{
    picture = toAnalysisImage(m_AnalyzeResult.analysedImage);
}

void TakedMaterial::setAnalyzedImage(const PictureInfo& picture)
{
    m_AnalyzeResult.analysedImage = fromAnalysisImage(picture);
}

namespace {

// Takes size and depth from the header without looking into the bytes, so both must describe the
// same picture. The format becomes 6 whatever the header says.
OndraSDK::Image jpegOf(const OndraSDK::Image& header, const std::vector<uint8_t>& bytes)
{
    OndraSDK::Image image;
    image.format = 6;
    image.width = header.width;
    image.height = header.height;
    image.bitsPerPixel = header.bitsPerPixel;
    image.data.assign(bytes.data(), bytes.size());
    return image;
}

} // namespace

OndraSDK::Image TakedMaterial::savableThermalJpeg() const
{
    return jpegOf(m_ThermalJpeg, getThermalJpegData().vecData);
}

OndraSDK::Image TakedMaterial::savableVisibleJpeg() const
{
    // Going through getVisibleJpegData also covers bytes kept in the cache. If they cannot be
    // fetched, the result has the header's size but no data.
    PictureInfo picture;
    getVisibleJpegData(picture);
    return jpegOf(m_VisibleJpeg, picture.vecData);
}

QImage TakedMaterial::getPseudoColorImage() const
{
    if (m_ImagePaletteParams.paletteType == 0) {
        static std::once_flag once;
        std::call_once(once, initMaterialResources);
        return QImage(QString::fromLatin1(kPaletteZeroPicture));
    }
    return rgbImageOverBlock(m_AnalyzeResult.pseudoColorImage);
}

QImage rgbImageOverBlock(const OndraSDK::Image& picture)
{
    if (picture.width <= 0 || picture.height <= 0 || picture.data.isEmpty())
        return QImage();
    // Lines are packed without padding: 640 pixels take 1920 bytes, and 480 such lines need at
    // least 921600. The cast comes first so that the products are formed in 64 bits.
    const uint64_t lineBytes = 3 * uint64_t(picture.width);
    // QImage takes the line length as an int, hence the second test.
    if (picture.data.length < lineBytes * uint64_t(picture.height) || lineBytes > uint64_t(INT32_MAX))
        return QImage();
    // This extra reference keeps the pixels alive until the last QImage sharing them is gone and
    // releaseBlock runs. The line length is passed explicitly because QImage would otherwise
    // expect lines aligned to 4 bytes.
    auto* holder = new std::shared_ptr<uint8_t[]>(picture.data.data);
    // Read-only: a change to the QImage works on a copy of the pixels.
    return QImage(static_cast<const uchar*>(holder->get()), picture.width, picture.height, int(lineBytes),
                  QImage::Format_RGB888, releaseBlock, holder);
}

} // namespace Tarvik
