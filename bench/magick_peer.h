// ImageMagick as a drawing peer, in process through MagickCore (Debian libmagickcore-6.q16-dev),
// doing what `convert in.jpg -fill none -stroke #08FF00 -draw RECTS -stroke none -fill white
// -pointsize 12 -draw LABELS -quality 100 out.jpg` does: decode the JPEG, draw the rectangles'
// outlines, draw the labels, encode at quality 100 and write the file; without a process
// started per picture and on one thread (ImageMagick's OpenMP threads set to one, as our
// painter runs on one).
#pragma once

#include <QByteArray>
#include <QString>

#include <magick/MagickCore.h>

#include <cstring>

namespace MagickPeer {

// Once per process, before any other call.
inline bool start(const char* programName)
{
    static const bool ready = [programName] {
        MagickCoreGenesis(programName, MagickFalse);
        return SetMagickResourceLimit(ThreadResource, 1) == MagickTrue;
    }();
    return ready;
}

namespace detail {

inline bool copyName(char* target, const QString& path)
{
    const QByteArray name = path.toLocal8Bit();
    if (name.size() >= MaxTextExtent)
        return false;
    std::memcpy(target, name.constData(), size_t(name.size()) + 1);
    return true;
}

inline bool draw(Image* image, const ImageInfo* info, const QByteArray& primitive, const char* fill,
                 const char* stroke, double pointSize, ExceptionInfo* exception)
{
    DrawInfo* drawing = CloneDrawInfo(info, nullptr);
    CloneString(&drawing->primitive, primitive.constData());
    QueryColorCompliance(fill, AllCompliance, &drawing->fill, exception);
    QueryColorCompliance(stroke, AllCompliance, &drawing->stroke, exception);
    drawing->pointsize = pointSize;
    const bool drawn = DrawImage(image, drawing) == MagickTrue;
    DestroyDrawInfo(drawing);
    return drawn;
}

} // namespace detail

// The picture at input with the rectangles (a -draw primitive string) outlined in #08FF00 and
// the labels (another) in white at 12 points, written to output as a JPEG of quality 100.
inline bool drawAndWrite(const QString& input, const QString& rectangles, const QString& labels,
                         const QString& output)
{
    ExceptionInfo* exception = AcquireExceptionInfo();
    ImageInfo* info = CloneImageInfo(nullptr);
    bool done = false;
    if (detail::copyName(info->filename, input)) {
        Image* image = ReadImage(info, exception);
        if (image) {
            info->quality = 100;
            done = detail::draw(image, info, rectangles.toUtf8(), "none", "#08FF00", 12, exception)
                   && detail::draw(image, info, labels.toUtf8(), "white", "none", 12, exception)
                   && detail::copyName(image->filename, output) && WriteImage(info, image) == MagickTrue
                   && image->exception.severity < ErrorException;
            DestroyImage(image);
        }
    }
    DestroyImageInfo(info);
    done = done && exception->severity < ErrorException;
    DestroyExceptionInfo(exception);
    return done;
}

} // namespace MagickPeer
