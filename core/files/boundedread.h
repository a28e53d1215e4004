// Reading a file of bounded size whole. QIODevice::read(maxSize) allocates a buffer of
// maxSize before it reads anything, so reading a small template, logo or work file with its
// cap (up to 64 MiB) allocated, and with a sanitizer poisoned, the whole cap at every read.
#pragma once

#include <QByteArray>
#include <QtGlobal>

class QIODevice;

// At most maxBytes of the device from its position, read in pieces as large as what the
// device still holds (at least 64 KiB for a device that tells no size), so that the buffer
// only grows with what is read. Callers that refuse a file over a cap pass the cap plus one
// and compare.
QByteArray readUpTo(QIODevice& device, qint64 maxBytes);
