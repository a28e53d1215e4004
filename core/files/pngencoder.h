// A PNG writer for pictures the program writes often: the report's pictures and the picture
// cells' cached results. Eight-bit RGB, or RGBA when the picture has an alpha channel, any
// PNG reader decodes it to the picture's own pixels.
//
// Compact: every row gets the filter whose output sums smallest (the usual adaptive choice),
// and the rows are deflated in one piece by libdeflate; at least as small as Qt's writer at
// its default compression and a fraction of its time. Stored: no filter search and stored
// deflate blocks, for entries that live only as long as the process.
#pragma once

#include <cstdint>
#include <vector>

class QImage;

enum class PngCompression { Stored, Compact };

// The picture as a PNG file; empty for a null picture or one too large for a PNG chunk.
// The picture's resolution is kept (a pHYs chunk) when it has one.
std::vector<uint8_t> encodePng(const QImage& picture, PngCompression compression);
