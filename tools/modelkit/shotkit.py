#!/usr/bin/env python3
"""Authoring aid for the shot and effect models of data/models/ (shape slots 400..599).

Shots and effects are drawn flat (white shading) with textures from the translucent play sheets, so their look comes
from the pictures: most models here are cards (textured quads) crossed along a shot's flight line or facing the camera,
plus a few low shells and missile bodies. Every card maps onto a named cell of a sheet; the cells of the shot sheet
(texture slot 16) are the ones tools/databuilder/SheetArt.cpp draws and lists in shotSheetCells(). Models face +z, +y
up, +x to the right, like the other models.

    python3 tools/modelkit/shotkit.py data/models

writes NAME-0.obj/.tex for every model below (one level: the renderer shares it for the far levels).
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from modelkit import Mesh  # noqa: E402

# Texture slots of the play picture set, all translucent.
EFFECTS, FIRE, EXPLOSION, BIG_EXPLOSION, SHOTS = 12, 13, 14, 15, 16

# The shot sheet's cells (slot 16): x0, y0, x1, y1 in texels, as SheetArt.cpp draws them.
SHEET = {
    "bolt blue": (0, 0, 16, 64), "bolt red": (16, 0, 32, 64), "bolt green": (32, 0, 48, 64),
    "bolt gold": (48, 0, 64, 64), "bolt violet": (64, 0, 80, 64), "beam cyan": (80, 0, 96, 64),
    "beam magenta": (96, 0, 112, 64), "flame": (112, 0, 128, 64),
    "disc blue": (128, 0, 160, 32), "disc red": (160, 0, 192, 32), "disc green": (192, 0, 224, 32),
    "disc gold": (224, 0, 256, 32), "disc white": (128, 32, 160, 64), "disc violet": (160, 32, 192, 64),
    "disc orange": (192, 32, 224, 64), "disc cyan": (224, 32, 256, 64),
    "star": (0, 64, 64, 128), "shock ring": (64, 64, 128, 128), "fire ring": (128, 64, 192, 128),
    "spray": (192, 64, 256, 128),
    "emblem a": (0, 128, 64, 192), "emblem b": (64, 128, 128, 192), "emblem bomb": (128, 128, 192, 192),
    "emblem points": (192, 128, 256, 192), "emblem power": (0, 192, 64, 256),
    "smoke": (64, 192, 128, 256), "debris": (128, 192, 176, 256), "beam gold": (176, 192, 192, 256),
    "missile": (192, 192, 224, 224), "reticle red": (224, 192, 256, 224), "reticle blue": (192, 224, 224, 256),
    "charge ring": (224, 224, 256, 256),
}


def cell(name):
    return (SHOTS,) + SHEET[name]


def big_fireball(frame):
    """A frame of the large explosion (slot 15, 64-texel cells), which burns out by frame 5."""
    return (BIG_EXPLOSION, 64 * (frame % 4), 64 * (frame // 4), 64 * (frame % 4) + 64, 64 * (frame // 4) + 64)


def fireball(animation, frame):
    """A frame of the small explosions (slot 14, 32-texel cells) as the game counts them: animation k runs through rows
    2k and 2k + 1, each row an explosion burning out by frame 5."""
    x, y = 32 * (frame % 8), 32 * (2 * animation + frame // 8)
    return (EXPLOSION, x, y, x + 32, y + 32)


def uv(c, fu, fv):
    """Texture coordinates of the point (fu, fv) of a cell, 0..1 across and down, kept one texel inside its edge."""
    _, x0, y0, x1, y1 = c
    return ((x0 + 1 + fu * (x1 - x0 - 2)) / 256.0, (y0 + 1 + fv * (y1 - y0 - 2)) / 256.0)


def add(a, b, k=1.0):
    return tuple(a[i] + k * b[i] for i in range(3))


def card(m, centre, right, up, half_w, half_h, c):
    """A quad through `centre` spanning +-half_w along `right` and +-half_h along `up`; the cell's top is at +up."""
    tl = add(add(centre, right, -half_w), up, half_h)
    tr = add(add(centre, right, half_w), up, half_h)
    br = add(add(centre, right, half_w), up, -half_h)
    bl = add(add(centre, right, -half_w), up, -half_h)
    m.tri(tl, tr, br, c[0], uv=[uv(c, 0, 0), uv(c, 1, 0), uv(c, 1, 1)])
    m.tri(tl, br, bl, c[0], uv=[uv(c, 0, 0), uv(c, 1, 1), uv(c, 0, 1)])


def turned(angle_degrees):
    """The right vector of a card facing along z, turned in the x-y plane."""
    a = math.radians(angle_degrees)
    return (math.cos(a), math.sin(a), 0.0)


def facing(m, half, c, z=0.0, angle=0.0, x=0.0, y=0.0):
    """A square card in the x-y plane: what a camera behind the shot sees end on."""
    a = math.radians(angle)
    card(m, (x, y, z), (math.cos(a), math.sin(a), 0.0), (-math.sin(a), math.cos(a), 0.0), half, half, c)


def flat(m, half, c, y=0.0, angle=0.0):
    """A square card lying in the x-z plane (rings on the ground plane of a yaw-placed effect)."""
    a = math.radians(angle)
    card(m, (0.0, y, 0.0), (math.cos(a), 0.0, math.sin(a)), (-math.sin(a), 0.0, math.cos(a)), half, half, c)


def streak(m, z0, z1, width, c, twist=0.0, x=0.0, y=0.0, backwards=False):
    """Two cards crossed along the flight line from z0 to z1; the cell's top lies at z1 (or z0 when backwards)."""
    up = (0.0, 0.0, -1.0 if backwards else 1.0)
    centre = (x, y, (z0 + z1) / 2)
    for angle in (twist, twist + 90):
        card(m, centre, turned(angle), up, width / 2, abs(z1 - z0) / 2, c)


def radial(m, count, r0, r1, width, c, phase=0.0, z=0.0, inward=False):
    """Cards in the x-y plane pointing out from the centre, like the rays of a burst."""
    for k in range(count):
        a = math.radians(phase + 360.0 * k / count)
        out = (math.cos(a), math.sin(a), 0.0)
        side = (-math.sin(a), math.cos(a), 0.0)
        centre = (out[0] * (r0 + r1) / 2, out[1] * (r0 + r1) / 2, z)
        up = tuple(-v for v in out) if inward else out
        card(m, centre, side, up, width / 2, (r1 - r0) / 2, c)


def standing(m, count, half_w, height, c, phase=0.0, y0=0.0):
    """Vertical cards standing on y0, turned about the y axis: smoke and spray that rise from a point."""
    for k in range(count):
        a = math.radians(phase + 180.0 * k / count)
        card(m, (0.0, y0 + height / 2, 0.0), (math.cos(a), 0.0, math.sin(a)), (0.0, 1.0, 0.0), half_w, height / 2, c)


def shell(m, radius, c, segments, bands, reach=0.3):
    """A low sphere seen alike from every side: its points map from above into the middle of the cell, out to `reach`
    of the cell's size, where a glow or fire picture is dense, so no side of it shows the picture's clear rim."""
    def point(b, s):
        lat = math.pi * b / bands - math.pi / 2
        lon = 2 * math.pi * s / segments
        return (radius * math.cos(lat) * math.cos(lon), radius * math.sin(lat), radius * math.cos(lat) * math.sin(lon))

    def tex(p):
        return uv(c, 0.5 + reach * p[0] / radius, 0.5 + reach * p[2] / radius)

    for b in range(bands):
        for s in range(segments):
            a, bb = point(b, s), point(b, s + 1)
            cc, d = point(b + 1, s + 1), point(b + 1, s)
            if b > 0:
                m.tri(a, cc, bb, c[0], uv=[tex(a), tex(cc), tex(bb)])
            if b < bands - 1:
                m.tri(a, d, cc, c[0], uv=[tex(a), tex(d), tex(cc)])


def body(m, sections, sides, c):
    """A missile body through round sections (z, radius), nose first; the cell wraps once around it, nose at top."""
    z_front, z_back = sections[0][0], sections[-1][0]

    def ring(z, r):
        angles = [2 * math.pi * i / sides for i in range(sides + 1)]
        return [(r * math.cos(a), r * math.sin(a), z) for a in angles]

    def fv(z):
        return (z_front - z) / (z_front - z_back)

    for (za, ra), (zb, rb) in zip(sections, sections[1:]):
        a, b = ring(za, ra), ring(zb, rb)
        for i in range(sides):
            u0, u1 = i / sides, (i + 1) / sides
            m.tri(a[i], b[i], b[i + 1], c[0], uv=[uv(c, u0, fv(za)), uv(c, u0, fv(zb)), uv(c, u1, fv(zb))])
            m.tri(a[i], b[i + 1], a[i + 1], c[0], uv=[uv(c, u0, fv(za)), uv(c, u1, fv(zb)), uv(c, u1, fv(za))])


def fins(m, z0, z1, span, c, count=2):
    """Tail fins: crossed cards behind the body (count 2 gives four fins)."""
    for k in range(count):
        card(m, (0.0, 0.0, (z0 + z1) / 2), turned(45 + 90 * k), (0.0, 0.0, 1.0), span, (z1 - z0) / 2, c)


# Player shots.

def main_bolt(level):
    """Aircraft 0's main gun by power level: blue bolts, one, two, then three abreast, longer as the level rises."""
    m = Mesh()
    length, width = 18 + 1.5 * level, 2.2 + 0.25 * level
    xs = [0.0] if level < 2 else [-2.5 - 0.3 * level, 2.5 + 0.3 * level] if level < 4 else [-3.5, 0.0, 3.5]
    for x in xs:
        extra = 4 if x == 0 and len(xs) == 3 else 0
        streak(m, -length / 2, length / 2 + extra, width, cell("bolt blue"), twist=45 if x else 0, x=x)
    if level % 2 or level == 6:
        facing(m, 2 + 0.4 * level, cell("disc blue"), z=-length / 2 + 2)
    return m


def rapid_laser(level):
    """Aircraft 1's rapid fire by power level: long red needles with a glowing tail, a gold sheath from level 3, twin
    from level 5."""
    m = Mesh()
    length, width = 40 + 3 * level, 1.6 + 0.25 * level
    for x in ([0.0] if level < 5 else [-1.8, 1.8]):
        streak(m, -length / 2, length / 2, width, cell("bolt red"), x=x)
    facing(m, 1.5 + 0.25 * level, cell("disc red"), z=-length / 2 + 2)
    if level >= 3:
        streak(m, -length / 3, length / 3, width * 2.4, cell("bolt gold"), twist=45)
    return m


def charged_laser():
    """Aircraft 1's charged shot: a thick red beam, one a tick, long enough to join its neighbours."""
    m = Mesh()
    streak(m, -33, 33, 4.5, cell("bolt red"))
    streak(m, -28, 28, 9, cell("bolt gold"), twist=45)
    facing(m, 6, cell("disc red"), z=-20)
    return m


def plasma():
    """Aircraft 2's main shot: a gold plasma bolt with a bright tail."""
    m = Mesh()
    streak(m, -7, 7, 3, cell("bolt gold"))
    facing(m, 4, cell("disc gold"), z=-4)
    return m


def option_pellet():
    """The options' shot: a small green pellet."""
    m = Mesh()
    streak(m, -5, 5, 2.2, cell("bolt green"), twist=45)
    facing(m, 3, cell("disc green"), z=-2)
    return m


def charged_plasma():
    """Aircraft 2's charged shot (ship and options): a big gold bolt inside a crackling ring."""
    m = Mesh()
    streak(m, -10, 10, 4.5, cell("bolt gold"))
    facing(m, 5, cell("disc white"), z=-5)
    facing(m, 7.5, cell("charge ring"), z=-4, angle=15)
    return m


def blade_star():
    """Aircraft 2's bomb shot: a six-bladed gold star that spins about the flight line."""
    m = Mesh()
    radial(m, 6, 2, 16, 3.5, cell("bolt gold"))
    facing(m, 7, cell("disc gold"), z=0.5)
    return m


def bomb_flash():
    """Aircraft 0's bomb, first ticks: the white flash of a detonation with fire behind it."""
    m = Mesh()
    facing(m, 45, cell("star"), z=-2)
    facing(m, 30, cell("disc white"))
    card(m, (0, 0, 0), turned(0), (0, 1, 0), 35, 35, big_fireball(0))
    card(m, (0, 0, 0), (0, 0, 1), (0, 1, 0), 35, 35, big_fireball(1))
    return m


def bomb_blast():
    """Aircraft 0's bomb, later: the fire dome it swells into, with a shock wave round it."""
    m = Mesh()
    shell(m, 110, fireball(1, 1), 8, 5)
    facing(m, 130, cell("shock ring"))
    return m


def homing_missile():
    """Sub-weapon 6: a stubby homing missile with a long exhaust."""
    m = Mesh()
    body(m, [(5, 0.0), (3.5, 0.8), (-3, 0.9), (-4, 0.6)], 6, cell("missile"))
    fins(m, -4, -1.5, 1.8, cell("missile"))
    streak(m, -13, -4, 3, cell("flame"), backwards=True)
    return m


def micro_missile():
    """Sub-weapon 7: a slim dart with a blue drive flame."""
    m = Mesh()
    body(m, [(6, 0.0), (3, 0.5), (-4, 0.5)], 4, cell("missile"))
    fins(m, -4, -2, 1.2, cell("missile"), count=1)
    streak(m, -12, -4, 2.2, cell("bolt blue"), backwards=True)
    return m


def missile():
    """Aircraft 0's lock-on missile: a long body, canards, tail fins and an orange flame."""
    m = Mesh()
    body(m, [(7, 0.0), (5, 0.9), (-5, 1.0), (-6, 0.8)], 6, cell("missile"))
    fins(m, -6, -2.5, 2.4, cell("missile"))
    card(m, (0, 0, 3.5), turned(0), (0, 0, 1), 1.6, 0.8, cell("missile"))
    streak(m, -16, -6, 3.5, cell("flame"), backwards=True)
    return m


def lock_reticle():
    """The lobbed missiles of aircraft 1 are drawn at their target: a blue reticle that spins about the vertical."""
    m = Mesh()
    facing(m, 9, cell("reticle blue"))
    card(m, (0, 0, 0), (0, 0, 1), (0, 1, 0), 9, 9, cell("reticle blue"))
    flat(m, 6, cell("disc cyan"))
    return m


# Enemy shots.

def beam_segment(frame, core, glow, pulse):
    """One frame of a beam segment: 100 units from the shot forward, a pulse running along it frame by frame."""
    m = Mesh()
    streak(m, 0, 100, 3.2 + 0.4 * (frame % 2), cell(core), twist=22.5 * frame)
    streak(m, 0, 100, (8, 9.5, 11, 9.5)[frame], cell(core), twist=22.5 * frame + 45)
    facing(m, 5 + frame % 2, cell(pulse), z=12.5 + 25 * frame)
    if glow:
        facing(m, 7, cell(glow), z=0.5)
    return m


def warning_marker():
    """The enemies' lobbed missiles are drawn at their aim point: a red reticle over the target."""
    m = Mesh()
    facing(m, 8, cell("reticle red"))
    facing(m, 5, cell("reticle red"), z=0.5, angle=45)
    return m


def pellet():
    """Scatter burst: an orange fire pellet."""
    m = Mesh()
    streak(m, -6, 6, 4, cell("flame"))
    facing(m, 3, cell("disc orange"), z=-3)
    return m


def needle():
    """Wide scatter burst: a violet needle."""
    m = Mesh()
    streak(m, -8, 8, 2.5, cell("bolt violet"), twist=45)
    facing(m, 3, cell("disc violet"), z=-4)
    return m


def wide_beam():
    """A segment of the wide beam: two laid 40 apart each tick, so each spans a little more than 40."""
    m = Mesh()
    streak(m, -2, 44, 12, cell("beam gold"))
    streak(m, -2, 44, 24, cell("beam gold"), twist=45)
    streak(m, -2, 44, 5, cell("beam magenta"), twist=22.5)
    return m


def aim_line():
    """The beam's charge marker: a thin sighting line that shows where the beam will strike."""
    m = Mesh()
    streak(m, 0, 400, 1.6, cell("beam magenta"))
    return m


# Effects.

def muzzle_blue():
    """Aircraft 0's gun flash: a star with a short blue tongue of fire forward."""
    m = Mesh()
    facing(m, 5, cell("star"))
    streak(m, 0, 10, 3, cell("bolt blue"))
    return m


def missile_launch():
    """A missile leaving its rail: a puff of smoke, a small flash and back-blast."""
    m = Mesh()
    facing(m, 5, cell("smoke"))
    facing(m, 3, cell("star"), z=0.5, angle=45)
    streak(m, -8, 0, 3, cell("flame"), backwards=True)
    return m


def beam_muzzle():
    """Where a beam leaves its gun: a cyan flare and the start of the beam."""
    m = Mesh()
    facing(m, 9, cell("disc cyan"))
    facing(m, 14, cell("star"), z=0.5, angle=22.5)
    streak(m, 0, 24, 4, cell("beam cyan"))
    return m


def muzzle_gold():
    """Aircraft 2's gun flash, at the ship and at each option."""
    m = Mesh()
    facing(m, 5, cell("star"), angle=45)
    facing(m, 3, cell("disc green"), z=-0.5)
    streak(m, 0, 7, 2.5, cell("bolt gold"), twist=45)
    return m


def debris_plates():
    """Torn plates tumbling from a hit: five tilted shards round the point."""
    m = Mesh()
    c = cell("debris")
    for k in range(5):
        a = math.radians(72 * k + 20)
        centre = (4 * math.cos(a), 4 * math.sin(a), 1.5 * (k % 3 - 1))
        size = 2.0 + 0.4 * (k % 3)
        turns = [a + 2.1 * j + k for j in range(3)]
        tilts = (0.9, -0.7, 0.2)
        corners = [add(centre, (size * math.cos(t), size * math.sin(t), tilt)) for t, tilt in zip(turns, tilts)]
        v0 = 0.05 + 0.18 * k
        m.tri(*corners, c[0], uv=[uv(c, 0.1, v0), uv(c, 0.9, v0 + 0.05), uv(c, 0.4, v0 + 0.17)])
    return m


def swelling_ring():
    """A ring that swells as it moves ahead (the wide beam's muzzle): a shock ring round a crackling core."""
    m = Mesh()
    facing(m, 24, cell("shock ring"))
    facing(m, 14, cell("charge ring"), z=-3)
    return m


def burst_ring():
    """A burst: a ring of fire on the ground plane and a star standing across it."""
    m = Mesh()
    flat(m, 12, cell("fire ring"))
    card(m, (0, 0, 0), turned(0), (0, 1, 0), 10, 10, cell("star"))
    card(m, (0, 0, 0), (0, 0, 1), (0, 1, 0), 10, 10, cell("star"))
    return m


def shock_ring():
    """A shock wave: two flat rings, one above the other."""
    m = Mesh()
    flat(m, 16, cell("shock ring"))
    flat(m, 9, cell("shock ring"), y=1.5, angle=30)
    return m


def fire_shell():
    """The large explosion's fire ball, swelling as it fades."""
    m = Mesh()
    shell(m, 30, big_fireball(1), 10, 5)
    return m


def smoke_column():
    """Smoke rising after a fire: three tiers of crossed smoke cards, wider as they rise."""
    m = Mesh()
    for tier, (y0, half, height) in enumerate([(0, 7, 12), (8, 9, 15), (17, 11, 17)]):
        standing(m, 2, half, height, cell("smoke"), phase=30 * tier, y0=y0)
    return m


def blast_ring():
    """A big part's explosion: a broad ring of fire on the ground plane and fire standing across it."""
    m = Mesh()
    flat(m, 60, cell("fire ring"))
    card(m, (0, 20, 0), turned(0), (0, 1, 0), 40, 40, big_fireball(2))
    card(m, (0, 20, 0), (0, 0, 1), (0, 1, 0), 40, 40, big_fireball(3))
    return m


def spray():
    """Water thrown up by a boss on the sea: spray standing three ways round a flat ring."""
    m = Mesh()
    standing(m, 3, 14, 22, cell("spray"))
    flat(m, 16, cell("shock ring"), y=0.5)
    return m


def charge_small():
    """Charging: four sparks drawn in towards the ship (the effect shrinks them to nothing)."""
    m = Mesh()
    radial(m, 4, 4, 14, 2.5, cell("bolt violet"), phase=45, inward=True)
    facing(m, 4, cell("disc white"))
    return m


def charge_beam():
    """A beam charging: a crackling ring round a violet core that runs along the gun."""
    m = Mesh()
    facing(m, 12, cell("charge ring"))
    facing(m, 7, cell("disc violet"), z=0.5)
    streak(m, -8, 8, 3, cell("bolt violet"))
    return m


def charge_wide():
    """The wide beam charging: a large ring, an orange core and six sparks drawn in."""
    m = Mesh()
    facing(m, 30, cell("charge ring"))
    facing(m, 15, cell("disc orange"), z=0.5)
    radial(m, 6, 10, 34, 4, cell("bolt gold"), inward=True)
    return m


def pickup(emblem, disc):
    """A pick-up's emblem flying off the ship, on a coloured glow."""
    m = Mesh()
    facing(m, 6, cell(emblem))
    facing(m, 9, cell(disc), z=0.5)
    return m


def option_charged():
    """An option holding a charge: a glowing ball in a crackling ring."""
    m = Mesh()
    shell(m, 4.5, cell("disc green"), 6, 3)
    facing(m, 7, cell("charge ring"))
    facing(m, 6, cell("disc gold"), z=0.5)
    return m


def death_burst():
    """A ship breaking up: five shards flying out of a star (the effect spins it in fifths)."""
    m = Mesh()
    radial(m, 5, 2, 12, 2.5, cell("bolt gold"), phase=90)
    facing(m, 5.5, cell("star"), z=0.5)
    return m


MODELS = {
    401: ("fx-muzzle-blue", muzzle_blue),
    402: ("fx-missile-launch", missile_launch),
    406: ("fx-beam-muzzle", beam_muzzle),
    407: ("fx-swelling-ring", swelling_ring),
    411: ("fx-burst-ring", burst_ring),
    413: ("fx-shock-ring", shock_ring),
    416: ("fx-fire-shell", fire_shell),
    417: ("fx-smoke-column", smoke_column),
    419: ("shot-bomb-flash", bomb_flash),
    420: ("shot-bomb-blast", bomb_blast),
    421: ("fx-charge-small", charge_small),
    422: ("fx-charge-beam", charge_beam),
    423: ("fx-charge-wide", charge_wide),
    425: ("fx-pickup-a", lambda: pickup("emblem a", "disc green")),
    426: ("fx-pickup-b", lambda: pickup("emblem b", "disc violet")),
    427: ("fx-pickup-bomb", lambda: pickup("emblem bomb", "disc orange")),
    428: ("fx-blast-ring", blast_ring),
    429: ("fx-pickup-points", lambda: pickup("emblem points", "disc gold")),
    430: ("fx-power-up", lambda: pickup("emblem power", "disc cyan")),
    431: ("fx-spray", spray),
    459: ("shot-warning-marker", warning_marker),
    461: ("shot-pellet", pellet),
    462: ("shot-needle", needle),
    466: ("shot-wide-beam", wide_beam),
    467: ("shot-aim-line", aim_line),
    471: ("shot-homing-missile", homing_missile),
    472: ("shot-micro-missile", micro_missile),
    476: ("shot-missile", missile),
    500: ("shot-charged-laser", charged_laser),
    501: ("shot-plasma", plasma),
    502: ("shot-option-pellet", option_pellet),
    503: ("shot-charged-plasma", charged_plasma),
    504: ("shot-blade-star", blade_star),
    505: ("shot-lock-reticle", lock_reticle),
    514: ("fx-debris-plates", debris_plates),
    515: ("fx-muzzle-gold", muzzle_gold),
    516: ("fx-option-charged", option_charged),
    517: ("fx-death-burst", death_burst),
}
for _f in range(4):
    MODELS[451 + _f] = ("shot-enemy-beam-%d" % _f,
                        lambda f=_f: beam_segment(f, "beam magenta", "disc violet", "disc red"))
    MODELS[455 + _f] = ("shot-laser-%d" % _f, lambda f=_f: beam_segment(f, "beam cyan", None, "disc white"))
for _p in range(7):
    MODELS[491 + _p] = ("shot-rapid-laser-%d" % _p, lambda p=_p: rapid_laser(p))
    MODELS[507 + _p] = ("shot-bolt-%d" % _p, lambda p=_p: main_bolt(p))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "data/models"
    os.makedirs(folder, exist_ok=True)
    total = 0
    for slot in sorted(MODELS):
        name, build = MODELS[slot]
        mesh = build()
        mesh.write(os.path.join(folder, name + "-0"), "%s (shape %d), level 0" % (name, slot))
        total += len(mesh.v)
    print("%d shot and effect models, %d vertices" % (len(MODELS), total))


if __name__ == "__main__":
    main()
