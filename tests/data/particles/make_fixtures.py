#!/usr/bin/env python3
"""Writes the particle definitions the particle tests load: a gravity emitter whose texture is embedded (base64
of gzip, as the format stores it) and a radius emitter whose texture is a file beside it."""
import base64
import gzip
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def spark_png(size=8):
    """A white disc fading towards its edge."""
    rows = []
    c = (size - 1) / 2
    for y in range(size):
        row = bytearray()
        for x in range(size):
            d = ((x - c) ** 2 + (y - c) ** 2) ** 0.5 / (size / 2)
            row += bytes([255, 255, 255, max(0, min(255, int(255 * (1 - d))))])
        rows.append(b"\x00" + bytes(row))
    ihdr = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) +
            chunk(b"IEND", b""))


def plist(entries):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', '<dict>']
    for key, value in entries:
        lines.append(f"    <key>{key}</key>")
        if isinstance(value, str):
            lines.append(f"    <string>{value}</string>")
        elif isinstance(value, int):
            lines.append(f"    <integer>{value}</integer>")
        else:
            lines.append(f"    <real>{value}</real>")
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


COMMON = [
    ("angle", 90.0), ("angleVariance", 30.0),
    ("startParticleSize", 20.0), ("startParticleSizeVariance", 4.0),
    ("finishParticleSize", -1.0), ("finishParticleSizeVariance", 0.0),
    ("rotationStart", 0.0), ("rotationStartVariance", 45.0), ("rotationEnd", 180), ("rotationEndVariance", 0),
    ("startColorRed", 1.0), ("startColorGreen", 0.8), ("startColorBlue", 0.2), ("startColorAlpha", 1.0),
    ("startColorVarianceRed", 0.0), ("startColorVarianceGreen", 0.1), ("startColorVarianceBlue", 0.1),
    ("startColorVarianceAlpha", 0.0),
    ("finishColorRed", 1.0), ("finishColorGreen", 1.0), ("finishColorBlue", 1.0), ("finishColorAlpha", 0.0),
    ("finishColorVarianceRed", 0.0), ("finishColorVarianceGreen", 0.0), ("finishColorVarianceBlue", 0.0),
    ("finishColorVarianceAlpha", 0.0),
    ("sourcePositionx", 160.0), ("sourcePositiony", 240.0),
    ("sourcePositionVariancex", 10.0), ("sourcePositionVariancey", 5.0),
    ("blendFuncSource", 770), ("blendFuncDestination", 1),
]


def main():
    spark = spark_png()
    with open(os.path.join(HERE, "spark.png"), "wb") as f:
        f.write(spark)
    embedded = base64.b64encode(gzip.compress(spark, mtime=0)).decode("ascii")
    gravity = [("emitterType", 0), ("maxParticles", 50), ("duration", 0.5),
               ("particleLifespan", 1.0), ("particleLifespanVariance", 0.25),
               ("speed", 100.0), ("speedVariance", 20.0), ("gravityx", 0.0), ("gravityy", -50.0),
               ("radialAcceleration", 10.0), ("radialAccelVariance", 0.0),
               ("tangentialAcceleration", 5.0), ("tangentialAccelVariance", 0.0),
               ("textureFileName", "not_beside_it.png"), ("textureImageData", embedded)] + COMMON
    with open(os.path.join(HERE, "gravity_embedded.plist"), "w") as f:
        f.write(plist(gravity))
    radius = [("emitterType", 1), ("maxParticles", 30), ("duration", -1.0),
              ("particleLifespan", 2.0), ("particleLifespanVariance", 0.0),
              ("maxRadius", 100.0), ("maxRadiusVariance", 0.0), ("minRadius", 0.0), ("minRadiusVariance", 0),
              ("rotatePerSecond", 90.0), ("rotatePerSecondVariance", 0.0),
              ("textureFileName", "spark.png")] + COMMON
    with open(os.path.join(HERE, "radius_file.plist"), "w") as f:
        f.write(plist(radius))


if __name__ == "__main__":
    main()
