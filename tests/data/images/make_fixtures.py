#!/usr/bin/env python3
"""Writes the small pictures the image tests decode. PNGs are written byte by byte so every variant is exact;
JPEGs come from ImageMagick's `convert`. Run from anywhere; the files land beside this script."""
import os
import struct
import subprocess
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png(width, height, bit_depth, colour_type, rows, extra=b""):
    """rows: raw scanline bytes without the filter byte."""
    ihdr = struct.pack(">IIBBBBB", width, height, bit_depth, colour_type, 0, 0, 0)
    raw = b"".join(b"\x00" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + extra + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def main():
    # 2 x 2 RGBA: half-transparent red, green, fully transparent blue, white.
    rgba = png(2, 2, 8, 6, [bytes([255, 0, 0, 128, 0, 255, 0, 255]), bytes([0, 0, 255, 0, 255, 255, 255, 255])])
    write("rgba.png", rgba)
    write("png_named.jpg", rgba)
    # Palette with a transparency entry for the first colour.
    plte = chunk(b"PLTE", bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255]))
    trns = chunk(b"tRNS", bytes([128]))
    write("palette.png", png(4, 1, 8, 3, [bytes([0, 1, 2, 3])], plte + trns))
    write("grey.png", png(2, 1, 8, 0, [bytes([0, 200])]))
    # 16-bit RGBA: high bytes 0x80, 0x40, 0xff, 0xff.
    write("rgba16.png", png(1, 1, 16, 6, [struct.pack(">HHHH", 0x8080, 0x4040, 0xFFFF, 0xFFFF)]))

    # A 16 x 16 gradient, plain and Adam7-interlaced, and the source of the JPEGs.
    rows = [bytes(v for x in range(16) for v in (x * 16, y * 16, 128, 255)) for y in range(16)]
    write("gradient.png", png(16, 16, 8, 6, rows))
    src = os.path.join(HERE, "gradient.png")
    subprocess.run(["convert", src, "-interlace", "PNG", "-define", "png:color-type=6",
                    os.path.join(HERE, "gradient_interlaced.png")], check=True)
    subprocess.run(["convert", src, "-quality", "95", os.path.join(HERE, "gradient.jpg")], check=True)
    subprocess.run(["convert", src, "-colorspace", "Gray", os.path.join(HERE, "grey.jpg")], check=True)
    subprocess.run(["convert", src, "-colorspace", "CMYK", os.path.join(HERE, "cmyk.jpg")], check=True)

    # Broken files: cut short, and a flipped byte inside the compressed data.
    noise = [bytes((x * 7919 + y * 104729) % 251 for x in range(64 * 4)) for y in range(64)]
    big = png(64, 64, 8, 6, noise)
    write("truncated.png", big[: len(big) // 2])
    corrupt = bytearray(big)
    corrupt[60] ^= 0xFF
    write("corrupt.png", bytes(corrupt))
    with open(os.path.join(HERE, "gradient.jpg"), "rb") as f:
        jpeg = f.read()
    write("truncated.jpg", jpeg[:-60])  # cut inside the entropy-coded scan
    write("corrupt.jpg", jpeg[:4] + bytes(range(256)) * 2)
    write("not_a_picture.png", b"this is not a picture\n")


if __name__ == "__main__":
    main()
