// libvips as a thumbnail peer, in process: a picture file read into memory, then
// vips_thumbnail_buffer to the box size (shrink-on-load for JPEG, then a Lanczos reduce, as
// vipsthumbnail does) and the pixels written to memory with vips_image_write_to_memory, with
// no encoding and no file written, as our loaders leave a QImage in memory. libvips' operation
// cache is off (every call decodes afresh) and its own worker threads are set to one, so the
// thread count is the caller's. Its run-time compiled (liborc) vector code is off: with the
// cache off every call compiles and frees its own programs, and liborc's free from several
// threads at once corrupted the heap here in about one run of the peer in twelve (double free
// in orc_code_free); the peer's time was the same without it (1.32 against 1.46 s for 500).
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// GLib's headers use names Qt defines as keywords.
#pragma push_macro("signals")
#pragma push_macro("slots")
#undef signals
#undef slots
#include <vips/vips.h>
#include <vips/vector.h>
#pragma pop_macro("slots")
#pragma pop_macro("signals")

namespace VipsPeer {

// Once per process, before any other call.
inline bool start(const char* programName)
{
    static const bool ready = [programName] {
        if (VIPS_INIT(programName) != 0)
            return false;
        vips_cache_set_max(0);
        vips_concurrency_set(1);
        vips_vector_set_enabled(FALSE);
        return true;
    }();
    return ready;
}

// The thumbnail of the file at path inside width x height, its pixels in memory; the
// number of pixel bytes, 0 on failure.
inline size_t thumbnail(const QString& path, int width, int height)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray bytes = file.readAll();
    VipsImage* image = nullptr;
    if (vips_thumbnail_buffer(const_cast<char*>(bytes.constData()), size_t(bytes.size()), &image, width, "height",
                              height, nullptr) != 0) {
        vips_error_clear();
        return 0;
    }
    size_t size = 0;
    void* pixels = vips_image_write_to_memory(image, &size);
    g_object_unref(image);
    if (!pixels)
        return 0;
    g_free(pixels);
    return size;
}

// Frees libvips' per-thread state; every thread that called thumbnail() calls it before it ends.
inline void threadDone()
{
    vips_thread_shutdown();
}

} // namespace VipsPeer
