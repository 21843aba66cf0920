#!/usr/bin/env python3
"""Writes the story scenes of levels 2 to 5 (cards, sections, retry cards), the theme ground templates and
docs/levels.md from the section plans below. Run from the repository root; commit what it writes.

A section is laid left to right from pieces; the ground is a height per column (None is a pit). Heights
are the top tile's row: the surface a character stands on is that row + 0.5.

Measured reach (today's character): walking jump 3.86 high, about 5.4 far; pieces keep a unit of margin, so
a required gap is at most 4 wide and a required climb at most 2 rows.
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENES = os.path.join(ROOT, "data", "scenes")
TEMPLATES = os.path.join(ROOT, "data", "templates")

BASE = 5          # the usual top row, deep enough for pools sunk into it
CEILING = 14      # the roof row of anti-gravity halls
CAMERA_Y = 9.4    # shows the floor of the deepest pool at the bottom edge
MAX_DEPTH = 3
HALF_WIDTH = 14   # the camera's half width at 16:9, rounded down
FOLLOW_MARGIN = 3  # the camera stops this far inside the character's limits
CAMERA_LOW = HALF_WIDTH - FOLLOW_MARGIN
MAX_GAP = 4
MAX_CLIMB = 2
SIGN_SIZE = 0.75
SIGN_LETTER_WIDTH = 0.53  # the font's letters are about half as wide as they are tall
ROOF_PATH = 0.3   # the lit band under the roof of a hall over a pit

THEMES = {
    "coast": {"name": "Coast", "far": "sea", "near": "sea", "emblem": "coast", "title": "The Coast"},
    "caves": {"name": "Caves", "far": "night", "near": "ink", "emblem": "caves", "title": "The Caves",
              "plate": "slate", "pit": "black"},
    "ruins": {"name": "Ruins", "far": "mist", "near": "leaf", "emblem": "ruins", "title": "The Ruins"},
    "fortress": {"name": "Fortress", "far": "slate", "near": "night", "emblem": "fortress", "title": "The Fortress"},
    "sky": {"name": "Sky", "far": "ice", "near": None, "emblem": "sky", "title": "The Sky"},
}

# Tile kinds: character in the rows, template suffix, sheet frame.
TILE_KINDS = {
    "T": ("GroundTop", "top"),
    "#": ("Ground", "inner"),
    "b": ("GroundB", "inner_b"),
    "B": ("Brick", "brick"),
    "R": ("PitEdgeR", "pit_edge_r"),
    "L": ("PitEdgeL", "pit_edge_l"),
    "r": ("PitWallR", "pit_wall_r"),
    "l": ("PitWallL", "pit_wall_l"),
}


# Sign plates and pit shades are ink unless the theme's backdrop is ink itself: words and pits must stand
# off the backdrop behind them.
def theme_colour(theme, part):
    return THEMES[theme].get(part, "ink")


def write_json(path, data):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def theme_templates():
    for key, theme in THEMES.items():
        for suffix, frame in TILE_KINDS.values():
            name = theme["name"] + suffix
            write_json(os.path.join(TEMPLATES, name + ".json"),
                       {"name": name, "children": [{"name": "Look", "position": [-0.5, -0.5],
                                                    "sprite": {"sprite": "Tiles%s:%s" % (theme["name"], frame),
                                                               "layer": "Default"}}]})


def backdrop(theme, autospeed=None):
    """The sky and two parallax layers under the camera. A layer moves by the camera's motion signal times
    its speed: minus the camera's step while it follows the hero, 1 a step while it scrolls by itself. Under
    a scrolling camera the speeds are fractions of the scroll's, with the sign turned, so that the layers
    still drift back as slowly as they do behind a following camera instead of racing off the screen."""
    t = THEMES[theme]
    n = t["name"]

    def speed(fraction):
        return fraction if autospeed is None else round(-fraction * autospeed, 4)

    def layer(name, sheet, y, speed, order, fill, copies):
        children = [{"name": "%s%d" % (name, i), "position": [-16 + 16 * i, y],
                     "sprite": {"sprite": sheet, "layer": "Background", "order": order}} for i in range(copies)]
        if fill:
            middle = 8 * (copies - 2)
            children.append({"name": name + "Fill", "position": [middle, y - 2], "scale": [100 * copies, 16],
                             "sprite": {"sprite": "Solid:white", "layer": "Background", "order": order,
                                        "colour": fill}})
        return {"name": name + "Layer", "behaviours": [{"type": "Scroll", "fields": {"_fixed": True,
                                                                                     "scrollspeed": speed}}],
                "children": children}

    return [{"name": "Sky", "scale": [3.6, 1.0], "sprite": {"sprite": n + "Backdrop:sky", "layer": "Background",
                                                            "order": 0}},
            layer("Far", n + "Far:far", -4.4, speed(0.2), 1, t["far"], 6),
            layer("Near", n + "Near:near", -5.4, speed(0.5), 2, t["near"], 8)]


class Section:
    """One scene of play, laid from pieces."""

    def __init__(self, name, theme, teaches, retry, start_height=BASE):
        self.name, self.theme, self.teaches, self.retry = name, theme, teaches, retry
        self.rests = []  # coin-free spots a second row of coins may go
        self.autospeed = None  # the camera's own speed, in units a step, once a section scrolls by itself
        self.heights = []
        self.bricks = set()
        self.entities = []
        self.h = start_height
        self.counts = {}
        self.coins = 0
        self.serial = 0
        self.flat(6)

    # --- helpers
    @property
    def x(self):
        return len(self.heights)

    def surface(self, h=None):
        return (self.h if h is None else h) + 0.5

    def add(self, template, x, y, fields=None, name=None, kind=None, **extra):
        self.serial += 1
        e = {"template": template, "name": "%s%d" % (name or template, self.serial), "position": [x, y]}
        if fields:
            e["fields"] = fields
        e.update(extra)
        self.entities.append(e)
        if kind:
            self.counts[kind] = self.counts.get(kind, 0) + 1
        return e

    def coin_row(self, x0, y, n, step=1.0):
        for i in range(n):
            self.add("Coin", x0 + i * step, y)
        self.coins += n

    def coin_arc(self, x0, x1, y0, rise=2.5, n=3):
        for i in range(n):
            t = i / (n - 1)
            self.add("Coin", x0 + (x1 - x0) * t, y0 + rise * 4 * t * (1 - t))
        self.coins += n

    # --- pieces
    def flat(self, n, coins=0):
        x0 = self.x
        self.heights += [self.h] * n
        if coins:
            self.coin_row(x0 + (n - coins) / 2, self.surface() + 1, coins)
            self.rests.append((x0, n, self.surface()))
        return self

    def climb(self, dh, n=6):
        assert abs(dh) <= MAX_CLIMB, "a climb out of reach"
        self.h += dh
        return self.flat(n)

    def gap(self, w, easy_help=False):
        assert w <= MAX_GAP, "a gap out of reach"
        x0 = self.x
        self.heights += [None] * w
        self.coin_arc(x0 - 1, x0 + w, self.surface() + 1)
        if easy_help and w >= 3:
            self.add("EasyBlock", x0 + w // 2, self.h, kind="EASY step")
        return self.flat(5)

    def pool(self, w, depth=3):
        """A pool sunk into the ground: swim across, jump out at the far lip."""
        depth = min(depth, MAX_DEPTH)
        x0 = self.x
        self.heights += [self.h - depth] * w
        top = self.surface()
        self.entities.append({"name": "Pool%d" % x0, "tag": "water", "layer": "Zone",
                              "position": [x0, self.h - depth + 1],
                              "colliders": [{"shape": "box", "offset": [w / 2 - 0.5, depth / 2 - 0.5],
                                             "size": [w, depth], "trigger": True}],
                              "tiles": {"rows": ["~" * w] + ["=" * w] * (depth - 1),
                                        "cells": {"~": {"template": "WaterTop"}, "=": {"template": "WaterBody"}}}})
        self.coin_row(x0 + w / 2 - 1, top - 1.5, 3)
        self.counts["water"] = self.counts.get("water", 0) + 1
        return self.flat(5)

    def lift(self, w=9, speed=2.0):
        """A pit crossed on a moving floor that shuttles over it."""
        x0 = self.x
        self.heights += [None] * w
        self.add("MovingFloor", x0 + 1.5, self.surface() - 0.25,
                 {"FloorShuttle": {"offsetX": w - 3, "speed": min(speed, 3), "wait": 0.8}}, kind="moving floor")
        self.coin_row(x0 + w / 2 - 1, self.surface() + 1, 3)
        return self.flat(5)

    def train(self, w=16, speed=2.5, coins=True):
        """A long pit crossed on the roof of a train; without coins over its home, a pit whose train is away
        and whose far side is off screen does not look like a jump."""
        x0 = self.x
        self.heights += [None] * w
        y = self.surface() - 0.25
        self.serial += 1
        self.entities.append({"name": "Train%d" % self.serial, "tag": "MoveFloor", "layer": "Ground",
                              "position": [x0 + 3, y], "body": {"type": "kinematic"},
                              "colliders": [{"shape": "box", "size": [6, 0.5], "friction": 0.4}],
                              "behaviours": [{"type": "FloorShuttle", "fields": {"offsetX": w - 6,
                                                                                 "speed": min(speed, 3),
                                                                                 "wait": 1.0}}],
                              # A wagon, whose flat roof (2.25 above its pivot) is the standing line: on
                              # the engine's low boiler the hero seemed to float.
                              "children": [{"name": "Look", "position": [0, -2.0],
                                            "sprite": {"sprite": "Train:car_a", "layer": "Default",
                                                       "order": 2}}]})
        self.counts["train"] = self.counts.get("train", 0) + 1
        if coins:
            self.coin_row(x0 + 3, y + 1.5, 3, 2)
        return self.flat(5)

    def colour_bridge(self, pit=True):
        """Red stones, a brick pillar to wait on, blue stones: red and blue trade places every three seconds,
        so each half is crossed while its colour is solid."""
        x0 = self.x
        w = 12
        self.heights += ([None] * w) if pit else ([self.h - MAX_CLIMB] * w)
        stones = {1: True, 2: True, 4: True, 8: False, 10: False, 11: False}
        for i, red in stones.items():
            self.add("ColourBlockRed" if red else "ColourBlockBlue", x0 + i, self.h,
                     {"ColorblockScript": {"changetime": 3, "sound": i == 1}}, kind="colour block" if i == 1 else None)
        for y in range(0 if pit else self.h - 2, self.h + 1):
            self.bricks.add((x0 + 6, y))
        self.coin_row(x0 + 1, self.surface() + 1.5, 4, 3)
        return self.flat(5)

    def walkers(self, n=12, count=1, easy_destroy=False):
        x0 = self.x
        self.flat(n)
        y = self.surface() + 0.5
        self.add("WallMarker", x0 + 0.5, y)
        self.add("WallMarker", x0 + n - 0.5, y)
        for i in range(count):
            self.add("Walker", x0 + n - 3 - 3 * i, y,
                     {"Enemy1Script": {"EasyDestroy": True}} if easy_destroy and i > 0 else None, kind="walker")
        return self

    def flyer(self, n=12, height=3.5):
        x0 = self.x
        self.flat(n)
        y = self.surface() + height
        self.add("WallMarker", x0 + 0.5, y)
        self.add("WallMarker", x0 + n - 0.5, y)
        self.add("Flyer", x0 + n - 3, y, kind="flyer")
        return self

    def cannon(self, n=10):
        x0 = self.x
        self.flat(n)
        self.add("Cannon", x0 + n - 2, self.surface() + 0.5, kind="cannon")
        return self

    def shooter(self, n=12, pillar=1):
        """A shooter on a brick pillar that the path climbs over."""
        assert pillar <= MAX_CLIMB, "a pillar out of reach"
        x0 = self.x
        self.flat(n)
        px = x0 + n - 3
        for y in range(self.h + 1, self.h + 1 + pillar):
            self.bricks.add((px, y))
        self.add("Shooter", px, self.h + pillar + 1, kind="shooter")
        return self

    def oneway(self, n=10, height=3):
        x0 = self.x
        self.flat(n)
        e = self.add("OneWayFloor", x0 + 2, self.h + height, kind="one-way floor")
        self.coin_row(x0 + 2, self.h + height + 1.5, 3)
        return self

    def secret(self):
        """A brick closet with a breakable front and coins inside; a one-way floor leads over its roof."""
        x0 = self.x
        self.flat(11)
        c = x0 + 5
        self.add("OneWayFloor", c - 4, self.h + 2)
        for x in range(c, c + 5):
            self.bricks.add((x, self.h + 3))
        for y in (self.h + 1, self.h + 2):
            self.bricks.add((c + 4, y))
            self.add("BreakableBlock", c, y, {"壊れるブロックScript": {"durability": 2}},
                     kind="secret" if y == self.h + 1 else None)
        for x in range(c + 1, c + 4):
            self.add("Coin", x, self.surface() + 0.6)
        self.coins += 3
        self.add("HealItem", c + 2, self.surface() + 1.6)
        return self

    def antigravity(self, w=14, pit=False):
        """A roofed hall that turns gravity over; with a pit under it, the roof is the way across."""
        x0 = self.x
        self.heights += ([None] * w) if pit else ([self.h] * w)
        left, right = x0 - 2, x0 + w + 2  # the field reaches past the pit, so nobody drops at its lip
        for x in range(left - 1, right + 1):
            self.bricks.add((x, CEILING))
        bottom = self.surface()
        height = int(CEILING - 0.5 - bottom)
        width = right - left
        self.entities.append({"name": "AntiGravity%d" % x0, "tag": "antiGravity", "layer": "Zone",
                              "position": [left, bottom + 0.5],
                              "colliders": [{"shape": "box", "offset": [width / 2 - 0.5, height / 2 - 0.5],
                                             "size": [width, height], "trigger": True}],
                              "tiles": {"rows": ["A" * width] * height,
                                        "cells": {"A": {"template": "AntiGravityCell"}}}})
        self.counts["anti-gravity"] = self.counts.get("anti-gravity", 0) + 1
        self.coin_row(x0 + w / 2 - 3, CEILING - 1.1, 4, 2)
        if pit:
            # From the lip a pit under a hall reads as a drop: a lit band under the roof, lip to lip and
            # a little beyond, shows the roof as the floor that carries the hero over.
            self.serial += 1
            self.entities.append({"name": "RoofPath%d" % self.serial, "position": [x0 + w / 2 - 0.5,
                                                                                  CEILING - 0.5 - ROOF_PATH / 2],
                                  "scale": [4 * (w + 2), 4 * ROOF_PATH],
                                  "sprite": {"sprite": "Solid:white", "layer": "Default", "order": 1,
                                             "colour": "gold"}})
        return self.flat(12)  # room to land from the roof before anything else

    def switch_gate(self, n=14, time=4):
        x0 = self.x
        self.flat(n)
        switch = self.add("Switch", x0 + 3, self.surface() + 0.5, {"SwitchScript": {"time": time}},
                          kind="switch gate")
        for y in range(self.h + 1, self.h + 7):
            self.add("Gate", x0 + n - 3, y, {"GENSYOKUBlockScript": {"Button": switch["name"]}})
        return self

    def heal(self, n=6):
        x0 = self.x
        self.flat(n)
        self.add("HealItem", x0 + n / 2, self.surface() + 0.9)
        return self

    def sign(self, text, dx=8, dy=3):
        """Words on a dark plate, behind everything that plays: cream letters alone fade into a pale sky."""
        self.serial += 1
        position = [self.x + dx, self.surface() + dy]
        width = len(text) * SIGN_SIZE * SIGN_LETTER_WIDTH + 1
        self.entities.append({"name": "SignPlate%d" % self.serial, "position": position,
                              "scale": [4 * width, 4 * (SIGN_SIZE + 0.5)],
                              "sprite": {"sprite": "Solid:white", "layer": "Background", "order": 5,
                                         "colour": theme_colour(self.theme, "plate")}})
        self.entities.append({"name": "Sign%d" % self.serial, "position": position,
                              "textMesh": {"text": text, "size": SIGN_SIZE, "colour": "cream", "align": "centre",
                                           "layer": "Background", "order": 6}})
        return self

    def autoscroll(self, on, speed=0.05):
        if on:
            self.autospeed = speed
        self.serial += 1
        self.entities.append({"name": "AutoScroll%s%d" % ("On" if on else "Off", self.serial),
                              "position": [self.x + (HALF_WIDTH if on else 0), CAMERA_Y],
                              "bounds": {"size": [1, 16]},
                              "behaviours": [{"type": "スクロールチェンジScript",
                                              "fields": {"player": "Mox", "YOKO": True, "YOKOAUTO": on,
                                                         "YOKOlow": CAMERA_LOW, "speed": speed}}]})
        if on:
            self.counts["auto-scroll"] = self.counts.get("auto-scroll", 0) + 1
        return self

    def rest(self, n=10):
        return self.flat(n, coins=3)

    def top_up(self, extra):
        """Adds up to EXTRA coins as a second row over the rest stretches; returns how many it placed."""
        placed = 0
        for height in (2.2, 3.4):
            for x0, n, surface in self.rests:
                k = min(n - 2, extra - placed)
                if k > 0:
                    self.coin_row(x0 + (n - k) / 2, surface + height, k)
                    placed += k
        return placed

    # --- exits
    def door(self, next_number=None, next_name=None, ledge=False):
        """A door at the end of the way; on a ledge it stands off the way, so that walking past (which opens
        doors on contact on phones) never takes it."""
        x0 = self.x
        self.flat(8)
        fields = {"Player": "Mox"}
        if next_name:
            fields.update({"moji": True, "NEXTstring": next_name})
        else:
            fields["NEXT"] = next_number
        y = self.surface()
        if ledge:
            self.add("OneWayFloor", x0 + 3, self.h + 2)
            y += 2
        # The way's own door stands against the closing wall, where running on ends.
        self.add("Door", x0 + 4.5 if ledge else x0 + 5.5, y, {"door1script": fields})
        self.exits.append(next_name or "L%d" % next_number)
        return self

    def orb(self, next_name, level_clear=False, act_change=False):
        x0 = self.x
        self.flat(10)
        fields = {"player": "Mox", "lifeScript": "Hp"}
        if act_change:
            # The camera's left edge moves up to the orb, so the next act cannot be left backwards.
            fields.update({"sonicActChange": True, "ScrollYOKO": True, "YOKOlow": x0 + 1 + CAMERA_LOW})
            self.add("GoalOrb", x0 + 5, self.surface() + 1, {"OrbScript": fields})
        else:
            fields["NEXTscene"] = next_name
            if level_clear:
                self.add("LevelGoalOrb", x0 + 5, self.surface() + 1, {"OrbScript": fields})
            else:
                fields["LEVELCLEAR"] = True
                self.add("GoalOrb", x0 + 5, self.surface() + 1, {"OrbScript": fields})
            self.exits.append(next_name)
        if not act_change:
            self.bricks.update((x0 + 10, y) for y in range(self.h + 1, CEILING + 1))
            self.flat(1)
        return self

    exits = None

    def start(self):
        self.exits = []
        return self

    # --- output
    def ground_rows(self):
        width = self.x
        cells = {}
        for x in (0, width - 1):
            self.bricks.update((x, y) for y in range(self.heights[x] + 1, CEILING + 1))
        for x, h in enumerate(self.heights):
            if h is None:
                continue
            for y in range(0, h + 1):
                cells[(x, y)] = "#" if (x + y) % 3 else "b"
        for xy in self.bricks:
            cells[xy] = "B"
        for (x, y), k in list(cells.items()):
            if k == "B" or (x, y + 1) in cells:
                continue
            left = x > 0 and self.heights[x - 1] is None
            right = x + 1 < len(self.heights) and self.heights[x + 1] is None
            cells[(x, y)] = "R" if right else "L" if left else "T"
        for (x, y), k in list(cells.items()):
            if k in "#b":
                left = x > 0 and self.heights[x - 1] is None
                right = x + 1 < len(self.heights) and self.heights[x + 1] is None
                if right:
                    cells[(x, y)] = "r"
                elif left:
                    cells[(x, y)] = "l"
        top = max(y for _, y in cells)
        rows = []
        for y in range(top, -1, -1):
            rows.append("".join(cells.get((x, y), " ") for x in range(width)))
        used = sorted(set("".join(rows)) - {" "})
        name = THEMES[self.theme]["name"]
        return {"rows": rows, "cells": {k: {"template": name + TILE_KINDS[k][0], "solid": True} for k in used}}

    def pit_shades(self):
        """Pits are dark to their bottom, so that they never read as the backdrop's ground or sea."""
        shades, x = [], 0
        while x < len(self.heights):
            if self.heights[x] is not None:
                x += 1
                continue
            start = x
            while x < len(self.heights) and self.heights[x] is None:
                x += 1
            lip = min(self.heights[start - 1], self.heights[x] if x < len(self.heights) else BASE) + 0.5
            bottom = CAMERA_Y - 9
            shades.append({"name": "PitShade%d" % start, "position": [(start + x - 1) / 2, (lip + bottom) / 2],
                           "scale": [4 * (x - start), 4 * (lip - bottom)],
                           "sprite": {"sprite": "Solid:white", "layer": "Background", "order": 3,
                                      "colour": theme_colour(self.theme, "pit")}})
        return shades

    def scene(self):
        length = self.x
        mox = {"name": "Mox", "tag": "Player", "layer": "Player", "position": [3, self.heights[3] + 0.5],
               "sprite": {"sprite": "Mox:idle", "layer": "Default", "order": 10},
               "body": {"mass": 1, "gravityScale": 2.5, "fixedRotation": True},
               "colliders": [{"shape": "capsule", "offset": [0, 0.7], "size": [0.8, 1.4], "friction": 0},
                             {"shape": "box", "offset": [0, 0.15], "size": [0.6, 0.3], "friction": 0.4}],
               "animator": {"controller": "Mox"}, "audio": {},
               "behaviours": [{"type": "Player", "fields": {
                   "mainCamera": "Main Camera", "bullet": "Shot", "awa": "Bubble", "jump": "jump",
                   "attack": "shot", "damage": "hit", "swim": "swim", "lifeScript": "Hp",
                   "WaterEffect": "Splash", "Explosion": "Burst", "復活足場": "RevivalPlatform",
                   "YOKOlow": CAMERA_LOW, "YOKOmax": length - 1 - CAMERA_LOW}}]}
        entities = [{"name": "Main Camera", "tag": "MainCamera", "position": [HALF_WIDTH, CAMERA_Y],
                     "camera": {"orthographicSize": 7.9}, "children": backdrop(self.theme, self.autospeed)},
                    {"name": "Ground", "layer": "Ground", "position": [0, 0], "tiles": self.ground_rows()}]
        entities += self.pit_shades()
        entities += self.entities
        entities += [mox, {"template": "HUD", "fields": {"LifeScript": {"Player": "Mox", "retry": self.retry}}}]
        entities += self.extra
        return {"entities": entities}

    extra = ()


def section(name, theme, teaches, retry, **kw):
    s = Section(name, theme, teaches, retry, **kw).start()
    s.extra = []
    return s


def restart_point():
    return {"name": "RestartPoint", "behaviours": [{"type": "SaveContinueLevelScript"}]}


def route_record(number):
    return {"name": "Route", "behaviours": [{"type": "whichrootSave", "fields": {"number": number, "level": 2}}]}


def card_scene(level_text, theme, next_number, extra=()):
    t = THEMES[theme]
    return {"entities": [
        {"template": "StartCard", "fields": {"Call11Script": {"Next": next_number}}},
        {"name": "CardBack", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
         "image": {"colour": "ink"},
         "children": [
             {"name": "CardFrame", "rect": {"anchor": [0.5, 0.5], "size": [800, 256]},
              "image": {"sprite": "StartCard:frame", "raycastTarget": False}},
             {"name": "CardEmblem", "rect": {"anchor": [0.5, 0.5], "position": [-290, 0], "size": [144, 144]},
              "image": {"sprite": "LevelEmblems:" + t["emblem"], "raycastTarget": False}},
             {"name": "CardLevel", "rect": {"anchor": [0.5, 0.5], "pivot": [0.5, 0], "position": [70, 4],
                                            "size": [520, 80]},
              "text": {"text": level_text, "size": 60, "colour": "light", "align": "centre"}},
             {"name": "CardTheme", "rect": {"anchor": [0.5, 0.5], "pivot": [0.5, 1], "position": [70, -4],
                                            "size": [520, 56]},
              "text": {"text": t["title"], "size": 36, "colour": "gold", "align": "centre"}}]}]
        + list(extra)}


def retry_scene(target, label):
    return {"entities": [{"template": "RetryCard", "fields": {"Callcontroller": {"遷移先scene名": target},
                                                              "LabelText": {"text": label}}}]}


# ---------------------------------------------------------------------------------------------------------
# The plans. Each level teaches its own ideas alone first (no pit under them), then tests, then combines.

LAOA_RETRY = 200  # "retry200" restarts the second route's later acts, which share one unnumbered scene


def level2():
    out = []
    a1 = "Level 2 · Act 1"
    s = section("L21", "coast", "water: a first pool with a floor to stand on, the route choice", 21)
    s.sign("Jump in: Jump swims").pool(8, 2).rest(6).flat(4, 3).pool(10, 3).flat(8, 4).secret().walkers(12)
    s.flat(6, 3).gap(3).rest(8)
    s.door(next_name="Level20", ledge=True).sign("Caves: the short, hard way", -3.5, 5)
    s.flat(4).door(22).sign("Coast: the long way", -6, 4)
    out.append((s, a1))

    s = section("L22", "coast", "swimming across deeper pools; bubbles", 21)
    s.extra.append(route_record(0))
    s.pool(12, 4).flat(8, 4).pool(14, 4).secret().walkers(12).climb(1).flat(6, 3).pool(16, 5).climb(-1)
    s.gap(3).rest(8).pool(10, 3).flyer(14).rest(8).door(23)
    out.append((s, a1))

    s = section("L23", "coast", "moving floors over a pit (first a short one)", 21)
    # A run-up before the first raft: the hero arrives beside nothing he must cross yet.
    s.sign("Ride the raft").flat(6).lift(6).rest(6).lift(9).walkers(12).secret()
    # Room to land from the closet's roof before the raft's pit, and to stop there and look.
    s.flat(4).lift(10, 2.5).climb(1).gap(3).flat(6, 3).lift(11).rest(8).door(24)
    out.append((s, a1))

    s = section("L24", "coast", "colour blocks: red and blue trade places, first over a dip", 21)
    s.sign("Red and blue take turns").colour_bridge(pit=False).rest(6).colour_bridge().walkers(12)
    s.secret().colour_bridge().flat(6, 3).gap(3, easy_help=True).rest(8).door(25)
    out.append((s, a1))

    s = section("L25", "coast", "pools, rafts and colour blocks together", 21)
    # A leap out of the pool with the way held carries about six units: it lands short of the raft's pit.
    s.pool(10, 3).flat(4).sign("Wait for the raft", -2).lift(9).flat(6, 3).colour_bridge().walkers(14, 2, easy_destroy=True).secret()
    s.pool(12, 4).flyer(12).gap(4, easy_help=True).rest(8).door(26)
    out.append((s, a1))

    s = section("L26", "coast", "a last test, then a rest before the arm boss", 21)
    s.flyer(12).sign("Wait for the raft", -2).lift(10, 2.5).walkers(14, 2, easy_destroy=True).colour_bridge().secret().pool(12, 4)
    s.heal().rest(14).door(27)
    out.append((s, a1))

    a2 = "Level 2 · Act 2"
    s = section("L29", "coast", "act 2: tide pools with walkers at their lips", 29)
    s.extra.append(restart_point())
    s.pool(10, 3).walkers(12).pool(12, 4).secret().lift(9).walkers(14, 2, easy_destroy=True).gap(3)
    s.rest(8).door(210)
    out.append((s, a2))

    s = section("L210", "coast", "rafts over long pits, flyers above", 29)
    # Ground to stand on first, and the raft's far lip on the narrowest screen from the start.
    s.flat(5).sign("Wait for the raft", -2).lift(10).flyer(12).lift(12, 2.5).secret().climb(1).gap(4, easy_help=True).climb(-1).flyer(14)
    s.rest(8).door(211)
    out.append((s, a2))

    s = section("L211", "coast", "colour blocks over the sea", 29)
    # A few steps before the first bridge, whose far lip still shows on the narrowest screen from the start.
    s.flat(3).colour_bridge().flat(6, 3).colour_bridge().secret().walkers(12).colour_bridge().heal()
    s.rest(8).orb("L212")
    out.append((s, a2))

    a3 = "Level 2 · Act 3"
    s = section("L212", "coast", "act 3: everything of the coast in turn", 212)
    s.extra.append(restart_point())
    # A leap out of the pool with the way held carries about six units: it lands short of the raft's pit.
    s.pool(12, 4).flat(4).lift(10).walkers(14, 2, easy_destroy=True).colour_bridge().secret().flyer(12)
    s.gap(4, easy_help=True).rest(8).door(213)
    out.append((s, a3))

    s = section("L213", "coast", "the harbour run to the orb", 212)
    # As in L211, a few steps first, and the raft's far lip in sight from the start.
    s.flat(3).lift(12, 2.5).pool(14, 4).colour_bridge().walkers(14, 2, easy_destroy=True).secret().heal()
    s.rest(10).orb("Level3", level_clear=True)
    out.append((s, a3))

    b1 = "Level 2B · Act 1"
    s = section("L20", "caves", "the caves: dark pools and rafts, close together", 20)
    s.extra.append(restart_point())
    s.pool(10, 4).flat(10, 4).walkers(12, 2).sign("Wait for the raft", -2).lift(10, 2.5).secret().colour_bridge().flat(10, 4).flyer(12)
    s.gap(4, easy_help=True)
    s.heal().rest(8).door(next_name="Laaa")
    out.append((s, b1))

    s = section("Laaa", "caves", "acts 2 and 3 in one cave: an orb opens the second half", LAOA_RETRY)
    s.extra.append(restart_point())
    s.pool(12, 4).flat(10, 4).sign("Wait for the raft", -2).lift(10).walkers(14, 2, easy_destroy=True).colour_bridge().secret().rest(10)
    s.orb(None, act_change=True)
    s.flat(4).lift(12, 2.5).flyer(12).pool(14, 5).colour_bridge().secret().walkers(14, 2)
    s.heal().rest(10).orb("Level3", level_clear=True)
    out.append((s, "Level 2B · Acts 2 and 3"))
    return out


def level3():
    out = []
    a1 = "Level 3 · Act 1"
    plans = [
        # The sign stands on open ground before the first hall, where the field's chevrons cannot cross it.
        ("L31", "anti-gravity: a roofed hall with a floor below", lambda s: s.flat(12).sign("Upside down!", -6)
         .antigravity(14)
         .rest(6).walkers(12).secret().antigravity(16).gap(3).rest(8)),
        # A pit under a hall is 9 wide: from its near lip the far one and the ground past it are in view.
        ("L32", "anti-gravity over a pit: the roof is the way", lambda s: s.antigravity(12).rest(6)
         .sign("The roof is the way", -10).antigravity(9, pit=True).walkers(12).secret()
         .antigravity(9, pit=True).rest(8)),
        # Six units up, over the hero's jumps, and left of the gate's bars.
        ("L33", "switches open gates for a few seconds", lambda s: s.sign("Step on the switch", -0.5, 6)
         .switch_gate(14, 6).rest(6).switch_gate(16, 4).secret().walkers(12).gap(3).rest(8)),
        ("L34", "cannons lob shots: wait, then run", lambda s: s.cannon(12).rest(6).cannon(10).secret()
         .climb(1).cannon(12).climb(-1).gap(3).rest(8)),
        # Between the closet's roof and the gate's bars, clear of both.
        ("L35", "switch gates with a walker behind", lambda s: s.switch_gate(16, 5).walkers(12, 2, True)
         .secret().sign("The switch opens the gate", 4.5).switch_gate(14, 4).cannon(12).rest(8)),
        # The cannon stands well back from the lip, its first shot crossing open ground, not the jump.
        ("L36", "anti-gravity halls with cannons", lambda s: s.cannon(12).flat(6).antigravity(9, pit=True)
         .secret().cannon(12).antigravity(16).flyer(12).rest(8)),
        ("L37", "gates, halls and cannons together", lambda s: s.switch_gate(14, 5).antigravity(14, pit=True)
         .secret().cannon(12).walkers(14, 2, True).gap(4, easy_help=True).rest(8)),
        ("L38", "a last test and a rest before the temple's guardian", lambda s: s.antigravity(16, pit=True)
         .cannon(12).switch_gate(14, 4).secret().heal().rest(14)),
    ]
    for i, (name, teaches, build) in enumerate(plans):
        s = section(name, "ruins", teaches, 31)
        build(s)
        s.door(32 + i)
        out.append((s, a1))

    a2 = "Level 3 · Act 2"
    s = section("L310", "ruins", "act 2: long halls over deep pits", 310)
    s.extra.append(restart_point())
    s.antigravity(18, pit=True).walkers(12).secret().antigravity(16, pit=True).cannon(12).rest(8).door(311)
    out.append((s, a2))
    s = section("L311", "ruins", "gates that close behind cannons", 310)
    s.switch_gate(14, 4).cannon(12).secret().switch_gate(16, 4).flyer(12).heal().rest(8).orb("L312")
    out.append((s, a2))

    a3 = "Level 3 · Act 3"
    s = section("L312", "ruins", "act 3: everything of the ruins in turn", 312)
    s.extra.append(restart_point())
    s.antigravity(16, pit=True).switch_gate(14, 4).cannon(12).secret().walkers(14, 2, True).rest(8).door(313)
    out.append((s, a3))
    s = section("L313", "ruins", "the temple steps to the orb", 312)
    # The closet stands two steps down again: a jump off its roof on the raised ground rose behind the HUD.
    s.climb(1).cannon(12).climb(1).antigravity(9, pit=True).switch_gate(14, 4).climb(-2).secret().heal()
    s.climb(1).rest(10)
    s.orb("Level4", level_clear=True)
    out.append((s, a3))
    return out


def level4():
    out = []
    a1 = "Level 4 · Act 1"
    plans = [
        ("L41", "auto-scroll: the camera leads, keep up", lambda s: s.sign("Keep up!").autoscroll(True, 0.05)
         .flat(20, 6).gap(3).flat(12, 4).walkers(12).gap(3).flat(10).autoscroll(False).secret().rest(8)),
        # A run-up first: from where the hero appears the first yard shows whole, with its train at the
        # platform, on a 4:3 screen too (10.5 units either side of the camera, which starts at x 14).
        ("L42", "trains across the yards", lambda s: s.flat(4).sign("All aboard").train(14).rest(6).train(18)
         .secret().walkers(12).gap(3).rest(8)),
        ("L43", "shooters on their towers", lambda s: s.shooter(12).rest(6).shooter(12).secret()
         .climb(1).shooter(12).climb(-1).rest(8)),
        # The train keeps the scroll's pace (0.06 a step is 3 units a second) and is first home when a
        # walker from the start has reached its platform, so it is boarded there, never chased. A shot
        # flies 30 units (5 a second for 6 s): the shooter stands farther than that from the platform and
        # from the train's far stop, so nothing hits the hero while he waits or rides with it off screen;
        # on a tower two rows high it fires over a walker's head, so the scroll never drives him through
        # its shots, and ground behind the tower lets him land before the last pit.
        ("L44", "auto-scroll with trains and shooters", lambda s: s.autoscroll(True, 0.06).flat(24, 4)
         .train(16, 3, coins=False).flat(20, 4).shooter(12, pillar=2).flat(3).gap(3).flat(12).autoscroll(False)
         .secret().heal().rest(8)),
    ]
    for i, (name, teaches, build) in enumerate(plans):
        s = section(name, "fortress", teaches, 41)
        build(s)
        if i + 1 < len(plans):
            s.door(42 + i)
        else:
            s.orb("L412")
        out.append((s, a1))

    s = section("L412", "fortress", "act 2: the rail yards, trains under fire", 412)
    s.extra.append(restart_point())
    # As in L42, a run-up and a first yard that shows whole from the start; its train is away when the
    # section opens, so no coins over its pit. As in L44, the shooter stands more than a shot's flight
    # (30 units) past the train's far stop and fires over a walker's head from a tower two rows high.
    s.flat(4).train(14, coins=False).flat(20, 4).shooter(12, pillar=2).walkers(14, 2, True).secret()
    s.train(18, 3).flat(10, 4).flyer(12).heal()
    s.rest(10)
    s.orb("L413")
    out.append((s, "Level 4 · Act 2"))

    s = section("L413", "fortress", "act 3: the ramparts on the clock, then the runner's door", 413)
    s.extra.append(restart_point())
    # As in L44, the train rides at the scroll's pace. The shooter is on screen from the start and stands
    # well before the train's platform, on a tower two rows high: its shots fly over a walker's head, so the
    # scroll never drives him through them; he jumps the tower just after it fires and waits for the train
    # behind it, out of its line.
    s.autoscroll(True, 0.06).flat(8, 2).shooter(12, pillar=2).flat(8, 2).train(16, 3, coins=False)
    s.gap(4, easy_help=True)
    s.flat(12)
    s.autoscroll(False).secret().walkers(14, 2, True).heal().rest(14).door(444)
    out.append((s, "Level 4 · Act 3"))
    return out


def cards():
    scenes = {
        "Level2": card_scene("LEVEL 2", "coast", 21, [restart_point()]),
        "Level20": card_scene("LEVEL 2", "caves", 20, [restart_point(), route_record(1)]),
        "Level3": card_scene("LEVEL 3", "ruins", 31, [restart_point()]),
        "Level4": card_scene("LEVEL 4", "fortress", 41, [restart_point()]),
        "Level5": card_scene("LEVEL 5", "sky", 51, [restart_point()]),
    }
    return scenes


# The story's other scenes, for the table of every story scene: what each teaches is written here; its
# length and what it holds are read from the scene as the other tools wrote it.
OTHER_STORY_SCENES = [
    ("Level1", "Level 1 card", "the Meadow's title, two seconds", "L11"),
    ("L11", "Level 1 · Act 1", "running, jumping, shooting and doors: a first narrow pit, the first walker alone, "
     "breakable blocks with a coin cache", "L12"),
    ("L12", "Level 1 · Act 1", "walkers in pairs, wider pits under ledges, a heal item as the secret, the first orb",
     "L18"),
    ("L18", "Level 1 · Act 2", "one-way floors as the way over every pit, walkers between them", "L13"),
    ("L13", "Level 1 · Act 3", "everything of the meadow closer together, a rest before the level's orb", "Level2"),
    ("L27", "Level 2 · Act 1 boss", "the arm boss: shoot its arms, step away from their thrusts", "L29"),
    ("L39", "Level 3 · Act 1 boss", "the temple's guardian walks into shots, turning at the arena's ends", "L310"),
    ("L444", "Level 4 · Act 3 boss", "the runner: shoot it while it chases, then the dragon carries the hero off",
     "Level5"),
    ("L51", "Level 5", "the last boss: walk up and keep shooting, shooters either side", "Level6"),
    ("Level6", "ending card", "the ending's card", "L52"),
    ("L52", "ending", "four pictures with a line each over the panning sky, then the way to the results", "RESULT"),
    ("RESULT", "results", "the run's name, mode, score, time, misses and grade; on to the title", "Title"),
]

# The screens a story run passes through around its levels.
STORY_SCREENS = [
    ("startup", "the first screen: loads the store, then the title", "Title"),
    ("Title", "the main menu and the best scores of each mode", "TitleModeSelect"),
    ("ClearedTitle", "the title once the story is cleared", "TitleModeSelect"),
    ("TitleModeSelect", "the four modes with their hints; a new run starts at level 1 with 30 coins", "Level1"),
    ("gameover", "a run with no life left; a tap or a wait goes on", "GameoverContinue"),
    ("GameoverContinue", "\"Continue?\": the act again with 30 coins and the score from 0, or give up",
     "the restart point's card, or the title"),
    ("Continue", "\"Welcome back\": a saved run goes on from its restart point, or is given up", "the card"),
]

# How the table names what a scene holds, by template; pits are counted by their shades.
HELD = {"Walker": "walker", "BreakableBlock": "breakable", "OneWayFloor": "one-way floor", "HealItem": "heal item",
        "ArmBoss": "arm boss", "Boss3": "temple guardian", "Boss4": "runner", "Boss5": "last boss",
        "Shooter": "shooter", "BossGate": "boss gate"}
EXITS = {"Door", "GoalOrb", "LevelGoalOrb"}


def measured(name):
    """A built scene's length (start to exit, or the arena's width) and what it holds, for the table."""
    with open(os.path.join(SCENES, name + ".json"), encoding="utf-8") as f:
        entities = json.load(f)["entities"]
    counts, exit_x, width = {}, None, None

    def walk(e):
        nonlocal exit_x
        kind = "pit" if e.get("name", "").startswith("PitShade") else HELD.get(e.get("template"))
        if kind:
            counts[kind] = counts.get(kind, 0) + 1
        if e.get("template") in EXITS:
            exit_x = e["position"][0]
        for c in e.get("children", []):
            walk(c)

    for e in entities:
        walk(e)
        if e.get("name") == "Ground":
            width = max(len(r) for r in e["tiles"]["rows"])
    length = exit_x if exit_x is not None else width
    things = ", ".join("%s × %d" % (k, v) for k, v in sorted(counts.items()))
    return ("%g" % length if length is not None else "-"), things or "-"


def retry_cards():
    """Every retry card with its words and the scene it restarts, as written by this script and level 1's."""
    rows = []
    for file in sorted(os.listdir(SCENES)):
        if file.startswith("retry") and file.endswith(".json"):
            with open(os.path.join(SCENES, file), encoding="utf-8") as f:
                fields = json.load(f)["entities"][0]["fields"]
            rows.append((file[:-5], fields["LabelText"]["text"], fields["Callcontroller"]["遷移先scene名"]))
    return rows


# The four boss arenas are built on their own; the exits here only name them.
ARENAS = {"L27", "L39", "L444", "L51"}


ACT_COINS = 50  # enough for a careful player on EASY to keep buying retries (30 coins a life)


def top_up_acts(sections):
    acts = {}
    for s, act in sections:
        acts.setdefault(act, []).append(s)
    for act, members in acts.items():
        target = ACT_COINS * (2 if "Acts" in act else 1)
        missing = target - sum(s.coins for s in members)
        for s in members:
            if missing <= 0:
                break
            missing -= s.top_up(missing)


def main():
    theme_templates()
    sections = level2() + level3() + level4()
    top_up_acts(sections)
    names = {s.name for s, _ in sections}
    card = cards()
    retries = {}
    for s, act in sections:
        write_json(os.path.join(SCENES, s.name + ".json"), s.scene())
        retries.setdefault(s.retry, (s.name, act))
    for n, (target, act) in retries.items():
        write_json(os.path.join(SCENES, "retry%d.json" % n), retry_scene(target, act))
    for name, data in card.items():
        write_json(os.path.join(SCENES, name + ".json"), data)
    known = names | set(card) | ARENAS
    for s, _ in sections:
        for e in s.exits:
            if e not in known:
                sys.exit("%s leads to %s, which is not built" % (s.name, e))
    with open(os.path.join(ROOT, "docs", "levels.md"), "w", encoding="utf-8") as f:
        f.write("# The story's scenes: levels 1 to 5, the ending and the screens between\n\n")
        f.write("Written by `scripts/story_levels.py` from its section plans; the cards \"Level2\", \"Level20\", "
                "\"Level3\", \"Level4\" and \"Level5\" show for two seconds and open the first section. A miss "
                "paid with coins shows \"retry\" + the act's first section and restarts there.\n\n")
        f.write("The planner keeps the level rules: a required gap is at most %d units (a walking jump reaches "
                "about 5.4), a required climb at most %d rows (a jump rises 3.86), every section has one secret (a "
                "brick closet with a breakable front, coins and a heal flask inside, a one-way floor over its "
                "roof) and ends on a rest stretch before its door or orb; pits are dark to their bottom and "
                "striped at their lips. EASY keeps extra EASY blocks in wide gaps and loses the second walker of "
                "a pair, which never leaves a gap that cannot be crossed.\n\n" % (MAX_GAP, MAX_CLIMB))
        f.write("| Card | Opens | Also |\n|---|---|---|\n")
        f.write("| Level2 | L21 | restart point for a game over |\n")
        f.write("| Level20 | L20 | restart point; records route 1 under \"RootLevel2\" |\n")
        f.write("| Level3 | L31 | restart point |\n| Level4 | L41 | restart point |\n")
        f.write("| Level5 | L51 (the last boss) | restart point |\n\n")
        f.write("\"L22\" records route 0. The boss arenas \"L27\", \"L39\", \"L444\" and \"L51\" are built on "
                "their own; the doors here only load them.\n\n")
        f.write("| Scene | Act | Teaches | Length (units) | Enemies and objects | Coins | Leads to |\n")
        f.write("|---|---|---|---|---|---|---|\n")
        for s, act in sections:
            things = ", ".join("%s × %d" % (k, v) for k, v in sorted(s.counts.items()))
            f.write("| %s | %s | %s | %d | %s | %d | %s |\n" % (s.name, act, s.teaches, s.x, things, s.coins,
                                                              ", ".join(s.exits)))
        f.write("\nBuilt elsewhere (level 1 by `scripts/levels/`, the arenas and the ending on their own) and "
                "measured here from their scenes: the length runs from the start to the exit, or is the arena's "
                "width where the fight ends the scene.\n\n")
        f.write("| Scene | Act | Teaches | Length (units) | Enemies and objects | Leads to |\n|---|---|---|---|---|---|\n")
        for name, act, teaches, leads in OTHER_STORY_SCENES:
            f.write("| %s | %s | %s | %s | %s | %s |\n" % ((name, act, teaches) + measured(name) + (leads,)))
        f.write("\nA miss paid with coins shows the act's retry card for two seconds, then restarts the act.\n\n")
        f.write("| Retry card | Shows | Restarts |\n|---|---|---|\n")
        for row in retry_cards():
            f.write("| %s |\n" % " | ".join(row))
        f.write("\nThe screens around the levels, each one screen without play.\n\n")
        f.write("| Scene | Shows | Leads to |\n|---|---|---|\n")
        for row in STORY_SCREENS:
            f.write("| %s |\n" % " | ".join(row))
        f.write("\n`scripts/story_screenshots DIR` shoots every scene above into DIR: the screens at 1280x720 and "
                "800x600, each section every few seconds of a scripted run through it.\n")

if __name__ == "__main__":
    main()
