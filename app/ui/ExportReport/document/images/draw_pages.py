# Draws the page pictures of the report editor's page list (210 x 297, one pixel a millimetre).
import struct, zlib, sys
W, H = 210, 297
def canvas(): return [[(255,255,255)]*W for _ in range(H)]
def rect(c, x, y, w, h, col):
    for j in range(y, y+h):
        for i in range(x, x+w):
            if 0 <= i < W and 0 <= j < H: c[j][i] = col
def frame(c, x, y, w, h, col):
    rect(c, x, y, w, 1, col); rect(c, x, y+h-1, w, 1, col); rect(c, x, y, 1, h, col); rect(c, x+w-1, y, 1, h, col)
def save(c, path):
    raw = b''.join(b'\x00' + bytes(v for px in row for v in px) for row in c)
    def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', W, H, 8, 2, 0, 0, 0)) + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    open(path, 'wb').write(png)
dark, grey, light, edge = (60,60,60), (170,170,170), (220,228,240), (200,200,200)
out = sys.argv[1]
# Cover: a logo, the report title and the 4 x 2 table, in the vertical middle.
c = canvas(); frame(c, 0, 0, W, H, edge)
rect(c, 85, 95, 40, 20, (40,110,190)); rect(c, 92, 102, 26, 6, (255,255,255))
rect(c, 45, 128, 120, 9, dark)
for r in range(4):
    y = 150 + r*10
    frame(c, 35, y, 141, 11, dark); rect(c, 105, y, 1, 11, dark)
    rect(c, 70, y+4, 30, 3, grey); rect(c, 110, y+4, 40 - r*5, 3, grey)
save(c, out + '/CoverPageItemObj.png')
# Appendix: the appendix heading and lines of text below it.
c = canvas(); frame(c, 0, 0, W, H, edge)
rect(c, 20, 22, 60, 8, dark)
for r in range(9):
    rect(c, 20, 42 + r*9, 170 - (r % 3)*25, 3, grey)
save(c, out + '/AppendixPageItemObj.png')
