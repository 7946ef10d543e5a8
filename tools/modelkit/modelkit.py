#!/usr/bin/env python3
"""Authoring aid for the model sources in data/models/.

The model sources are the .obj geometry and .tex texture-assignment files in the engine's model text format, one pair
per level of detail (NAME-0 nearest, NAME-1, NAME-2). This script wrote their first versions from the primitive
descriptions below (lofted fuselages, extruded wings and fins, boxes, cones); edit either the descriptions here and run
it again, or the .obj/.tex files themselves. Models face +z (forward along the course), +y up, +x to the right.

Normals point into the model. The engine lights a corner with (n . l + 1) / 2, l being the direction the light travels
(downward on every course), so a face is fully lit when its normal runs with the light, away from where the light comes
from; the ground's shade (1 - n . l) / 2 takes its normals pointing out. The kits build every face with its outward
normal and write the opposite one.

    python3 tools/modelkit/modelkit.py data/models
    python3 tools/modelkit/modelkit.py --budget data/models     (what each shape slot takes from the pools)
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
                # Adding 0.0 keeps a negated zero from being written as -0.000000.
                out.write("vn %f %f %f\n" % (-x + 0.0, -y + 0.0, -z + 0.0))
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


def box(mesh, cx, cy, cz, sx, sy, sz, slot, region=None):
    if region is not None:
        kept, mesh.region = mesh.region, region
        box(mesh, cx, cy, cz, sx, sy, sz, slot)
        mesh.region = kept
        return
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
            # Solid blades: a lit translucent plate with no edges shows its dark back face through its front.
            blade = [(c * 1, s * 1), (c * 4, s * 4), (c * 4 - s, s * 4 + c), (c * 1 - s, s * 1 + c)]
            inside = (sum(x for x, _ in blade) / 4, sum(y for _, y in blade) / 4, 0)
            front = [(x, y, 0.5) for x, y in blade]
            back = [(x, y, -0.5) for x, y in blade]
            m.quad(*front, 11, inside)
            m.quad(*back, 11, inside)
            for k in range(4):
                j = (k + 1) % 4
                m.quad(front[k], front[j], back[j], back[k], 11, inside)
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
    "enemy-saucer": [lambda: saucer(0), lambda: saucer(1), lambda: saucer(2)],
    "enemy-heli": [lambda: heli(0), lambda: heli(1), lambda: heli(2)],
    "enemy-bomber": [lambda: bomber(0), lambda: bomber(1), lambda: bomber(2)],
    "tank-hull": [lambda: tank_hull(0), lambda: tank_hull(1), lambda: tank_hull(2)],
    "enemy-spinner": [lambda: spinner(0), lambda: spinner(1), lambda: spinner(2)],
    "boss-hull": [lambda: boss_hull(0), lambda: boss_hull(1), lambda: boss_hull(2)],
    "boss-ring": [lambda: boss_ring(0), lambda: boss_ring(1), lambda: boss_ring(2)],
}


# Texture areas. The hull skins (slots 5 grey, 6 sand, 7 boss violet) carry panel lines above, a stripe in the trim
# colour and an insignia disc; the glass sheet (slot 11, translucent) a canopy gradient above and an engine glow below;
# the stage's scenery skin (slot 2) four quadrants: a facade with windows, a roof or deck, foliage or rock, markings.
PANEL = (0.0, 0.0, 1.0, 0.72)
TRIM = (0.02, 0.755, 0.98, 0.805)
BADGE = (0.83, 0.57, 0.92, 0.68)
CANOPY = (0.05, 0.05, 0.95, 0.45)
GLOW = (0.44, 0.69, 0.56, 0.81)
FACADE = (0.0, 0.0, 0.5, 0.5)
ROOF = (0.5, 0.0, 1.0, 0.5)
NATURE = (0.0, 0.5, 0.5, 1.0)
MARKING = (0.5, 0.5, 1.0, 1.0)
INSET = 1.0 / 256


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def _cross(u, w):
    return (u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0])


def _dot(u, w):
    return u[0] * w[0] + u[1] * w[1] + u[2] * w[2]


def _unit(u):
    length = math.sqrt(_dot(u, u))
    return (u[0] / length, u[1] / length, u[2] / length) if length > 1e-12 else (0.0, 1.0, 0.0)


class Model(Mesh):
    """A Mesh whose faces are kept until it is written, so that normals can be shared: faces made while `group` is
    set take at each corner the average normal of the group's faces there that lie within `crease` degrees of each
    other (rounded bodies shade smoothly, their rims and caps stay sharp); the others keep their face normal. Texture
    coordinates are projected onto the face's dominant plane and laid into `region` of the texture, so a model uses
    one chosen area of a skin. `size` is the half extent that the projection spreads over the region."""

    def __init__(self, size, region=PANEL, crease=50.0):
        super().__init__()
        self.size = size
        self.region = region
        self.crease = math.cos(math.radians(crease))
        self.group = None
        self.faces = []

    def tri(self, a, b, c, slot, uv=None, inside=None, facing=None, region=None):
        a, b, c = (tuple(float(k) for k in p) for p in (a, b, c))
        g = _cross(_sub(b, a), _sub(c, a))
        if _dot(g, g) < 1e-12:
            return
        if inside is not None:
            facing = _sub(tuple((a[i] + b[i] + c[i]) / 3 for i in range(3)), inside)
        if facing is not None and _dot(g, facing) < 0:
            b, c = c, b
            g = (-g[0], -g[1], -g[2])
            if uv is not None:
                uv = [uv[0], uv[2], uv[1]]
        if uv is None:
            uv = self.project((a, b, c), g, region or self.region)
        self.faces.append((a, b, c, slot, uv, self.group, g))

    def project(self, corners, g, region):
        ax = max(range(3), key=lambda i: abs(g[i]))
        s = self.size
        out = []
        for p in corners:
            if ax == 1:
                u, v = 0.5 + p[0] / (2 * s), 0.5 - p[2] / (2 * s)
            elif ax == 0:
                u, v = 0.5 + p[2] / (2 * s), 0.5 - p[1] / (2 * s)
            else:
                u, v = 0.5 + p[0] / (2 * s), 0.5 - p[1] / (2 * s)
            u, v = min(1.0, max(0.0, u)), min(1.0, max(0.0, v))
            out.append((region[0] + INSET + u * (region[2] - region[0] - 2 * INSET),
                        region[1] + INSET + v * (region[3] - region[1] - 2 * INSET)))
        return out

    def finish(self):
        # Around each vertex of a group the faces fall into clusters, each started by the face nearest the average
        # and joined by the faces within the crease angle of that first face; a cluster shares one normal, so a
        # smooth body needs about one normal a vertex and a rim between a cap and a side stays sharp.
        key = lambda p: tuple(round(k, 4) for k in p)
        touching = {}
        for index, face in enumerate(self.faces):
            if face[5] is not None:
                for corner in range(3):
                    touching.setdefault((face[5], key(face[corner])), []).append(index)
        shared = {}
        for (_, at), faces in touching.items():
            total = tuple(sum(self.faces[i][6][k] for i in faces) for k in range(3))
            order = sorted(faces, key=lambda i: -_dot(_unit(self.faces[i][6]), _unit(total)))
            clusters = []
            for i in order:
                own = _unit(self.faces[i][6])
                for cluster in clusters:
                    if _dot(own, cluster[0]) >= self.crease:
                        cluster[1].append(i)
                        break
                else:
                    clusters.append((own, [i]))
            for _, members in clusters:
                normal = _unit(tuple(sum(self.faces[i][6][k] for i in members) for k in range(3)))
                for i in members:
                    for corner in range(3):
                        if key(self.faces[i][corner]) == at:
                            shared[(i, corner)] = normal
        self.v, self.n, self.f, self.vi, self.ni = [], [], [], {}, {}
        for index, face in enumerate(self.faces):
            own = _unit(face[6])
            normals = [shared.get((index, corner), own) for corner in range(3)]
            vs = [self.vertex(p) for p in face[:3]]
            ns = [self.normal(n) for n in normals]
            self.f.append((vs[0], vs[1], vs[2], ns[0], ns[1], ns[2], face[3], face[4][0], face[4][1], face[4][2]))

    def write(self, path, name):
        self.finish()
        super().write(path, name)


# Orientations of a solid of revolution: where its local y axis points (proper rotations, so windings keep).
ORIENT = {
    "y": lambda p: p,
    "-y": lambda p: (p[0], -p[1], -p[2]),
    "z": lambda p: (p[0], -p[2], p[1]),
    "-z": lambda p: (p[0], p[2], -p[1]),
    "x": lambda p: (p[1], -p[0], p[2]),
    "-x": lambda p: (-p[1], p[0], p[2]),
}


def lathe(m, profile, sides, slot, centre=(0, 0, 0), orient="y", sx=1.0, sz=1.0, phase=0.0, smooth=True, region=None):
    """A solid of revolution from a profile of (radius, height) points running from the top down the outside to the
    bottom; sx and sz stretch it into an ellipse; the result is turned by `orient` and moved to `centre`."""
    turn = ORIENT[orient]
    group = m.group
    if smooth:
        m.group = ("lathe", len(m.faces))
    for k in range(len(profile) - 1):
        (r0, y0), (r1, y1) = profile[k], profile[k + 1]
        nr, ny = -(y1 - y0), (r1 - r0)
        for i in range(sides):
            a0 = phase + 2 * math.pi * i / sides
            a1 = phase + 2 * math.pi * (i + 1) / sides
            am = (a0 + a1) / 2
            pts = [(r * math.cos(a) * sx, y, r * math.sin(a) * sz) for r, y, a in
                   ((r0, y0, a0), (r1, y1, a0), (r1, y1, a1), (r0, y0, a1))]
            pts = [tuple(turn(p)[j] + centre[j] for j in range(3)) for p in pts]
            facing = turn((nr * math.cos(am) / sx, ny, nr * math.sin(am) / sz))
            m.tri(pts[0], pts[1], pts[2], slot, facing=facing, region=region)
            m.tri(pts[0], pts[2], pts[3], slot, facing=facing, region=region)
    m.group = group


def sphere(m, centre, radius, sides, slot, rings=None, orient="y", sx=1.0, sz=1.0, sy=1.0, region=None):
    rings = rings or max(2, sides // 2)
    profile = [(radius * math.sin(math.pi * k / rings), radius * sy * math.cos(math.pi * k / rings))
               for k in range(rings + 1)]
    lathe(m, profile, sides, slot, centre, orient, sx, sz, region=region)


def cylinder(m, centre, radius, length, sides, slot, orient="y", region=None, smooth=True):
    """A capped cylinder along the orientation's axis, centred on `centre`."""
    h = length / 2
    lathe(m, [(0, h), (radius, h), (radius, -h), (0, -h)], sides, slot, centre, orient, region=region, smooth=smooth)


def hexa(m, corners, slot, region=None):
    """A six-faced solid from its bottom four corners and its top four corners, both anticlockwise seen from above."""
    inside = tuple(sum(p[i] for p in corners) / 8 for i in range(3))
    b, t = corners[:4], corners[4:]
    faces = [(t[0], t[1], t[2], t[3]), (b[0], b[3], b[2], b[1])]
    for i in range(4):
        j = (i + 1) % 4
        faces.append((b[i], b[j], t[j], t[i]))
    for q in faces:
        m.tri(q[0], q[1], q[2], slot, inside=inside, region=region)
        m.tri(q[0], q[2], q[3], slot, inside=inside, region=region)


def taper(m, cx, cz, y0, y1, bx, bz, tx, tz, slot, shift=0.0, region=None):
    """A box narrowing from half sizes (bx, bz) at height y0 to (tx, tz) at y1, its top moved forward by `shift`."""
    hexa(m, [(cx - bx, y0, cz - bz), (cx + bx, y0, cz - bz), (cx + bx, y0, cz + bz), (cx - bx, y0, cz + bz),
             (cx - tx, y1, cz - tz + shift), (cx + tx, y1, cz - tz + shift), (cx + tx, y1, cz + tz + shift),
             (cx - tx, y1, cz + tz + shift)], slot, region)


def plate(m, outline, thickness, slot, centre=(0, 0, 0), orient="y", mirror=False, region=None):
    """A flat solid from an outline (a, b) in the local x-z plane, turned like a lathe and moved to `centre`."""
    turn = ORIENT[orient]
    def emit(points):
        # Fanned from the first point, so an outline must be convex or at least seen whole from its first point.
        pts = []
        for a, b in points:
            for y in (thickness / 2, -thickness / 2):
                p = turn((a, y, b))
                pts.append(tuple(p[j] + centre[j] for j in range(3)))
        top, bottom = pts[0::2], pts[1::2]
        up, down = turn((0, 1, 0)), turn((0, -1, 0))
        area = sum(points[i][0] * points[(i + 1) % len(points)][1] - points[(i + 1) % len(points)][0] * points[i][1]
                   for i in range(len(points)))
        for i in range(1, len(points) - 1):
            m.tri(top[0], top[i], top[i + 1], slot, facing=up, region=region)
            m.tri(bottom[0], bottom[i + 1], bottom[i], slot, facing=down, region=region)
        for i in range(len(points)):
            j = (i + 1) % len(points)
            da, db = points[j][0] - points[i][0], points[j][1] - points[i][1]
            out = turn((db, 0, -da) if area > 0 else (-db, 0, da))
            m.tri(top[i], top[j], bottom[j], slot, facing=out, region=region)
            m.tri(top[i], bottom[j], bottom[i], slot, facing=out, region=region)
    emit(outline)
    if mirror:
        emit([(-a, b) for a, b in reversed(outline)])


def glow(m, centre, radius, orient="-z", sides=6):
    """An engine glow or a lamp: a flat translucent cone on the glass sheet's hot middle."""
    lathe(m, [(0, radius * 0.4), (radius, 0), (0, -radius * 0.2)], sides, 11, centre, orient, region=GLOW, smooth=False)


def three(build):
    return [lambda: build(0), lambda: build(1), lambda: build(2)]


# The newer enemies. Fliers centre on their origin; ground and sea units stand on it (y = 0 is the ground or the
# water line); parts that turn are built around their pivot at the origin.
def manta(lod):
    """A broad flat flier: a ray-like wing round a raised body, two forward lobes and a whip tail."""
    m = Model(16)
    m.group = "body"
    loft(m, [(10, 0.2, 0, 0), (7, 0.5, 2.8, 1.4), (0, 0.7, 3.6, 1.9), (-6, 0.4, 2.6, 1.3), (-9, 0.1, 0, 0)]
         if lod < 2 else [(10, 0.2, 0, 0), (0, 0.7, 3.6, 1.9), (-9, 0.1, 0, 0)], [8, 6, 4][lod], 5)
    m.group = None
    if lod == 0:
        plate(m, [(0, 8), (6, 6), (12, 1), (16, -3), (13, -4.5), (7, -3.5), (0, -7)], 0.7, 5, mirror=True)
    elif lod == 1:
        plate(m, [(0, 8), (12, 1), (16, -3), (13, -4.5), (0, -7)], 0.7, 5, mirror=True)
    else:
        plate(m, [(0, 8), (16, -3), (13, -4.5), (0, -7), (-13, -4.5), (-16, -3)], 0.7, 5)
    if lod < 2:
        for x in (3.4, -3.4):
            cone(m, (x, 0.1, 6), (x * 1.15, -0.1, 12.5), 1.1, [4, 3][lod], 5)
        cone(m, (0, 0.2, -8), (0, 0.5, -21), 0.6, 3, 5)
    if lod == 0:
        for x in (2.0, -2.0):
            glow(m, (x, 1.6, 6.2), 0.8, orient="z", sides=4)
        plate(m, [(-6, 0.5), (-1, 4), (-1, 0.5)], 0.5, 5, centre=(0, 1.8, -1), orient="x")
    return m


def needle(lod):
    """A thin fast interceptor: a long needle nose, small aft delta wings, canards and a hot tail."""
    m = Model(14)
    m.group = "body"
    loft(m, [(15, 0, 0, 0), (9, 0, 0.7, 0.7), (0, 0, 1.3, 1.3), (-7, 0, 1.4, 1.3), (-9, 0, 1.0, 1.0)]
         if lod == 0 else [(15, 0, 0, 0), (0, 0, 1.3, 1.3), (-9, 0, 1.0, 1.0)], [6, 6, 4][lod], 5)
    m.group = None
    plate(m, [(1.0, -2), (6.5, -7), (6.5, -8.5), (1.0, -8)], 0.35, 5, mirror=True)
    if lod < 2:
        fin(m, [(-4, 1.0), (-8.5, 1.0), (-9.3, 4.2), (-7.5, 4.2)], 0, 0.3, 5)
        glow(m, (0, 0, -9.1), 1.0, sides=4)
    if lod == 0:
        plate(m, [(0.6, 6.5), (2.6, 5.2), (2.6, 4.4), (0.6, 4.6)], 0.25, 5, mirror=True)
        m.region = CANOPY
        loft(m, [(4.5, 0.9, 0, 0), (3, 1.2, 0.55, 0.45), (0, 1.25, 0.6, 0.5), (-1.5, 1.0, 0, 0)], 4, 11)
        m.region = PANEL
    return m


def drone(lod):
    """A small orb drone: a ball with an equator band, one glowing eye and two stub antennas."""
    m = Model(4)
    sides = [8, 6, 5][lod]
    sphere(m, (0, 0, 0), 2.6, sides, 5, rings=[4, 4, 2][lod])
    if lod < 2:
        lathe(m, [(2.7, 0.5), (3.3, 0), (2.7, -0.5)], sides, 5, region=TRIM, smooth=False)
        glow(m, (0, 0, 2.5), 1.1, orient="z", sides=4)
    if lod == 0:
        for x in (1.2, -1.2):
            cone(m, (x, 1.9, -0.6), (x * 1.6, 4.2, -1.4), 0.25, 3, 5)
    return m


def rover_hull(lod):
    """A wheeled ground unit centred on its origin: a hull with sponsons and fenders, a sloped upper body and a ring
    for a roof turret at y 6. Its wheels are parts of their own (rover-wheel, radius 2.2), fitting at
    (+-9, -3, +-7)."""
    m = Model(12, PANEL)
    taper(m, 0, 0, -3.4, 1.8, 7.0, 10.0, 7.4, 9.4, 6)
    taper(m, 0, 0, 1.8, 4.6, 6.6, 9.0, 5.0, 6.0, 6, shift=-1.0)
    if lod < 2:
        lathe(m, [(0, 6.0), (3.0, 6.0), (3.4, 4.6)], [8, 6][lod], 6, smooth=False, region=TRIM)
        for x in (8.9, -8.9):
            for z in (7, -7):
                box(m, x, -0.5, z, 1.2, 0.25, 3.0, 6)
    if lod == 0:
        plate(m, [(-4.0, 0), (4.0, 0), (3.6, -1.2), (-3.6, -1.2)], 0.2, 11, centre=(0, 4.3, 8.0), orient="z",
              region=CANOPY)
    return m


def rover_wheel(lod):
    """A wheel on its axle (the x axis through the origin), so it rolls about its own centre."""
    m = Model(3, PANEL)
    if lod == 0:
        lathe(m, [(0, 1.2), (1.3, 0.9), (2.0, 0.8), (2.2, 0.3), (2.2, -0.3), (2.0, -0.8), (1.3, -0.9), (0, -1.2)], 8, 6,
              orient="x", region=TRIM)
    else:
        lathe(m, [(0, 0.9), (2.0, 0.8), (2.2, 0), (2.0, -0.8), (0, -0.9)] if lod == 1 else
              [(0, 0.8), (2.2, 0.8), (2.2, -0.8), (0, -0.8)], [6, 5][lod - 1], 6, orient="x", region=TRIM)
    return m


def gunboat(lod):
    """A sea hull standing on its water line: a sharp bow, a deck at y 5.8 with room for a gun turret fore and aft
    (z +-10), a deck house with a bridge between them, a funnel and a mast."""
    m = Model(18, PANEL)
    m.group = "hull"
    hull = [(16, 4.2, 0, 0), (11, 3.0, 3.4, 2.8), (2, 2.4, 4.6, 3.3), (-9, 2.4, 4.4, 3.1), (-13, 2.8, 3.6, 2.6)]
    loft(m, hull if lod == 0 else [hull[0], hull[1], hull[3], hull[4]] if lod == 1 else [hull[0], hull[2], hull[4]],
         [8, 6, 4][lod], 5)
    m.group = None
    if lod < 2:
        plate(m, [(0, 15), (3.4, 10), (4.5, 2), (4.3, -9), (3.4, -13), (-3.4, -13), (-4.3, -9), (-4.5, 2), (-3.4, 10)]
              if lod == 0 else [(0, 15), (4.5, 2), (3.4, -13), (-3.4, -13), (-4.5, 2)], 0.6, 5, centre=(0, 5.5, 0))
    taper(m, 0, -0.5, 5.8, 9.0, 3.0, 4.6, 2.6, 4.0, 5)
    if lod < 2:
        taper(m, 0, 0.8, 9.0, 11.0, 2.2, 2.0, 2.0, 1.6, 5, shift=0.3)
        taper(m, 0, -3.2, 9.0, 12.5, 1.2, 1.4, 1.0, 1.2, 5, shift=-0.5)
    if lod == 0:
        box(m, 0, 13.5, -1.2, 0.25, 3.5, 0.25, 5)
        plate(m, [(-2.0, 0), (2.0, 0), (1.8, -0.9), (-1.8, -0.9)], 0.2, 11, centre=(0, 10.8, 2.75), orient="z",
              region=CANOPY)
    return m


def dome_turret(lod):
    """An armoured dome on a wide drum: the drum's shoulder at y 6 carries gun turrets out to about 12 from the
    middle, and the dome's flat crown at y 14 a mast such as the radar dish."""
    m = Model(14, PANEL)
    sides = [8, 8, 6][lod]
    lathe(m, [(8.0, 6.0), (12.5, 6.0), (13.5, 0), (0, 0)], sides, 6, smooth=False)
    dome = [(0, 14.0), (2.5, 14.0), (5.5, 12.3), (7.4, 9.6), (8.0, 6.0)]
    lathe(m, dome if lod == 0 else [dome[0], dome[1], dome[3], dome[4]] if lod == 1 else [dome[0], dome[1], dome[4]],
          sides, 6)
    if lod < 2:
        lathe(m, [(8.1, 7.4), (8.6, 6.7), (8.6, 6.0)], sides, 6, smooth=False, region=TRIM)
    if lod == 0:
        taper(m, 0, 12.2, 0, 4.0, 3.0, 1.6, 2.6, 1.0, 6, region=TRIM)
        plate(m, [(-2.4, 0), (2.4, 0), (2.2, -0.8), (-2.2, -0.8)], 0.2, 11, centre=(0, 11.4, 5.6), orient="z",
              region=CANOPY)
    return m


def radar_dish(lod):
    """A radar: a mast standing on its pivot at the origin, a yoke and a dish looking forward and a little up."""
    m = Model(8, PANEL)
    box(m, 0, 3.5, 0, 0.6, 3.5, 0.6, 5)
    tilt = math.radians(20)
    ct, st = math.cos(tilt), math.sin(tilt)
    # The dish: a shallow bowl round its axis, built looking along +z and then tilted up.
    bowl = [(0, 0.1), (2.0, 0.5), (3.6, 1.4), (4.6, 2.6), (4.4, 2.0), (2.8, 0.5), (0, -0.4)]
    dish = Model(8)
    lathe(dish, bowl if lod == 0 else [bowl[0], bowl[2], bowl[3], bowl[4], bowl[6]] if lod == 1 else
          [bowl[0], bowl[3], bowl[6]], [8, 6, 5][lod], 5, orient="z")
    if lod < 2:
        cone(dish, (0, 0, 0.4), (0, 0, 4.2), 0.35, 3, 5)
    for a, b, c, slot, uv, group, g in dish.faces:
        pts = [(x, 7.5 + y * ct + z * st, -y * st + z * ct) for x, y, z in (a, b, c)]
        m.group = group
        m.tri(pts[0], pts[1], pts[2], slot, facing=(g[0], g[1] * ct + g[2] * st, -g[1] * st + g[2] * ct))
    m.group = None
    if lod == 0:
        box(m, 0, 6.2, -0.9, 1.2, 0.3, 0.9, 5)
        glow(m, (0, 7.5 + 4.4 * st, 4.4 * ct), 0.45, orient="z", sides=3)
    return m


def hover_tank(lod):
    """A hover tank: a wedge hull on a skirt with glowing lift vents, and a turret with a long gun."""
    m = Model(12, PANEL)
    taper(m, 0, 0, 1.0, 2.2, 5.8, 9.0, 6.0, 9.4, 6)
    taper(m, 0, 0.3, 2.2, 4.4, 6.0, 9.4, 4.8, 7.0, 6, shift=-0.8)
    if lod < 2:
        lathe(m, [(0, 2.0), (2.4, 1.8), (3.4, 0.8), (3.6, 0)] if lod == 0 else [(0, 2.0), (3.0, 1.5), (3.6, 0)],
              6, 6, centre=(0, 4.4, -1.2), sz=1.25, smooth=False)
        box(m, 0, 5.4, 6.0, 0.45, 0.45, 5.0, 6)
    if lod == 0:
        box(m, 0, 5.4, 11.2, 0.7, 0.7, 0.6, 6, region=TRIM)
        for z in (5.5, -5.5):
            glow(m, (0, 0.95, z), 3.0, orient="-y", sides=4)
        for x in (3.2, -3.2):
            box(m, x, 4.8, -7.4, 0.5, 0.5, 1.6, 6)
    return m


def mine(lod):
    """A floating mine: a ball with a band and spikes all round."""
    m = Model(6, PANEL)
    sides = [8, 6, 4][lod]
    sphere(m, (0, 0, 0), 3.4, sides, 5, rings=[4, 4, 2][lod])
    spikes = [(1, 0, 0), (-1, 0, 0), (0, 1, 0), (0, -1, 0), (0, 0, 1), (0, 0, -1)]
    if lod == 0:
        k = 1 / math.sqrt(3)
        spikes += [(k, k, k), (-k, k, -k), (k, -k, -k), (-k, -k, k)]
    for d in spikes if lod < 2 else spikes[:4]:
        cone(m, tuple(3.0 * c for c in d), tuple(5.6 * c for c in d), 0.7, 3, 5)
    return m


def carrier_hull(lod):
    """A big item carrier: a fat cargo fuselage under a high straight wing with two engine pods and twin tails."""
    m = Model(24, PANEL)
    m.group = "body"
    body = [(20, -0.5, 0, 0), (16, 0, 3.6, 3.2), (8, 0.3, 5.0, 4.4), (-8, 0.3, 5.0, 4.4), (-16, 1.4, 3.2, 2.8),
            (-20, 2.4, 0, 0)]
    loft(m, body if lod == 0 else [body[0], body[2], body[3], body[5]], [8, 6, 4][lod], 5)
    m.group = None
    plate(m, [(2, 6), (22, 4.5), (22, 0.5), (2, -1)], 1.0, 5, centre=(0, 4.6, 0), mirror=True)
    for x in ((9, -9) if lod < 2 else ()):
        m.group = ("pod", x)
        loft(m, [(8, 3.0, 0, 0), (6, 3.0, 1.8, 1.8), (-4, 3.0, 1.8, 1.8), (-6, 3.0, 1.2, 1.2)] if lod == 0 else
             [(8, 3.0, 0, 0), (5, 3.0, 1.8, 1.8), (-6, 3.0, 1.4, 1.4)], [5, 4][lod], 5, cx=x)
        m.group = None
    if lod < 2:
        for x in (5.5, -5.5):
            fin(m, [(-12, 2.0), (-19, 2.5), (-20.5, 10), (-16.5, 10)], x, 0.5, 5)
        plate(m, [(8, -16.5), (8, -19), (-8, -19), (-8, -16.5), (0, -14)], 0.5, 5, centre=(0, 3.0, 0))
    if lod == 0:
        m.region = CANOPY
        loft(m, [(17.5, 2.0, 0, 0), (16, 3.0, 2.2, 1.2), (13, 3.4, 2.4, 1.2), (12, 3.0, 0, 0)], 4, 11)
        m.region = PANEL
    return m


def lancer(lod):
    """A heavy fighter: a broad fuselage, swept wings carrying forward-pointing lances, twin fins and two engines."""
    m = Model(16, PANEL)
    m.group = "body"
    loft(m, [(14, 0, 0, 0), (9, 0.2, 1.8, 1.4), (1, 0.4, 3.0, 2.0), (-8, 0.2, 3.2, 1.8), (-12, 0.2, 2.6, 1.4)]
         if lod == 0 else [(14, 0, 0, 0), (1, 0.4, 3.0, 2.0), (-12, 0.2, 2.6, 1.4)], [8, 6, 4][lod], 6)
    m.group = None
    plate(m, [(2.5, 3), (10.5, -5), (10.5, -8), (2.5, -8)], 0.7, 6, mirror=True)
    if lod < 2:
        for x in (10.5, -10.5):
            lathe(m, [(0, 10.5), (0.55, 7.5), (0.55, -8.5), (0, -8.5)] if lod == 0 else [(0, 10.5), (0.6, -8.5)], 4, 6,
                  centre=(x, 0, 0), orient="z", phase=math.pi / 4, smooth=False)
        for x in (2.4, -2.4):
            fin(m, [(-6, 1.4), (-12, 1.4), (-13, 6.5), (-10, 6.5)], x, 0.4, 6)
    if lod == 0:
        m.region = CANOPY
        loft(m, [(8, 1.4, 0, 0), (6, 2.0, 0.9, 0.8), (2, 2.1, 1.0, 0.8), (0, 1.7, 0, 0)], 4, 11)
        m.region = PANEL
        glow(m, (0, 0.2, -12.1), 2.0, sides=4)
    return m


# The newer boss parts (violet armour, slot 7). Each stands on its own pivot at the origin so that a boss can hang it
# anywhere by a part offset; parts that turn or swing (the cannon, the claw) turn about that pivot.
def boss_wing(lod):
    """One armoured wing panel centred on its pivot: a thick root toward +x, a missile pod at the tip toward -x, and
    the same outline fore and aft, so the panel for the other side is this one turned half round."""
    m = Model(30, PANEL)
    root, tip = 22.0, -28.0
    hexa(m, [(tip, -1.0, -6), (root, -2.2, -15), (root, -2.2, 15), (tip, -1.0, 6),
             (tip, 1.0, -6), (root, 2.2, -15), (root, 2.2, 15), (tip, 1.0, 6)], 7)
    if lod < 2:
        taper(m, root - 1.5, 0, -3.4, 3.4, 2.0, 15.5, 1.6, 12.0, 7)
        m.group = "pod"
        lathe(m, [(0, 14), (1.4, 10), (2.4, 7), (2.4, -7), (1.4, -10), (0, -14)] if lod == 0 else
              [(0, 14), (2.4, 8), (2.4, -8), (0, -14)], [6, 4][lod], 7, centre=(tip - 1.5, 0, 0), orient="z")
        m.group = None
    else:
        box(m, tip - 1.5, 0, 0, 2.0, 2.0, 12, 7)
    if lod == 0:
        hexa(m, [(tip + 6, 1.0, -1.0), (root - 3, 1.9, -2.0), (root - 3, 1.9, 2.0), (tip + 6, 1.0, 1.0),
                 (tip + 6, 2.0, -0.6), (root - 3, 3.4, -1.2), (root - 3, 3.4, 1.2), (tip + 6, 2.0, 0.6)], 7)
        for z in (8.5, -8.5):
            plate(m, [(-6, -1.5), (10, -2.0), (10, 2.0), (-6, 1.5)], 0.4, 11, centre=(0, 1.95, z), region=GLOW)
    return m


def boss_cannon(lod):
    """A long cannon on a mount block: the pivot is the mount's foot, the barrel points forward."""
    m = Model(30, PANEL)
    taper(m, 0, -1, 0, 7, 7, 8, 5, 6, 7, shift=0.5)
    sides = [6, 6, 4][lod]
    barrel = [(0, 46), (1.6, 46), (1.6, 44), (2.4, 43.5), (2.4, 40), (1.7, 39.5), (1.7, 20), (2.4, 18), (2.4, 5)]
    if lod == 1:
        barrel = [(0, 46), (2.4, 45), (2.4, 40), (1.7, 39.5), (1.7, 20), (2.4, 18), (2.4, 5)]
    if lod == 2:
        barrel = [(0, 46), (2.0, 46), (2.0, 5)]
    lathe(m, barrel, sides, 7, centre=(0, 4.5, 0), orient="z")
    if lod == 0:
        for x in (5.5, -5.5):
            box(m, x, 3.5, -1, 1.0, 3.0, 5.0, 7)
    if lod == 0:
        for z in (30,):
            lathe(m, [(1.7, 0.6), (2.9, 0), (1.7, -0.6)], sides, 7, centre=(0, 4.5, z), orient="z", region=TRIM,
                  smooth=False)
        glow(m, (0, 4.5, 46.1), 1.5, orient="z", sides=4)
        plate(m, [(-4, 0), (4, 0), (3.5, -2), (-3.5, -2)], 0.3, 11, centre=(0, 6.0, 5.5), orient="z", region=CANOPY)
    return m


def boss_engine(lod):
    """A big engine nacelle: an intake ring in front, a ribbed body, a glowing nozzle behind and two fins."""
    m = Model(20, PANEL)
    sides = [8, 6, 5][lod]
    body = [(0, 13), (5.0, 16), (7.5, 15), (8.5, 11), (8.5, -8), (7.0, -13), (5.5, -14), (4.5, -11)]
    if lod > 0:
        body = [(0, 14), (5.0, 16), (8.5, 12), (8.5, -9), (5.5, -14)]
    lathe(m, body, sides, 7, orient="z")
    if lod == 0:
        lathe(m, [(4.5, -11), (0, -12)], sides, 11, orient="z", smooth=False, region=GLOW)
    if lod < 2:
        fin(m, [(-2, 7.5), (-13, 7.5), (-15, 13.5), (-9, 13.5)], 0, 0.8, 7)
        fin(m, [(-2, -7.5), (-9, -13.5), (-15, -13.5), (-13, -7.5)], 0, 0.8, 7)
    if lod == 0:
        glow(m, (0, 0, -12.1), 4.0, sides=6)
    return m


def boss_armour(lod):
    """An armour plate facing forward: a curved, bevelled shield with ribs and bolt heads."""
    m = Model(20, PANEL)
    cols = [6, 4, 2][lod]
    width, height, depth = 18.0, 14.0, 3.0
    rows = [(-height, 0.7), (-height * 0.45, 1.0), (height * 0.45, 1.0), (height, 0.7)] if lod < 2 else \
        [(-height, 0.8), (height, 0.8)]
    # The front bulges forward (toward +z) in a shallow arc; the back is flat.
    grid = [[(x * k, y, depth + 3.0 * math.cos(x / width * 1.2) * k - 1.0)
             for x in (-width + 2 * width * i / cols for i in range(cols + 1))] for y, k in rows]
    back = [[(p[0], p[1], -depth) for p in row] for row in grid]
    m.group = "face"
    for r in range(len(grid) - 1):
        for i in range(cols):
            a, b, c, d = grid[r][i], grid[r][i + 1], grid[r + 1][i + 1], grid[r + 1][i]
            m.tri(a, b, c, 7, facing=(0, 0, 1))
            m.tri(a, c, d, 7, facing=(0, 0, 1))
    m.group = None
    outline = [row[0] for row in back] + back[-1][1:] + [row[-1] for row in reversed(back)][1:] + back[0][-2:0:-1]
    for i in range(1, len(outline) - 1):
        m.tri(outline[0], outline[i], outline[i + 1], 7, facing=(0, 0, -1))
    edges = [[row[0] for row in grid], [row[-1] for row in grid], grid[0], grid[-1]]
    backs = [[row[0] for row in back], [row[-1] for row in back], back[0], back[-1]]
    for edge, bedge, out in zip(edges, backs, [(-1, 0, 0), (1, 0, 0), (0, -1, 0), (0, 1, 0)]):
        for i in range(len(edge) - 1):
            m.tri(edge[i], edge[i + 1], bedge[i + 1], 7, facing=out)
            m.tri(edge[i], bedge[i + 1], bedge[i], 7, facing=out)
    if lod == 0:
        for y in (-7, 7):
            box(m, 0, y, 4.4, 13, 0.6, 0.8, 7)
        plate(m, [(-3, 0), (3, 0), (3, -1), (-3, -1)], 0.4, 7, centre=(0, -12.0, 2.6), orient="z", region=BADGE)
    return m


def boss_eye(lod):
    """A core variant: a glowing eye in an armoured socket whose lids open toward the front."""
    m = Model(14, PANEL)
    sides = [6, 6, 5][lod]
    sphere(m, (0, 0, 1.5), 8.0, sides, 11, rings=[4, 4, 2][lod], orient="z", region=GLOW)
    # The socket: a shell round the back and sides, open in front, with a thick rim.
    shell = [(8.4, 3.0), (10.5, 4.0), (12.5, 2.0), (12.5, -5.0), (9.0, -10.0), (0, -12.5)]
    lathe(m, shell if lod == 0 else [shell[0], shell[1], shell[3], shell[5]], sides, 7, orient="z")
    if lod < 2:
        for a in range(0, 360, 90 if lod == 0 else 180):
            c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
            hexa(m, [(c * 11 - s * 2.5, s * 11 + c * 2.5, -6), (c * 11 + s * 2.5, s * 11 - c * 2.5, -6),
                     (c * 15 + s * 1.5, s * 15 - c * 1.5, -7), (c * 15 - s * 1.5, s * 15 + c * 1.5, -7),
                     (c * 11 - s * 2.5, s * 11 + c * 2.5, 2), (c * 11 + s * 2.5, s * 11 - c * 2.5, 2),
                     (c * 14 + s * 1.5, s * 14 - c * 1.5, -1), (c * 14 - s * 1.5, s * 14 + c * 1.5, -1)], 7)
    return m


def boss_claw(lod):
    """An arm and claw: the shoulder is the pivot at the origin, the arm reaches forward to two hooked pincers."""
    m = Model(22, PANEL)
    sides = [6, 5, 4][lod]
    if lod < 2:
        sphere(m, (0, 0, 0), 4.5, sides, 7, rings=[4, 3][lod])
    m.group = "arm"
    loft(m, [(20, 0, 2.4, 2.4), (4, 0, 3.4, 3.0)] if lod > 0 else
         [(21, 0, 2.6, 2.4), (18, 0, 3.0, 2.8), (8, 0, 3.4, 3.0), (3, 0, 2.8, 2.6)], sides, 7)
    m.group = None
    for s in (1, -1):
        jaw = [(20, 0.5 * s), (24, 4.5 * s), (33, 5.5 * s), (39, 2.0 * s), (36, 1.6 * s), (30, 3.0 * s), (25, 2.2 * s)]
        if lod > 0:
            jaw = [(20, 0.5 * s), (33, 5.5 * s), (39, 2.0 * s), (25, 1.2 * s)]
        plate(m, [(x, z) for z, x in jaw], 2.4, 7)
    if lod == 0:
        for x in (2.6, -2.6):
            box(m, x, 2.6, 11, 0.6, 0.6, 6, 7)
        glow(m, (0, 0, 21.2), 1.6, orient="z", sides=4)
    return m


def boss_spire(lod):
    """A spire standing on its base at the origin: three tiers narrowing upward to a glowing tip."""
    m = Model(30, PANEL)
    sides = [5, 5, 4][lod]
    if lod < 2:
        lathe(m, [(0, 58), (1.6, 48), (2.0, 48), (3.5, 34), (5.2, 34), (5.5, 33), (4.5, 33), (5.5, 18), (7.2, 18),
                  (7.5, 17), (6.5, 17), (7.5, 0), (0, 0)] if lod == 0 else
              [(0, 58), (2.0, 48), (3.5, 34), (5.2, 34), (4.5, 33), (5.5, 18), (7.2, 18), (6.5, 17), (7.5, 0), (0, 0)],
              sides, 7, phase=math.pi / sides, smooth=False)
    else:
        lathe(m, [(0, 58), (4.0, 30), (7.5, 0), (0, 0)], sides, 7, phase=math.pi / sides, smooth=False)
    if lod == 0:
        glow(m, (0, 50, 0), 2.6, orient="y", sides=4)
        for a in range(3):
            c, s = math.cos(a * 2 * math.pi / 3 + math.pi / 2), math.sin(a * 2 * math.pi / 3 + math.pi / 2)
            hexa(m, [(c * 6.0 - s * 0.8, 0, s * 6.0 + c * 0.8), (c * 6.0 + s * 0.8, 0, s * 6.0 - c * 0.8),
                     (c * 10.0 + s * 0.8, 0, s * 10.0 - c * 0.8), (c * 10.0 - s * 0.8, 0, s * 10.0 + c * 0.8),
                     (c * 5.6 - s * 0.8, 14, s * 5.6 + c * 0.8), (c * 5.6 + s * 0.8, 14, s * 5.6 - c * 0.8),
                     (c * 6.2 + s * 0.8, 14, s * 6.2 - c * 0.8), (c * 6.2 - s * 0.8, 14, s * 6.2 + c * 0.8)], 7)
    return m


def boss_fin(lod):
    """A tall blade fin standing on its root at the origin, tapering the same way fore and aft (so it reads alike
    turned half round), with a glowing strip along its crest."""
    m = Model(24, PANEL)
    fin(m, [(17, 0), (-17, 0), (-6, 30), (6, 30)], 0, 2.4, 7)
    if lod < 2:
        box(m, 0, 1.0, 0, 2.6, 1.0, 17, 7)
        fin(m, [(7.5, 26), (-7.5, 26), (-6, 30), (6, 30)], 0, 3.4, 7)
    if lod == 0:
        m.region = GLOW
        for x in (1.75, -1.75):
            fin(m, [(6.6, 27.2), (-6.6, 27.2), (-6.4, 28.6), (6.4, 28.6)], x, 0.2, 11)
        m.region = PANEL
        for z in (-7, 7):
            fin(m, [(z + 1.2, 2), (z - 1.2, 2), (z * 0.5 - 1, 24), (z * 0.5 + 1, 24)], 0, 2.9, 7)
    return m


# Scenery (slot 2, the stage's scenery skin, so one model takes each stage's colours). Scenery stands with its origin
# on the ground and is turned only about y; the sky stage has no ground, so its ice floats and is finished underneath.
STRIPES = (0.5, 0.88, 1.0, 1.0)
PLAIN = (0.52, 0.52, 0.98, 0.57)


def rock(m, centre, radii, sides, rings, seed, slot=2, region=ROOF, floor=None):
    """An irregular rock: a sphere whose points are pushed in and out by a fixed pseudo-random amount, flat shaded;
    with `floor` every point below that height is pulled up onto it."""
    def bump(i, k):
        return 0.78 + 0.44 * (((i * 7919 + k * 104729 + seed * 1299709) % 1000) / 1000.0)
    grid = []
    for k in range(rings + 1):
        row = []
        for i in range(sides):
            a = 2 * math.pi * i / sides + (0.5 * k * math.pi / sides)
            polar = math.pi * k / rings
            f = bump(i, k) if 0 < k < rings else 1.0
            p = [centre[0] + radii[0] * f * math.sin(polar) * math.cos(a), centre[1] + radii[1] * f * math.cos(polar),
                 centre[2] + radii[2] * f * math.sin(polar) * math.sin(a)]
            if floor is not None:
                p[1] = max(p[1], floor)
            row.append(tuple(p))
        grid.append(row)
    for k in range(rings):
        for i in range(sides):
            j = (i + 1) % sides
            a, b, c, d = grid[k][i], grid[k + 1][i], grid[k + 1][j], grid[k][j]
            for tri in ((a, b, c), (a, c, d)):
                mid = tuple(sum(p[n] for p in tri) / 3 for n in range(3))
                m.tri(tri[0], tri[1], tri[2], slot, facing=_sub(mid, centre), region=region)


def tree(lod):
    """A conifer: a trunk under stacked cones of foliage."""
    m = Model(20, NATURE)
    sides = [7, 6, 5][lod]
    box(m, 0, 4, 0, 1.5, 4, 1.5, 2, region=ROOF)
    layers = [(12, 6, 24), (9.5, 15, 31), (6.5, 24, 38)] if lod == 0 else [(12, 6, 26), (8.5, 18, 38)] if lod == 1 \
        else [(12, 6, 38)]
    for radius, y0, y1 in layers:
        lathe(m, [(0, y1), (radius, y0), (0, y0 - 1.5)], sides, 2, phase=y0 * 0.3, smooth=False)
    return m


def tree_round(lod):
    """A broadleaf tree: a trunk under a round, lumpy crown."""
    m = Model(18, NATURE)
    box(m, 0, 6, 0, 1.6, 6, 1.6, 2, region=ROOF)
    rock(m, (0, 20, 0), (11, 9, 11), [7, 6, 5][lod], [4, 3, 2][lod], 51, region=NATURE)
    if lod == 0:
        rock(m, (6, 16, 3), (6.5, 5.5, 6.5), 5, 3, 53, region=NATURE)
        rock(m, (-5, 17, -4), (6, 5, 6), 5, 3, 57, region=NATURE)
    return m


def boulder(lod):
    """A weathered boulder with a smaller stone beside it."""
    m = Model(14, ROOF)
    rock(m, (0, 4, 0), (11, 9, 9), [7, 6, 5][lod], [4, 3, 2][lod], 3, floor=0)
    if lod == 0:
        rock(m, (12, 1.5, 5), (5, 4, 4), 5, 3, 11, floor=0)
    return m


def house(lod):
    """A farmhouse: walls with windows under a gable roof, a chimney and a lean-to."""
    m = Model(16, FACADE)
    box(m, 0, 6, 0, 12, 6, 8, 2)
    roof = [(-13, 12, -9), (13, 12, -9), (13, 12, 9), (-13, 12, 9), (-13, 19, 0), (13, 19, 0)]
    m.region = ROOF
    for tri in ((roof[0], roof[4], roof[3]), (roof[1], roof[2], roof[5])):
        m.tri(*tri, 2, inside=(0, 14, 0))
    for quad in ((roof[3], roof[4], roof[5], roof[2]), (roof[0], roof[1], roof[5], roof[4])):
        m.tri(quad[0], quad[1], quad[2], 2, inside=(0, 14, 0))
        m.tri(quad[0], quad[2], quad[3], 2, inside=(0, 14, 0))
    m.tri(roof[0], roof[3], roof[2], 2, facing=(0, -1, 0))
    m.tri(roof[0], roof[2], roof[1], 2, facing=(0, -1, 0))
    if lod < 2:
        box(m, 7, 18, 3, 1.3, 4, 1.3, 2)
    m.region = FACADE
    if lod == 0:
        box(m, -17, 3.5, 0, 5, 3.5, 6, 2)
        taper(m, -17, 0, 7, 9, 5.2, 6.2, 0.3, 6.2, 2, region=ROOF)
    return m


def hangar(lod):
    """An aircraft hangar: an arched roof over a long hall, striped doors in front and an office at the side. Like
    the tower, the radar station and the fuel tanks it stands on a foundation reaching 50 below its ground line, so
    it never floats where the ground falls away under it."""
    m = Model(40, ROOF)
    box(m, 0, -25, 0, 28, 25, 30, 2)
    sides = [8, 6, 4][lod]
    radius, half = 28.0, 30.0
    arc = [(radius * math.cos(math.pi * i / sides), radius * 0.75 * math.sin(math.pi * i / sides))
           for i in range(sides + 1)]
    m.group = "roof"
    for i in range(sides):
        (x0, y0), (x1, y1) = arc[i], arc[i + 1]
        facing = ((x0 + x1) / 2 / radius, (y0 + y1) / 2 / (radius * 0.75), 0)
        m.tri((x0, y0, half), (x1, y1, half), (x1, y1, -half), 2, facing=facing)
        m.tri((x0, y0, half), (x1, y1, -half), (x0, y0, -half), 2, facing=facing)
    m.group = None
    for z, out in ((half, 1), (-half, -1)):
        for i in range(1, sides - 1):
            m.tri((arc[0][0], arc[0][1], z), (arc[i][0], arc[i][1], z), (arc[i + 1][0], arc[i + 1][1], z), 2,
                  facing=(0, 0, out), region=FACADE)
    if lod < 2:
        plate(m, [(-16, 0), (16, 0), (16, -15), (-16, -15)], 0.8, 2, centre=(0, 15, half + 0.4), orient="-z",
              region=STRIPES)
    if lod == 0:
        box(m, 32, 5, -18, 4, 5, 8, 2, region=FACADE)
        box(m, 32, 14, -18, 0.3, 4, 0.3, 2)
    return m


def tower(lod):
    """A control tower: a tapering shaft on a foundation 50 deep, a wide glazed cab with a roof, and an aerial."""
    m = Model(30, FACADE)
    sides = [6, 5, 4][lod]
    lathe(m, [(0, 57), (8, 56), (12.5, 54), (12, 54), (12.5, 53), (11, 48), (7.5, 44), (5, 44), (7, -50), (0, -50)]
          if lod == 0 else [(0, 56), (12, 54), (8, 44), (5, 44), (7, -50), (0, -50)],
          sides, 2, phase=math.pi / sides, smooth=False)
    if lod < 2:
        box(m, 0, 62, 0, 0.3, 5, 0.3, 2)
    if lod == 0:
        box(m, 0, 4, 12, 8, 4, 6, 2)
        glow(m, (0, 67.2, 0), 0.8, orient="y", sides=3)
    return m


def radar_station(lod):
    """A ground radar: four splayed legs under a platform, a big dish on top and a hut at the foot, the legs and
    the hut founded 50 deep."""
    m = Model(30, ROOF)
    if lod == 0:
        for sx in (1, -1):
            for sz in (1, -1):
                hexa(m, [(sx * 9 - 0.8, -50, sz * 9 - 0.8), (sx * 9 + 0.8, -50, sz * 9 - 0.8),
                         (sx * 9 + 0.8, -50, sz * 9 + 0.8), (sx * 9 - 0.8, -50, sz * 9 + 0.8),
                         (sx * 3 - 0.6, 34, sz * 3 - 0.6), (sx * 3 + 0.6, 34, sz * 3 - 0.6),
                         (sx * 3 + 0.6, 34, sz * 3 + 0.6), (sx * 3 - 0.6, 34, sz * 3 + 0.6)], 2)
        for y in (12, 24):
            box(m, 0, y, 0, 9 - 6 * y / 34, 0.4, 0.4, 2)
        box(m, 14, -21, 10, 6, 29, 5, 2, region=FACADE)
    else:
        taper(m, 0, 0, -50, 34, 12, 12, 3, 3, 2)
    box(m, 0, 35, 0, 5, 1, 5, 2)
    bowl = [(0, 1.0), (4, 2.2), (8, 4.6), (10, 6.6), (9, 5.6), (5, 2.0), (0, 0.2)]
    lathe(m, bowl if lod == 0 else [bowl[0], bowl[3], bowl[4], bowl[6]] if lod == 1 else [bowl[0], bowl[3], bowl[6]],
          [6, 6, 5][lod], 2, centre=(0, 37, 0), orient="z", region=PLAIN)
    return m


def fuel_tanks(lod):
    """Three round fuel tanks with domed tops on a shared pad 50 deep, joined by a pipe."""
    m = Model(26, PLAIN)
    sides = [6, 6, 5][lod]
    for x, z, r, h in ((0, 0, 9, 16), (20, 3, 7, 13), (-17, 6, 6, 11))[: [3, 3, 2][lod]]:
        lathe(m, [(0, h + r * 0.35), (r * 0.7, h + r * 0.25), (r, h), (r, 0.5)] if lod == 0 else
              [(0, h + r * 0.3), (r, h), (r, 0.5 if lod == 1 else -50)], sides, 2, centre=(x, 0, z))
    if lod < 2:
        box(m, 0, -24.5, 3, 27, 25.5, 14, 2, region=ROOF)
    if lod == 0:
        box(m, 1.5, 4, 9.5, 19, 0.7, 0.7, 2, region=STRIPES)
    return m


def mesa(lod):
    """A flat-topped butte: banded rock walls over a scree slope."""
    m = Model(80, ROOF)
    profile = [(0, 72), (40, 72), (44, 66), (46, 40), (52, 34), (56, 14), (80, 0)]
    if lod > 0:
        profile = [(0, 72), (44, 70), (50, 30), (80, 0)] if lod == 1 else [(0, 72), (44, 70), (80, 0)]
    lathe(m, profile, [8, 7, 5][lod], 2, phase=0.4, sz=0.7, smooth=False)
    if lod == 0:
        rock(m, (70, 8, 30), (14, 12, 10), 5, 3, 5, floor=0)
    return m


def rock_spire(lod):
    """A tall rock spire with a lower spire beside it."""
    m = Model(36, ROOF)
    rock(m, (0, 38, 0), (14, 38, 12), [7, 6, 5][lod], [4, 3, 2][lod], 21, floor=0)
    if lod < 2:
        rock(m, (15, 16, 6), (8, 16, 7), 5, [3, 2][lod], 23, floor=0)
    return m


def oil_rig(lod):
    """A sea platform: four legs standing in the water, a deck with a helipad, a derrick and a crane."""
    m = Model(40, ROOF)
    for x in (-18, 18):
        for z in (-18, 18):
            if lod < 2:
                box(m, x, 13, z, 2, 17, 2, 2)
    if lod == 2:
        taper(m, 0, 0, -4, 30, 22, 22, 18, 18, 2)
    box(m, 0, 32, 0, 26, 2.5, 26, 2, region=FACADE)
    lathe(m, [(0, 74), (1.5, 74), (8, 34.5)], 4, 2, centre=(10, 0, -10), phase=math.pi / 4, smooth=False,
          region=PLAIN)
    if lod == 0:
        plate(m, [(-12, -12), (12, -12), (12, 12), (-12, 12)], 0.5, 2, centre=(-12, 34.7, 12), region=STRIPES)
        box(m, 14, 38, 14, 6, 4, 6, 2, region=FACADE)
        box(m, -18, 44, -14, 1, 8, 1, 2)
        plate(m, [(-0.8, 0), (0.8, 0), (0.8, 26), (-0.8, 26)], 1.2, 2, centre=(-18, 52, -14), region=STRIPES)
        glow(m, (10, 74.5, -10), 1.2, orient="y", sides=3)
    return m


def islet(lod):
    """A low rocky islet in the sea with a crooked palm."""
    m = Model(50, ROOF)
    rock(m, (0, 0, 0), (48, 16, 34), [8, 7, 5][lod], [3, 3, 2][lod], 31, floor=-4)
    if lod < 2:
        rock(m, (38, 0, 22), (16, 8, 12), 5, 2, 37, floor=-4)
    if lod == 0:
        cone(m, (-6, 12, 2), (-2, 34, 4), 1.2, 3, 2)
        for a in range(5):
            c, s = math.cos(a * 2 * math.pi / 5), math.sin(a * 2 * math.pi / 5)
            m.tri((-2, 34.5, 4), (-2 + 12 * c - 1.6 * s, 30, 4 + 12 * s + 1.6 * c),
                  (-2 + 12 * c + 1.6 * s, 30, 4 + 12 * s - 1.6 * c), 2, facing=(0, 1, 0), region=NATURE)
    return m


def buoy(lod):
    """A marker buoy: a striped float, a lattice top and a lamp."""
    m = Model(12, MARKING)
    sides = [6, 5, 4][lod]
    lathe(m, [(0, 6), (3.0, 6), (5.0, 3), (5.0, 0), (3.5, -3), (0, -3)] if lod < 2 else
          [(0, 6), (5.0, 3), (5.0, 0), (0, -3)], sides, 2, region=STRIPES)
    lathe(m, [(0, 20), (1.2, 20), (1.2, 18), (0.8, 18), (2.5, 6)] if lod < 2 else [(0, 19), (2.5, 6)],
          4, 2, region=PLAIN, smooth=False)
    if lod == 0:
        glow(m, (0, 21, 0), 1.0, orient="y", sides=3)
    return m


def bunker(lod):
    """A concrete bunker: sloped walls, a firing slit, and a gun cupola on top."""
    m = Model(30, ROOF)
    taper(m, 0, 0, 0, 9, 17, 13, 12, 9, 2)
    if lod < 2:
        lathe(m, [(0, 14), (3.5, 13.3), (5.5, 11), (6, 9)] if lod == 0 else [(0, 14), (5.5, 11), (6, 9)], 6, 2,
              centre=(0, 0, -3), smooth=False)
        box(m, 0, 5.5, 11.8, 8, 0.9, 0.5, 2, region=PLAIN)
    if lod == 0:
        box(m, 0, 12, 3.5, 0.5, 0.5, 4, 2)
        plate(m, [(-17, 0), (17, 0), (17, -2), (-17, -2)], 0.2, 2, centre=(0, 1.6, 12.9), orient="z", region=STRIPES)
    return m


def watchtower(lod):
    """A desert fortress tower: a battered stone shaft with windows, a plinth and a crenellated top."""
    m = Model(24, FACADE)
    if lod == 2:
        taper(m, 0, 0, 0, 44, 9, 9, 7, 7, 2)
        return m
    taper(m, 0, 0, 0, 4, 10, 10, 9, 9, 2, region=ROOF)
    taper(m, 0, 0, 4, 40, 8, 8, 6.5, 6.5, 2)
    taper(m, 0, 0, 40, 44, 6.5, 6.5, 8, 8, 2, region=ROOF)
    if lod == 0:
        for x in (-6.8, 6.8):
            for z in (-6.8, 6.8):
                box(m, x, 46, z, 1.2, 2, 1.2, 2, region=ROOF)
        box(m, 0, 50, 0, 0.25, 6, 0.25, 2)
        plate(m, [(0, 0), (6, -1.5), (0, -3)], 0.1, 2, centre=(0, 55, 0), orient="x", region=STRIPES)
    return m


def pillar(lod):
    """A tunnel support pylon: a square column with a flared foot and head, a striped band and lamps."""
    m = Model(30, ROOF)
    if lod == 2:
        taper(m, 0, 0, 0, 64, 6, 6, 5, 5, 2)
        return m
    taper(m, 0, 0, 0, 6, 8, 8, 5, 5, 2)
    box(m, 0, 32, 0, 4, 26, 4, 2)
    taper(m, 0, 0, 58, 64, 4, 4, 8, 8, 2)
    if lod < 2:
        box(m, 0, 14, 0, 4.3, 3, 4.3, 2, region=STRIPES)
    if lod == 0:
        glow(m, (4.4, 44, 0), 1.2, orient="x", sides=3)
        glow(m, (-4.4, 44, 0), 1.2, orient="-x", sides=3)
        box(m, 0, 44, 4.3, 2.5, 2.5, 0.3, 2, region=MARKING)
    return m


def conduit(lod):
    """A pipe rack: two long pipes on frames beside a junction box."""
    m = Model(40, ROOF)
    for x, r in ((-4, 2.6), (4, 2.0)):
        if lod == 2:
            box(m, x, 14, 0, r, r, 32, 2, region=PLAIN)
            continue
        else:
            lathe(m, [(0, 32), (r, 32), (r, -32), (0, -32)], [6, 5][lod], 2, centre=(x, 14, 0), orient="z",
                  region=PLAIN, smooth=lod == 0)
    for z in (-20, 20) if lod < 2 else ():
        box(m, 0, 11, z, 8.8, 0.8, 1.0, 2)
        for x in ((-8, 8) if lod == 0 else (0,)):
            box(m, x, 5, z, 0.8, 5, 0.8, 2)
    if lod == 0:
        box(m, 14, 6, 8, 5, 6, 4, 2, region=FACADE)
        box(m, 14, 6, 12.1, 3, 2, 0.3, 2, region=STRIPES)
    return m


def dead_tree(lod):
    """A charred dead tree: a split trunk and a few bare branches."""
    m = Model(18, ROOF)
    sides = [5, 4, 4][lod]
    lathe(m, [(0, 26), (0.8, 26), (2.2, 8), (3.2, 1.5), (4.2, 0)] if lod < 2 else [(0, 26), (2.6, 4), (3.5, 0)],
          sides, 2, smooth=False)
    branches = [((0, 14, 0), (9, 24, 3)), ((0, 19, 0), (-8, 30, -2)), ((0, 10, 0), (-6, 16, 6)),
                ((0, 22, 0), (3, 34, -5))]
    for base, tip in branches[: [4, 2, 1][lod]]:
        cone(m, base, tip, [1.0, 1.0, 1.2][lod], 3, 2)
    return m


def ice_spike(lod):
    """A floating ice crystal cluster: spikes up from a frozen core and an icy point below."""
    m = Model(24, NATURE)
    rock(m, (0, 0, 0), (10, 6, 9), [6, 5, 4][lod], [3, 2, 2][lod], 41)
    spikes = [((0, 3, 0), (1, 40, 1), 6.5), ((0, -3, 0), (-1, -22, 2), 5), ((5, 2, 3), (11, 24, 6), 4),
              ((-5, 2, -2), (-12, 20, -5), 3.5), ((2, 2, -5), (4, 16, -14), 3)]
    for base, tip, radius in spikes[: [5, 3, 2][lod]]:
        cone(m, base, tip, radius, [5, 4, 4][lod], 2)
    return m


def ice_floe(lod):
    """A drifting ice floe, finished above and below: a flat broken top, sheer sides and a keel of ice beneath,
    with a ridge of ice blocks on top."""
    m = Model(70, NATURE)
    n = [9, 7, 5][lod]
    top, bottom, keel = [], [], []
    for i in range(n):
        a = 2 * math.pi * i / n
        r = 64 * (0.8 + 0.35 * (((i * 7919 + 17) % 100) / 100.0))
        top.append((r * math.cos(a), 5.0, r * 0.8 * math.sin(a)))
        bottom.append((r * 0.92 * math.cos(a), -6.0, r * 0.75 * math.sin(a)))
        keel.append((r * 0.5 * math.cos(a), -22.0, r * 0.4 * math.sin(a)))
    centre_top, centre_keel = (0, 6.0, 0), (4, -40.0, -3)
    rings = (top, bottom, keel) if lod < 2 else (top, keel)
    for i in range(n):
        j = (i + 1) % n
        m.tri(centre_top, top[j], top[i], 2, facing=(0, 1, 0))
        for upper, lower in zip(rings, rings[1:]):
            a, b, c, d = upper[i], upper[j], lower[j], lower[i]
            mid = tuple((a[k] + c[k]) / 2 for k in range(3))
            out = (mid[0], 0, mid[2]) if a[1] > 0 and lower is bottom else (mid[0], -30, mid[2])
            m.tri(a, b, c, 2, facing=out, region=ROOF)
            m.tri(a, c, d, 2, facing=out, region=ROOF)
        m.tri(centre_keel, keel[i], keel[j], 2, facing=(keel[i][0] + keel[j][0], -40, keel[i][2] + keel[j][2]),
              region=ROOF)
    if lod < 2:
        rock(m, (-14, 10, 8), (18, 10, 12), 5, [3, 2][lod], 43, floor=5)
        cone(m, (20, 5, -10), (24, 30, -12), 7, 4, 2)
    if lod == 0:
        cone(m, (-40, 5, -6), (-44, 18, -4), 5, 3, 2)
    return m

NEW_MODELS = {
    "enemy-manta": three(manta),
    "enemy-needle": three(needle),
    "enemy-drone": three(drone),
    "rover-hull": three(rover_hull),
    "rover-wheel": three(rover_wheel),
    "gunboat": three(gunboat),
    "dome-turret": three(dome_turret),
    "radar-dish": three(radar_dish),
    "hover-tank": three(hover_tank),
    "mine": three(mine),
    "carrier-hull": three(carrier_hull),
    "enemy-lancer": three(lancer),
    "boss-wing": three(boss_wing),
    "boss-cannon": three(boss_cannon),
    "boss-engine": three(boss_engine),
    "boss-armour": three(boss_armour),
    "boss-eye": three(boss_eye),
    "boss-claw": three(boss_claw),
    "boss-spire": three(boss_spire),
    "boss-fin": three(boss_fin),
    "tree": three(tree),
    "tower": three(tower),
    "rock-spire": three(rock_spire),
    "buoy": three(buoy),
    "bunker": three(bunker),
    "pillar": three(pillar),
    "ice-spike": three(ice_spike),
    "tree-round": three(tree_round),
    "boulder": three(boulder),
    "house": three(house),
    "hangar": three(hangar),
    "radar-station": three(radar_station),
    "fuel-tanks": three(fuel_tanks),
    "mesa": three(mesa),
    "oil-rig": three(oil_rig),
    "islet": three(islet),
    "watchtower": three(watchtower),
    "conduit": three(conduit),
    "dead-tree": three(dead_tree),
    "ice-floe": three(ice_floe),
}
MODELS.update(NEW_MODELS)


def budget(folder):
    """Prints what each slot of Shapes.txt takes from the Stage's pools, counted as the builder lays them out: every
    slot holds its own copy of its model's levels, also where several slots name one model."""
    totals = {}
    print("slot  model                 vertices normals corners")
    with open(os.path.join(folder, "Shapes.txt")) as manifest:
        for line in manifest:
            tokens = line.split()
            if len(tokens) != 3 or tokens[0] != "shape":
                continue
            slot, name = int(tokens[1]), tokens[2]
            counts = [0, 0, 0]
            for level in range(3):
                path = os.path.join(folder, "%s-%d.obj" % (name, level))
                if not os.path.exists(path):
                    continue
                with open(path) as obj:
                    for text in obj:
                        head = text.split()[:1]
                        if head == ["v"]:
                            counts[0] += 1
                        elif head == ["vn"]:
                            counts[1] += 1
                        elif head == ["f"]:
                            counts[2] += 3
            print("%4d  %-20s %9d %7d %7d" % (slot, name, counts[0], counts[1], counts[2]))
            group = "lit 0..399" if slot < 400 else "flat 400..599"
            totals[group] = [a + b for a, b in zip(totals.get(group, [0, 0, 0]), counts)]
    for group, counts in totals.items():
        print("%-26s %9d %7d %7d" % (group, counts[0], counts[1], counts[2]))
    overall = [sum(counts[i] for counts in totals.values()) for i in range(3)]
    print("%-26s %9d %7d %7d  (pools: 15000 15000 45000)" % ("all", *overall))


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--budget":
        budget(sys.argv[2] if len(sys.argv) > 2 else "data/models")
        return
    folder = sys.argv[1] if len(sys.argv) > 1 else "data/models"
    os.makedirs(folder, exist_ok=True)
    for name, levels in MODELS.items():
        for level, build in enumerate(levels):
            build().write(os.path.join(folder, "%s-%d" % (name, level)), "%s, level %d" % (name, level))


if __name__ == "__main__":
    main()
