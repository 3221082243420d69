#!/usr/bin/env python3
"""Writes the seed files of the PNG fuzz corpus: small valid images of each colour type, bit
depth, tRNS and interlace, and some broken ones. Run once; the output is committed.
Usage: make_corpus.py OUTPUT_DIR (tests/fuzz/corpus/png)"""
import os
import struct
import sys
import zlib

ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


def chunk(kind, data, bad_crc=False):
    crc = zlib.crc32(kind + data) ^ (1 if bad_crc else 0)
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", crc)


def pack_row(samples, depth):
    if depth == 16:
        return b"".join(struct.pack(">H", s) for s in samples)
    if depth == 8:
        return bytes(samples)
    out, bits = bytearray(), 0
    for s in samples:
        if bits % 8 == 0:
            out.append(0)
        out[-1] |= s << (8 - depth - bits % 8)
        bits += depth
    return bytes(out)


def filtered(width, height, color_type, depth, interlace, sample):
    channels = CHANNELS[color_type]
    unit = max(1, channels * depth // 8)
    out = bytearray()
    for x0, y0, dx, dy in ADAM7 if interlace else [(0, 0, 1, 1)]:
        xs, prior = range(x0, width, dx), None
        if not xs:
            continue
        for row_index, y in enumerate(range(y0, height, dy)):
            row = pack_row([sample(x, y, c) for x in xs for c in range(channels)], depth)
            kind = row_index % 3  # None, Sub, Up
            out.append(kind)
            for i, value in enumerate(row):
                left = row[i - unit] if i >= unit else 0
                up = prior[i] if prior else 0
                out.append((value - (left if kind == 1 else up if kind == 2 else 0)) & 0xFF)
            prior = row
    return bytes(out)


def png(width, height, color_type, depth, interlace=0, palette=None, trns=None, extra=b"", idat=None, limit=None):
    limit = limit or (len(palette) // 3 if palette else 1 << depth)
    data = filtered(width, height, color_type, depth, interlace,
                    lambda x, y, c: (x * 7 + y * 13 + c * 5) % limit)
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, color_type, 0, 0, interlace))
    out += extra
    if palette:
        out += chunk(b"PLTE", palette)
    if trns:
        out += chunk(b"tRNS", trns)
    out += chunk(b"IDAT", idat if idat is not None else zlib.compress(data, 9))
    return out + chunk(b"IEND", b"")


def main(outdir):
    os.makedirs(outdir, exist_ok=True)
    palette = bytes(range(0, 48))
    seeds = {
        "rgba8_sprite.png": png(12, 10, 6, 8, extra=chunk(b"tEXt", b"Software\0seed") + chunk(b"iTXt", b"XML\0\0\0\0\0<x/>")),
        "rgba16_adam7.png": png(9, 7, 6, 16, interlace=1),
        "rgb8.png": png(7, 5, 2, 8),
        "rgb16_trns.png": png(6, 4, 2, 16, trns=struct.pack(">HHH", 0, 5, 10)),
        "grey1.png": png(13, 3, 0, 1),
        "grey4_trns_adam7.png": png(10, 9, 0, 4, interlace=1, trns=struct.pack(">H", 3)),
        "grey16.png": png(4, 4, 0, 16),
        "greyalpha8.png": png(5, 6, 4, 8),
        "palette2_trns.png": png(9, 4, 3, 2, palette=palette[:12], trns=b"\x00\x80"),
        "palette8.png": png(6, 6, 3, 8, palette=palette),
    }
    good = seeds["rgba8_sprite.png"]
    seeds.update({
        "broken_crc.png": good[:-5] + bytes([good[-5] ^ 1]) + good[-4:],
        "broken_truncated.png": good[: len(good) // 2],
        "broken_filter_type.png": png(4, 2, 6, 8, idat=zlib.compress(b"\x07" + bytes(16) + b"\x00" + bytes(16))),
        "broken_long_data.png": png(4, 2, 6, 8, idat=zlib.compress(bytes(40))),
        "broken_palette_index.png": png(4, 4, 3, 8, palette=palette[:6], limit=5),
        "broken_order.png": good[:33] + chunk(b"IEND", b"") + good[33:],
    })
    for name, data in seeds.items():
        with open(os.path.join(outdir, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main(sys.argv[1])
