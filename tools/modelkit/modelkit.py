#!/usr/bin/env python3
"""Authoring aid for the model sources in data/models/.

The model sources are the .obj geometry and .tex texture-assignment files in the engine's model text format, one pair
per level of detail (NAME-0 nearest, NAME-1, NAME-2). This script wrote their first versions from the primitive
descriptions below (lofted fuselages, extruded wings and fins, boxes, cones); edit either the descriptions here and run
it again, or the .obj/.tex files themselves. Models face +z (forward along the course), +y up, +x to the right.

    python3 tools/modelkit/modelkit.py data/models
"""
import math
import os
import sys


class Mesh:
    """Triangles over shared vertices and shared normals: the Stage's pools hold 15,000 of each for all models."""

    def __init__(self):
        self.v = []      # vertices
        self.n = []      # normals
        self.f = []      # (v0, v1, v2, n0, n1, n2, slot, uv0, uv1, uv2)
        self.vi = {}
        self.ni = {}

    def vertex(self, p):
        key = tuple(round(c, 4) for c in p)
        if key not in self.vi:
            self.vi[key] = len(self.v)
            self.v.append(key)
        return self.vi[key]

    def normal(self, nrm):
        key = tuple(round(c, 4) for c in nrm)
        if key not in self.ni:
            self.ni[key] = len(self.n)
            self.n.append(key)
        return self.ni[key]

    def tri(self, a, b, c, slot, uv=None, inside=None):
        """One triangle; with `inside` (a point within the solid) its corners are ordered to face away from it."""
        if inside is not None:
            ux, uy, uz = (b[i] - a[i] for i in range(3))
            wx, wy, wz = (c[i] - a[i] for i in range(3))
            normal = (uy * wz - uz * wy, uz * wx - ux * wz, ux * wy - uy * wx)
            centre = [(a[i] + b[i] + c[i]) / 3 - inside[i] for i in range(3)]
            if sum(normal[i] * centre[i] for i in range(3)) < 0:
                b, c = c, b
        ux, uy, uz = (b[i] - a[i] for i in range(3))
        wx, wy, wz = (c[i] - a[i] for i in range(3))
        nx, ny, nz = uy * wz - uz * wy, uz * wx - ux * wz, ux * wy - uy * wx
        length = math.sqrt(nx * nx + ny * ny + nz * nz)
        if length < 1e-6:
            return
        ni = self.normal((nx / length, ny / length, nz / length))
        if uv is None:
            uv = [planar(p) for p in (a, b, c)]
        self.f.append((self.vertex(a), self.vertex(b), self.vertex(c), ni, ni, ni, slot, uv[0], uv[1], uv[2]))

    def quad(self, a, b, c, d, slot, inside=None):
        self.tri(a, b, c, slot, inside=inside)
        self.tri(a, c, d, slot, inside=inside)

    def write(self, path, name):
        with open(path + ".obj", "w") as out:
            out.write("# %s\n\n" % name)
            for x, y, z in self.v:
                out.write("v %f %f %f\n" % (x, y, z))
            out.write("\n")
            for x, y, z in self.n:
                out.write("vn %f %f %f\n" % (x, y, z))
            out.write("\n")
            for f in self.f:
                out.write("f %d//%d %d//%d %d//%d\n" % (f[0] + 1, f[3] + 1, f[1] + 1, f[4] + 1, f[2] + 1, f[5] + 1))
        with open(path + ".tex", "w") as out:
            for f in self.f:
                if f[6] < 0:
                    out.write("f\t-1\n")
                else:
                    out.write("f\t%d\t%f\t%f\t%f\t%f\t%f\t%f\n" % (f[6], f[7][0], f[7][1], f[8][0], f[8][1], f[9][0], f[9][1]))


SCALE = [20.0]


def planar(p):
    # Top-down projection into the panel area of a skin (rows 0..0.7 of the texture).
    s = SCALE[0]
    return (0.5 + p[0] / (2 * s), 0.35 - p[2] / (2.8 * s))


def loft(mesh, sections, sides, slot, cap=True, cx=0.0):
    """A body through elliptical sections (z, centre y, half width, half height), nose first."""
    rings = []
    for z, cy, w, h in sections:
        ring = []
        for i in range(sides):
            a = 2 * math.pi * i / sides
            ring.append((cx + w * math.cos(a), cy + h * math.sin(a), z))
        rings.append(ring)
    for r in range(len(rings) - 1):
        a, b = rings[r], rings[r + 1]
        for i in range(sides):
            j = (i + 1) % sides
            # Outward facing with nose toward +z: sections run from the nose (large z) to the tail.
            inside = (cx, (sections[r][1] + sections[r + 1][1]) / 2, (sections[r][0] + sections[r + 1][0]) / 2)
            mesh.quad(a[i], b[i], b[j], a[j], slot, inside)
    if cap:
        for ring, other in ((rings[0], rings[1]), (rings[-1], rings[-2])):
            centre = (cx, sum(p[1] for p in ring) / sides, ring[0][2])
            inside = (cx, centre[1], (ring[0][2] + other[0][2]) / 2)
            for i in range(sides):
                j = (i + 1) % sides
                mesh.tri(centre, ring[i], ring[j], slot, inside=inside)


def slab(mesh, outline, y, thickness, slot, mirror=True):
    """A flat plate from a 2-D outline in (x, z), counter-clockwise seen from above, thickness along y."""
    def emit(points):
        top = [(x, y + thickness / 2, z) for x, z in points]
        bottom = [(x, y - thickness / 2, z) for x, z in points]
        inside = (sum(x for x, _ in points) / len(points), y, sum(z for _, z in points) / len(points))
        for i in range(1, len(points) - 1):
            mesh.tri(top[0], top[i + 1], top[i], slot, inside=inside)
            mesh.tri(bottom[0], bottom[i], bottom[i + 1], slot, inside=inside)
        for i in range(len(points)):
            j = (i + 1) % len(points)
            mesh.quad(top[i], top[j], bottom[j], bottom[i], slot, inside)
    emit(outline)
    if mirror:
        emit([(-x, z) for x, z in reversed(outline)])


def fin(mesh, outline, x, thickness, slot):
    """A vertical plate from an outline in (z, y), counter-clockwise seen from the right."""
    right = [(x + thickness / 2, y, z) for z, y in outline]
    left = [(x - thickness / 2, y, z) for z, y in outline]
    inside = (x, sum(y for _, y in outline) / len(outline), sum(z for z, _ in outline) / len(outline))
    for i in range(1, len(outline) - 1):
        mesh.tri(right[0], right[i], right[i + 1], slot, inside=inside)
        mesh.tri(left[0], left[i + 1], left[i], slot, inside=inside)
    for i in range(len(outline)):
        j = (i + 1) % len(outline)
        mesh.quad(right[i], left[i], left[j], right[j], slot, inside)


def box(mesh, cx, cy, cz, sx, sy, sz, slot):
    x0, x1, y0, y1, z0, z1 = cx - sx, cx + sx, cy - sy, cy + sy, cz - sz, cz + sz
    inside = (cx, cy, cz)
    mesh.quad((x0, y1, z0), (x0, y1, z1), (x1, y1, z1), (x1, y1, z0), slot, inside)  # top
    mesh.quad((x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1), slot, inside)  # bottom
    mesh.quad((x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (x1, y0, z1), slot, inside)  # right
    mesh.quad((x0, y0, z0), (x0, y0, z1), (x0, y1, z1), (x0, y1, z0), slot, inside)  # left
    mesh.quad((x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1), slot, inside)  # front
    mesh.quad((x0, y0, z0), (x0, y1, z0), (x1, y1, z0), (x1, y0, z0), slot, inside)  # back


def cone(mesh, base, tip, radius, sides, slot):
    axis = [tip[i] - base[i] for i in range(3)]
    length = math.sqrt(sum(a * a for a in axis))
    axis = [a / length for a in axis]
    helper = (1.0, 0.0, 0.0) if abs(axis[0]) < 0.9 else (0.0, 1.0, 0.0)
    u = [axis[1] * helper[2] - axis[2] * helper[1], axis[2] * helper[0] - axis[0] * helper[2],
         axis[0] * helper[1] - axis[1] * helper[0]]
    ul = math.sqrt(sum(a * a for a in u))
    u = [a / ul for a in u]
    w = [axis[1] * u[2] - axis[2] * u[1], axis[2] * u[0] - axis[0] * u[2], axis[0] * u[1] - axis[1] * u[0]]
    ring = []
    for i in range(sides):
        a = 2 * math.pi * i / sides
        ring.append(tuple(base[k] + radius * (math.cos(a) * u[k] + math.sin(a) * w[k]) for k in range(3)))
    inside = tuple(base[k] + 0.25 * (tip[k] - base[k]) for k in range(3))
    for i in range(sides):
        j = (i + 1) % sides
        mesh.tri(tip, ring[i], ring[j], slot, inside=inside)
        mesh.tri(base, ring[j], ring[i], slot, inside=inside)


def gem(mesh, radius, slot, sides=6):
    """A double pyramid: items and pick-ups."""
    cone(mesh, (0, 0, 0), (0, radius * 1.3, 0), radius, sides, slot)
    cone(mesh, (0, 0, 0), (0, -radius * 1.3, 0), radius, sides, slot)


# Texture slots: the aircraft liveries 8, 9, 10; enemy hulls 5 and 6; boss armour 7; glass and glow 11 (translucent).
def aircraft_arrow(lod, slot=8):
    """Aircraft 0: a swept delta with twin fins and a long nose."""
    SCALE[0] = 16
    m = Mesh()
    sides = [8, 6, 4][lod]
    loft(m, [(16, 0, 0.2, 0.2), (11, 0.3, 1.4, 1.2), (4, 0.6, 2.2, 1.8), (-6, 0.4, 2.2, 1.6), (-12, 0.2, 1.6, 1.2)],
         sides, slot)
    slab(m, [(1.5, 6), (12, -8), (12, -10), (1.5, -10)], -0.2, 0.5, slot)
    if lod < 2:
        for x in (1.6, -1.6):
            fin(m, [(-6, 1.2), (-12, 1.2), (-12.5, 5.5), (-10, 5.5)], x, 0.4, slot)
        slab(m, [(1.5, -9), (5, -12), (1.5, -12)], 0.2, 0.4, slot)
    if lod == 0:
        loft(m, [(9, 1.4, 0.1, 0.1), (7, 1.9, 0.8, 0.7), (3, 2.0, 0.9, 0.8), (1, 1.6, 0.6, 0.4)], 6, 11)
    return m


def aircraft_halberd(lod, slot=9):
    """Aircraft 1: a heavy forward-swept fighter with canards and a single tall fin."""
    SCALE[0] = 18
    m = Mesh()
    sides = [8, 6, 4][lod]
    loft(m, [(17, 0, 0.3, 0.3), (12, 0.2, 1.8, 1.6), (2, 0.4, 2.8, 2.2), (-8, 0.3, 2.6, 2.0), (-14, 0.2, 2.0, 1.6)],
         sides, slot)
    slab(m, [(2.5, 2), (14, -3), (14, -6), (2.5, -8)], 0, 0.6, slot)
    if lod < 2:
        slab(m, [(2, 11), (6, 9), (6, 8), (2, 8)], 0.3, 0.4, slot)
        fin(m, [(-7, 1.8), (-14, 1.8), (-15, 8), (-11.5, 8)], 0, 0.5, slot)
        slab(m, [(2, -10), (7, -13), (7, -14.5), (2, -14)], 0, 0.4, slot)
    if lod == 0:
        loft(m, [(10, 1.6, 0.1, 0.1), (8, 2.3, 1.0, 0.8), (4, 2.4, 1.1, 0.9), (2, 2.0, 0.7, 0.5)], 6, 11)
        for x in (5.5, -5.5):
            loft(m, [(4, -1.0, 0.5, 0.5), (-6, -1.0, 0.7, 0.7)], 6, slot, cx=x)
    return m


def aircraft_kestrel(lod, slot=10):
    """Aircraft 2: a light fighter with straight wings, wing-tip pods and a twin boom tail."""
    SCALE[0] = 16
    m = Mesh()
    sides = [8, 6, 4][lod]
    loft(m, [(13, 0, 0.2, 0.2), (9, 0.3, 1.3, 1.2), (2, 0.5, 1.8, 1.6), (-5, 0.3, 1.5, 1.2)], sides, slot)
    slab(m, [(1.5, 3), (13, 2), (13, -1), (1.5, -2)], 0, 0.4, slot)
    if lod < 2:
        for x in (4.5, -4.5):
            loft(m, [(3, 0, 0.4, 0.4), (-13, 0, 0.5, 0.5)], [6, 4, 4][lod], slot, cx=x)
            fin(m, [(-10, 0.4), (-13, 0.4), (-13.5, 4), (-11.5, 4)], x, 0.4, slot)
        slab(m, [(0, -11), (4.5, -11), (4.5, -13), (0, -13)], 0, 0.3, slot, mirror=True)
    if lod == 0:
        for x in (13, -13):
            loft(m, [(5, 0, 0.1, 0.1), (3, 0, 0.6, 0.6), (-3, 0, 0.6, 0.6)], 6, slot, cx=x)
        loft(m, [(7, 1.2, 0.1, 0.1), (5, 1.7, 0.7, 0.6), (1, 1.8, 0.8, 0.7), (-1, 1.4, 0.5, 0.3)], 6, 11)
    return m


def escort(lod):
    """The escort: a small drone that flies beside the ship."""
    SCALE[0] = 8
    m = Mesh()
    loft(m, [(6, 0, 0.2, 0.2), (3, 0, 1.0, 0.8), (-4, 0, 1.0, 0.8)], [6, 5, 4][lod], 5)
    slab(m, [(0.8, 1), (6, -2), (6, -3), (0.8, -3)], 0, 0.3, 5)
    return m


def option_pod(lod):
    """The option: a spinning energy pod."""
    SCALE[0] = 4
    m = Mesh()
    gem(m, 2.5, 11, [8, 6, 4][lod])
    return m


def item(kind):
    SCALE[0] = 6
    m = Mesh()
    if kind == 0:      # sub-weapon A: a ring of four blades
        for i in range(4):
            a = i * math.pi / 2
            c, s = math.cos(a), math.sin(a)
            m.quad((c * 1, s * 1, 0.5), (c * 4, s * 4, 0.5), (c * 4 - s, s * 4 + c, 0.5), (c * 1 - s, s * 1 + c, 0.5), 11)
            m.quad((c * 1, s * 1, -0.5), (c * 1 - s, s * 1 + c, -0.5), (c * 4 - s, s * 4 + c, -0.5), (c * 4, s * 4, -0.5), 11)
    elif kind == 1:    # sub-weapon B: a double cone
        gem(m, 3, 11, 4)
    elif kind == 2:    # bomb: a finned bomb body
        loft(m, [(4, 0, 0.2, 0.2), (2, 0, 1.5, 1.5), (-2, 0, 1.5, 1.5), (-4, 0, 0.6, 0.6)], 8, 7)
        for i in range(4):
            a = i * math.pi / 2
            m.quad((0, 0, -2), (math.cos(a) * 2.5, math.sin(a) * 2.5, -3.5), (math.cos(a) * 2.5, math.sin(a) * 2.5, -5),
                   (0, 0, -4.5), 7)
    else:              # points: a star medal
        pts = []
        for i in range(10):
            r = 4 if i % 2 == 0 else 1.8
            a = math.pi / 2 + i * math.pi / 5
            pts.append((r * math.cos(a), r * math.sin(a)))
        for i in range(10):
            j = (i + 1) % 10
            m.tri((0, 0, 0.8), (pts[i][0], pts[i][1], 0), (pts[j][0], pts[j][1], 0), 11)
            m.tri((0, 0, -0.8), (pts[j][0], pts[j][1], 0), (pts[i][0], pts[i][1], 0), 11)
    return m


def fighter_enemy(lod, wing, slot=5):
    """A one-part enemy flier: a dart body with swept wings."""
    SCALE[0] = 12
    m = Mesh()
    loft(m, [(9, 0, 0.2, 0.2), (4, 0, 1.6, 1.2), (-6, 0, 1.8, 1.2)], [6, 5, 4][lod], slot)
    slab(m, [(1.2, 3), (wing, -5), (wing, -7), (1.2, -6)], 0, 0.5, slot)
    if lod < 2:
        fin(m, [(-3, 1), (-6, 1), (-7, 4), (-5, 4)], 0, 0.4, slot)
    return m


def turret_base(lod, slot=6):
    SCALE[0] = 14
    m = Mesh()
    box(m, 0, 2, 0, 7, 2, 7, slot)
    if lod < 2:
        box(m, 0, 5, 0, 4.5, 1, 4.5, slot)
    return m


def turret_gun(lod, slot=6):
    SCALE[0] = 10
    m = Mesh()
    loft(m, [(2, 2, 0.1, 0.1), (0, 2, 3, 2), (-3, 2, 3, 2)], [8, 6, 4][lod], slot)
    for x in (1.2, -1.2):
        box(m, x, 2.5, 6, 0.4, 0.4, 5, slot)
    return m


def boss_core(lod):
    SCALE[0] = 60
    m = Mesh()
    loft(m, [(40, 0, 2, 2), (30, 0, 14, 10), (0, 0, 22, 14), (-30, 0, 18, 12), (-40, 0, 8, 6)], [12, 8, 6][lod], 7)
    slab(m, [(16, 10), (60, -20), (60, -30), (16, -28)], 0, 3, 7)
    return m


def boss_pod(lod):
    SCALE[0] = 20
    m = Mesh()
    loft(m, [(10, 0, 1, 1), (6, 0, 5, 5), (-8, 0, 5, 5), (-10, 0, 2, 2)], [8, 6, 4][lod], 7)
    box(m, 0, 0, 10, 0.8, 0.8, 6, 7)
    return m


def shot_bullet():
    SCALE[0] = 2
    m = Mesh()
    loft(m, [(3, 0, 0.05, 0.05), (1, 0, 0.5, 0.5), (-3, 0, 0.3, 0.3)], 4, 11)
    return m


def scenery_tree(lod):
    SCALE[0] = 20
    m = Mesh()
    box(m, 0, 4, 0, 1, 4, 1, 2)
    cone(m, (0, 6, 0), (0, 26, 0), 8, [8, 6, 4][lod], 2)
    return m


def scenery_building(lod, height):
    SCALE[0] = 30
    m = Mesh()
    box(m, 0, height / 2, 0, 12, height / 2, 12, 2)
    if lod == 0:
        box(m, 0, height + 2, 0, 6, 2, 6, 2)
    return m



def saucer(lod, slot=5):
    """A flying disc with a dome."""
    SCALE[0] = 12
    m = Mesh()
    sides = [12, 8, 6][lod]
    ring = []
    for i in range(sides):
        a = 2 * math.pi * i / sides
        ring.append((math.cos(a), math.sin(a)))
    rim = [(8 * c, 0, 8 * s) for c, s in ring]
    top = [(4 * c, 1.6, 4 * s) for c, s in ring]
    bottom = [(5 * c, -1.2, 5 * s) for c, s in ring]
    for i in range(sides):
        j = (i + 1) % sides
        m.quad(rim[i], rim[j], top[j], top[i], slot, (0, 0, 0))
        m.quad(rim[i], bottom[i], bottom[j], rim[j], slot, (0, 0, 0))
        m.tri((0, 1.6, 0), top[i], top[j], slot, inside=(0, 0, 0))
        m.tri((0, -1.2, 0), bottom[j], bottom[i], slot, inside=(0, 0, 0))
    if lod < 2:
        cone(m, (0, 1.6, 0), (0, 4.5, 0), 2.5, sides, 11)
    return m


def heli(lod, slot=6):
    """A gunship with a rotor disc and a tail boom."""
    SCALE[0] = 14
    m = Mesh()
    loft(m, [(6, 0, 0.5, 0.5), (4, 0, 2.2, 2.0), (-2, 0, 2.2, 2.0), (-4, 0.5, 1.0, 1.0), (-12, 1.0, 0.4, 0.4)],
         [8, 6, 4][lod], slot)
    slab(m, [(0, 6), (9, 0), (0, -6), (-9, 0)], 3.0, 0.2, 11, mirror=False)
    if lod < 2:
        fin(m, [(-10, 1), (-12.5, 1), (-12.5, 4), (-11, 4)], 0, 0.3, slot)
        box(m, 0, -1.5, 0, 2.5, 0.3, 0.4, slot)
    return m


def bomber(lod, slot=6):
    """A flying wing."""
    SCALE[0] = 24
    m = Mesh()
    slab(m, [(0, 10), (22, -6), (20, -9), (8, -4), (0, -7)], 0, 1.2, slot)
    if lod < 2:
        loft(m, [(10, 0.6, 0.5, 0.3), (6, 0.9, 2.0, 1.0), (-4, 0.9, 2.0, 1.0), (-7, 0.6, 1.0, 0.4)], 6, slot)
        for x in (6, -6):
            loft(m, [(2, 0, 0.9, 0.9), (-5, 0, 0.9, 0.9)], 6, slot, cx=x)
    return m


def tank_hull(lod, slot=6):
    SCALE[0] = 14
    m = Mesh()
    box(m, 0, 2.2, 0, 5, 1.6, 8, slot)
    if lod < 2:
        box(m, 5.6, 1.4, 0, 0.8, 1.4, 8.5, slot)
        box(m, -5.6, 1.4, 0, 0.8, 1.4, 8.5, slot)
    return m


def spinner(lod, slot=5):
    """Four blades around a hub: it rolls as it flies."""
    SCALE[0] = 12
    m = Mesh()
    gem(m, 2.5, slot, [6, 6, 4][lod])
    for i in range(4):
        a = i * math.pi / 2
        c, s = math.cos(a), math.sin(a)
        box(m, c * 6, s * 6, 0, abs(c) * 3.5 + 0.6, abs(s) * 3.5 + 0.6, 1.5, slot)
    return m


def rock_spire(lod):
    SCALE[0] = 30
    m = Mesh()
    cone(m, (0, 0, 0), (2, 70, 1), 14, [7, 5, 4][lod], 2)
    if lod == 0:
        cone(m, (9, 0, 6), (10, 30, 6), 7, 5, 2)
    return m


def buoy(lod):
    SCALE[0] = 10
    m = Mesh()
    loft(m, [(0.01, 14, 0.5, 0.5), (0, 4, 3, 3)], [8, 6, 4][lod], 2, cap=False)
    box(m, 0, 1.5, 0, 3, 1.5, 3, 2)
    return m


def bunker(lod):
    SCALE[0] = 30
    m = Mesh()
    box(m, 0, 4, 0, 16, 4, 12, 2)
    if lod < 2:
        box(m, 0, 9, -4, 8, 1.5, 5, 2)
    return m


def pillar(lod):
    SCALE[0] = 20
    m = Mesh()
    box(m, 0, 30, 0, 4, 30, 4, 2)
    if lod < 2:
        box(m, 0, 61, 0, 6, 1, 6, 2)
    return m


def ice_spike(lod):
    SCALE[0] = 20
    m = Mesh()
    cone(m, (0, 0, 0), (0, 40, 0), 8, [6, 5, 4][lod], 2)
    if lod == 0:
        cone(m, (7, 0, 3), (9, 20, 3), 5, 5, 2)
    return m


def boss_hull(lod):
    """A battleship hull: the core of the later bosses."""
    SCALE[0] = 70
    m = Mesh()
    loft(m, [(60, 0, 2, 2), (45, 0, 16, 8), (-30, 0, 20, 10), (-55, 2, 14, 8), (-60, 2, 6, 4)], [10, 8, 6][lod], 7)
    box(m, 0, 12, -10, 8, 6, 14, 7)
    return m


def boss_ring(lod):
    """Eight blocks in a ring around an open centre."""
    SCALE[0] = 50
    m = Mesh()
    for i in range(8):
        a = i * math.pi / 4
        box(m, math.cos(a) * 30, math.sin(a) * 30, 0, 7, 7, 7, 7)
    if lod < 2:
        gem(m, 10, 11, 6)
    return m


# Model name -> per-level builders (one, two or three levels).
MODELS = {
    "ship-arrow": [lambda: aircraft_arrow(0), lambda: aircraft_arrow(1), lambda: aircraft_arrow(2)],
    "ship-halberd": [lambda: aircraft_halberd(0), lambda: aircraft_halberd(1), lambda: aircraft_halberd(2)],
    "ship-kestrel": [lambda: aircraft_kestrel(0), lambda: aircraft_kestrel(1), lambda: aircraft_kestrel(2)],
    "escort": [lambda: escort(0), lambda: escort(1), lambda: escort(2)],
    "option": [lambda: option_pod(0), lambda: option_pod(1), lambda: option_pod(2)],
    "item-weapon-a": [lambda: item(0)],
    "item-weapon-b": [lambda: item(1)],
    "item-bomb": [lambda: item(2)],
    "item-points": [lambda: item(3)],
    "enemy-dart": [lambda: fighter_enemy(0, 7), lambda: fighter_enemy(1, 7), lambda: fighter_enemy(2, 7)],
    "enemy-wide": [lambda: fighter_enemy(0, 11, 6), lambda: fighter_enemy(1, 11, 6), lambda: fighter_enemy(2, 11, 6)],
    "turret-base": [lambda: turret_base(0), lambda: turret_base(1), lambda: turret_base(2)],
    "turret-gun": [lambda: turret_gun(0), lambda: turret_gun(1), lambda: turret_gun(2)],
    "boss-core": [lambda: boss_core(0), lambda: boss_core(1), lambda: boss_core(2)],
    "boss-pod": [lambda: boss_pod(0), lambda: boss_pod(1), lambda: boss_pod(2)],
    "shot-bullet": [shot_bullet],
    "tree": [lambda: scenery_tree(0), lambda: scenery_tree(1), lambda: scenery_tree(2)],
    "tower": [lambda: scenery_building(0, 60), lambda: scenery_building(1, 60)],
    "enemy-saucer": [lambda: saucer(0), lambda: saucer(1), lambda: saucer(2)],
    "enemy-heli": [lambda: heli(0), lambda: heli(1), lambda: heli(2)],
    "enemy-bomber": [lambda: bomber(0), lambda: bomber(1), lambda: bomber(2)],
    "tank-hull": [lambda: tank_hull(0), lambda: tank_hull(1), lambda: tank_hull(2)],
    "enemy-spinner": [lambda: spinner(0), lambda: spinner(1), lambda: spinner(2)],
    "boss-hull": [lambda: boss_hull(0), lambda: boss_hull(1), lambda: boss_hull(2)],
    "boss-ring": [lambda: boss_ring(0), lambda: boss_ring(1), lambda: boss_ring(2)],
    "rock-spire": [lambda: rock_spire(0), lambda: rock_spire(1), lambda: rock_spire(2)],
    "buoy": [lambda: buoy(0), lambda: buoy(1)],
    "bunker": [lambda: bunker(0), lambda: bunker(1)],
    "pillar": [lambda: pillar(0), lambda: pillar(1)],
    "ice-spike": [lambda: ice_spike(0), lambda: ice_spike(1), lambda: ice_spike(2)],
}


def simple_flier(lod, length, span, slot=5):
    """A plain body with a flat wing: the first form of the newer fliers."""
    SCALE[0] = max(length, span)
    m = Mesh()
    loft(m, [(length / 2, 0, 0.2, 0.2), (0, 0, span / 8, span / 10), (-length / 2, 0, span / 10, span / 12)],
         [6, 5, 4][lod], slot)
    slab(m, [(span / 10, length / 6), (span / 2, -length / 3), (span / 10, -length / 3)], 0, 0.4, slot)
    return m


def simple_part(lod, sx, sy, sz, slot):
    """A plain block: the first form of the newer ground units and boss parts."""
    SCALE[0] = max(sx, sz) * 2
    m = Mesh()
    box(m, 0, 0, 0, sx, sy, sz, slot)
    if lod < 2:
        cone(m, (0, 0, sz), (0, 0, sz + sx), min(sx, sy), [6, 5, 4][lod], slot)
    return m


def three(build):
    return [lambda: build(0), lambda: build(1), lambda: build(2)]


NEW_MODELS = {
    "enemy-manta": three(lambda lod: simple_flier(lod, 14, 24)),
    "enemy-needle": three(lambda lod: simple_flier(lod, 16, 8)),
    "enemy-drone": three(lambda lod: simple_part(lod, 2, 2, 2, 5)),
    "rover-hull": three(lambda lod: simple_part(lod, 5, 2, 7, 6)),
    "rover-wheel": three(lambda lod: simple_part(lod, 1, 2, 2, 6)),
    "gunboat": three(lambda lod: simple_part(lod, 6, 3, 16, 6)),
    "dome-turret": three(lambda lod: simple_part(lod, 6, 4, 6, 6)),
    "radar-dish": three(lambda lod: simple_part(lod, 5, 5, 1, 6)),
    "hover-tank": three(lambda lod: simple_part(lod, 6, 2, 9, 6)),
    "mine": three(lambda lod: simple_part(lod, 3, 3, 3, 5)),
    "carrier-hull": three(lambda lod: simple_part(lod, 10, 5, 18, 6)),
    "enemy-lancer": three(lambda lod: simple_flier(lod, 20, 16, 6)),
    "boss-wing": three(lambda lod: simple_part(lod, 30, 3, 14, 7)),
    "boss-cannon": three(lambda lod: simple_part(lod, 3, 3, 30, 7)),
    "boss-engine": three(lambda lod: simple_part(lod, 8, 8, 14, 7)),
    "boss-armour": three(lambda lod: simple_part(lod, 16, 12, 3, 7)),
    "boss-eye": three(lambda lod: simple_part(lod, 10, 10, 10, 11)),
    "boss-claw": three(lambda lod: simple_part(lod, 4, 4, 18, 7)),
    "boss-spire": three(lambda lod: simple_part(lod, 5, 25, 5, 7)),
    "boss-fin": three(lambda lod: simple_part(lod, 2, 16, 12, 7)),
}
MODELS.update(NEW_MODELS)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "data/models"
    os.makedirs(folder, exist_ok=True)
    for name, levels in MODELS.items():
        for level, build in enumerate(levels):
            build().write(os.path.join(folder, "%s-%d" % (name, level)), "%s, level %d" % (name, level))


if __name__ == "__main__":
    main()
