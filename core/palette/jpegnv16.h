// JPEG bytes to an NV16 picture through the engine's JPEG decoder.
#pragma once

#include <QByteArray>
#include <QSize>

// Nothing happens for an empty JPEG or a 0 x 0 size. Otherwise output becomes the
// width x height x 2 bytes of NV16 that the decoder writes, or an empty array when the
// decoder fails, the size is not positive or width x height x 2 exceeds the decoder's int
// length.
void decodeJpegBytesToNV16(const QByteArray& jpeg, const QSize& size, QByteArray& output);
