"""A tiny RGBA canvas that draws filled shapes with soft edges and writes PNG files.

Only the Python standard library is used, so the art programs run on a bare machine.
"""

import math
import struct
import zlib


def rounded_rect_distance(x0, y0, x1, y1, radius):
    """How far inside a rounded rectangle a point is (negative outside)."""
    def inside(x, y):
        qx = abs(x - (x0 + x1) / 2) - ((x1 - x0) / 2 - radius)
        qy = abs(y - (y0 + y1) / 2) - ((y1 - y0) / 2 - radius)
        outside = math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0)
        return radius - outside
    return inside


class Canvas:
    def __init__(self, width, height, background=(0, 0, 0, 0)):
        self.width = width
        self.height = height
        self.pixels = [list(background) for _ in range(width * height)]
        self.clip = None

    def clip_to_rounded_rect(self, x0, y0, x1, y1, radius):
        """Shapes drawn from now on show only inside this rounded rectangle, with the same
        soft edge; clip_off() ends it. Art that must keep within a rounded tile uses it."""
        self.clip = rounded_rect_distance(x0, y0, x1, y1, radius)

    def clip_off(self):
        self.clip = None

    def blend(self, x, y, color, coverage):
        if coverage <= 0 or x < 0 or y < 0 or x >= self.width or y >= self.height:
            return
        r, g, b, a = color
        a = a * min(1.0, coverage) / 255.0
        p = self.pixels[y * self.width + x]
        out_a = a + p[3] / 255.0 * (1 - a)
        if out_a <= 0:
            return
        for i, c in enumerate((r, g, b)):
            p[i] = round((c * a + p[i] * (p[3] / 255.0) * (1 - a)) / out_a)
        p[3] = round(out_a * 255)

    def shape(self, inside_distance, color, box):
        """Fills where inside_distance(x, y) > 0, anti-aliased over one pixel."""
        x0, y0, x1, y1 = (max(0, int(box[0]) - 1), max(0, int(box[1]) - 1),
                          min(self.width, int(box[2]) + 2), min(self.height, int(box[3]) + 2))
        for y in range(y0, y1):
            for x in range(x0, x1):
                d = inside_distance(x + 0.5, y + 0.5)
                coverage = d + 0.5
                if self.clip is not None and coverage > 0:
                    coverage = min(1.0, coverage) * max(0.0, min(1.0, self.clip(x + 0.5, y + 0.5) + 0.5))
                self.blend(x, y, color, coverage)

    def ellipse(self, cx, cy, rx, ry, color):
        def inside(x, y):
            nx, ny = (x - cx) / rx, (y - cy) / ry
            n = math.hypot(nx, ny)
            return (1 - n) * min(rx, ry)
        self.shape(inside, color, (cx - rx, cy - ry, cx + rx, cy + ry))

    def rounded_rect(self, x0, y0, x1, y1, radius, color):
        self.shape(rounded_rect_distance(x0, y0, x1, y1, radius), color, (x0, y0, x1, y1))

    def polygon(self, points, color):
        """A convex or concave polygon, filled by the even-odd rule with edge smoothing."""
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]

        def edge_distance(x, y):
            best = float("inf")
            for i in range(len(points)):
                ax, ay = points[i]
                bx, by = points[(i + 1) % len(points)]
                dx, dy = bx - ax, by - ay
                t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
                best = min(best, math.hypot(x - ax - t * dx, y - ay - t * dy))
            return best

        def contains(x, y):
            inside = False
            for i in range(len(points)):
                ax, ay = points[i]
                bx, by = points[(i + 1) % len(points)]
                if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                    inside = not inside
            return inside

        def inside(x, y):
            d = edge_distance(x, y)
            return d if contains(x, y) else -d
        self.shape(inside, color, (min(xs), min(ys), max(xs), max(ys)))

    def save(self, path):
        raw = bytearray()
        for y in range(self.height):
            raw.append(0)
            for x in range(self.width):
                raw.extend(self.pixels[y * self.width + x])

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
        png = b"\x89PNG\r\n\x1a\n"
        png += chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
        png += chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


def star_points(cx, cy, outer, inner, count=5, turn=-math.pi / 2):
    pts = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        a = turn + i * math.pi / count
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts
