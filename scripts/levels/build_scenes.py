#!/usr/bin/env python3
"""Writes the Meadow level's scenes into data/scenes/ from the maps beside this file.

A map is drawn the way the player sees the section: one character per world unit, the top row first, the
bottom row at height 0. Ground gets its grass only where open sky is above it, so a level designer draws
plain '#' and never thinks about the edge. Run it after editing a map: scripts/levels/build_scenes.py
"""
import json
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
SCENES = HERE.parent.parent / "data" / "scenes"

CAMERA_Y = 7.4
HALF_VIEW = 14
VIEW_BOTTOM = CAMERA_Y - 7.9
SURFACE = 2.5  # the top of the ground's three rows

# Signs stand in the sky over the path, above the coins' row and the jumps, on a plate that keeps them
# readable over clouds and hills; the font's letters are about half as wide as they are tall.
SIGN_SIZE = 0.7
SIGN_LETTER_WIDTH = 0.53
BREAKABLE = "壊れるブロックScript"

# The feet grip the ground hard enough to stop within a quarter unit from a walk (the ground's own
# friction is the engine's default 0.4; contacts take the square root of the product).
FEET_FRICTION = 10

# Map characters that stand for a solid ground cell; the rest are objects placed on their cell.
GROUND = "#"
SOLID_FOR_GRASS = set("#BH")


def ground_rows(rows):
    """The ground as a tile block: top cells with sky above get grass, the others the two earth tiles."""
    out = []
    for y, row in enumerate(rows):
        line = []
        for x, ch in enumerate(row):
            if ch != GROUND:
                line.append(" ")
                continue
            above = rows[y - 1][x] if y > 0 else " "
            if above not in SOLID_FOR_GRASS:
                line.append("T")
            else:
                height = len(rows) - 1 - y
                line.append("b" if (x + height) % 3 == 0 else "#")
        out.append("".join(line).rstrip())
    width = max(len(r) for r in out)
    return [r.ljust(width) for r in out]


def one_way_floors(rows):
    """Each horizontal run of '=' becomes one floor, drawn with its two ends."""
    floors = []
    for y, row in enumerate(rows):
        x = 0
        while x < len(row):
            if row[x] != "=":
                x += 1
                continue
            start = x
            while x < len(row) and row[x] == "=":
                x += 1
            n = x - start
            look = "o" if n == 1 else "<" + "=" * (n - 2) + ">"
            floors.append((start, len(rows) - 1 - y, look))
    return floors


def pit_shades(rows):
    """Pits are dark to their bottom: the backdrop seen through one reads as more grass or a pale floor."""
    bottom = [ch for ch in rows[-1]]
    shades, x = [], 0
    while x < len(bottom):
        if bottom[x] == GROUND:
            x += 1
            continue
        start = x
        while x < len(bottom) and bottom[x] != GROUND:
            x += 1
        low = VIEW_BOTTOM - 1
        shades.append({"name": f"PitShade{start}", "position": [(start + x - 1) / 2, (SURFACE + low) / 2],
                       "scale": [4 * (x - start), 4 * (SURFACE - low)],
                       "sprite": {"sprite": "Solid:white", "layer": "Background", "order": 3, "colour": "ink"}})
    return shades


def sign(i, x, y, text):
    width = len(text) * SIGN_SIZE * SIGN_LETTER_WIDTH + 1
    return [{"name": f"SignPlate{i}", "position": [x, y], "scale": [4 * width, 4 * (SIGN_SIZE + 0.5)],
             "sprite": {"sprite": "Solid:white", "layer": "Default", "order": 0, "colour": "ink"}},
            {"name": f"Sign{i}", "position": [x, y], "textMesh": {
                "text": text, "size": SIGN_SIZE, "colour": "cream", "layer": "Default", "order": 1}}]


def parallax(width):
    """The sky, far and near hills behind the camera, wide enough for the layers' drift over WIDTH."""
    def layer(name, sheet, speed, y, fill_colour, order):
        count = int((width * speed + 2 * HALF_VIEW + 32) / 16) + 2
        children = [{"name": f"{name}{i}", "position": [-16 + 16 * i, y],
                     "sprite": {"sprite": sheet, "layer": "Background", "order": order}} for i in range(count)]
        children.append({"name": f"{name}Fill", "position": [8 * count - 16, y - 2],
                         "scale": [16 * count + 32, 16],
                         "sprite": {"sprite": "Solid:white", "layer": "Background", "order": order,
                                    "colour": fill_colour}})
        return {"name": name, "position": [0, 0],
                "behaviours": [{"type": "Scroll", "fields": {"_fixed": True, "scrollspeed": speed}}],
                "children": children}
    return [{"name": "Sky", "scale": [3.6, 1.0], "sprite": {"sprite": "MeadowBackdrop:sky", "layer": "Background",
                                                           "order": 0}},
            layer("FarHills", "MeadowFar:far", 0.2, -4.4, "steel", 1),
            layer("NearHills", "MeadowNear:near", 0.5, -5.4, "leaf", 2)]


def player(x, y, width):
    return {"name": "Mox", "tag": "Player", "layer": "Player", "position": [x, y - 0.5],
            "sprite": {"sprite": "Mox:idle", "layer": "Default", "order": 10},
            "body": {"mass": 1, "gravityScale": 2.5, "fixedRotation": True},
            "colliders": [{"shape": "capsule", "offset": [0, 0.7], "size": [0.8, 1.4], "friction": 0},
                          {"shape": "box", "offset": [0, 0.15], "size": [0.6, 0.3], "friction": FEET_FRICTION}],
            "animator": {"controller": "Mox"}, "audio": {},
            "behaviours": [{"type": "Player", "fields": {
                "mainCamera": "Main Camera", "bullet": "Shot", "jump": "jump", "attack": "shot", "damage": "hit",
                "YOKOlow": HALF_VIEW, "YOKOmax": width - HALF_VIEW, "lifeScript": "Hp", "WaterEffect": "Splash",
                "Explosion": "Burst", "復活足場": "RevivalPlatform", "swim": "swim"}}]}


def section(name, layout):
    rows = [r.rstrip("\n") for r in (HERE / layout["map"]).read_text().splitlines() if not r.startswith(";")]
    width = max(len(r) for r in rows)
    rows = [r.ljust(width) for r in rows]
    height = len(rows)
    ents = []
    start = None
    counts = {}

    def named(kind):
        counts[kind] = counts.get(kind, 0) + 1
        return f"{kind}{counts[kind]}"

    for row_index, row in enumerate(rows):
        y = height - 1 - row_index
        for x, ch in enumerate(row):
            if ch == "P":
                start = (x, y)
            elif ch == "o":
                ents.append({"template": "Coin", "name": named("Coin"), "position": [x, y]})
            elif ch == "h":
                ents.append({"template": "HealItem", "name": named("Heal"), "position": [x, y]})
            elif ch == "B":
                ents.append({"template": "BreakableBlock", "name": named("Block"), "position": [x, y]})
            elif ch == "H":
                ents.append({"template": "BreakableBlock", "name": named("HardBlock"), "position": [x, y],
                             "fields": {BREAKABLE: {"durability": 3}}})
            elif ch == "w":
                ents.append({"template": "Walker", "name": named("Walker"), "position": [x, y]})
            elif ch == "e":
                ents.append({"template": "Walker", "name": named("HardWalker"), "position": [x, y],
                             "fields": {"Enemy1Script": {"EasyDestroy": True}}})
            elif ch == "|":
                ents.append({"template": "WallMarker", "name": named("Turn"), "position": [x, y]})
            elif ch == "D":
                door = {"Player": "Mox"}
                door.update(layout["door"])
                ents.append({"template": "Door", "name": "Door", "position": [x, y - 0.5],
                             "fields": {"door1script": door}})
            elif ch == "O":
                orb = {"player": "Mox", "lifeScript": "Hp", "NEXTscene": layout["orb"]}
                template = "LevelGoalOrb" if layout.get("levelEnd") else "GoalOrb"
                if not layout.get("levelEnd"):
                    orb["LEVELCLEAR"] = True
                ents.append({"template": template, "name": "GoalOrb", "position": [x, y + 0.5],
                             "fields": {"OrbScript": orb}})
    for i, (x, y, look) in enumerate(one_way_floors(rows)):
        ents.append({"template": "OneWayFloor", "name": f"Ledge{i + 1}", "position": [x, y],
                     "tiles": {"rows": [look], "cells": {
                         "<": {"template": "OneWayFloorLeft", "solid": True},
                         "=": {"template": "OneWayFloorMid", "solid": True},
                         ">": {"template": "OneWayFloorRight", "solid": True},
                         "o": {"template": "OneWayFloorSingle", "solid": True}}}})
    for i, (x, y, text) in enumerate(layout.get("signs", [])):
        ents += sign(i + 1, x, y, text)
    assert start, f"{name}: no start"
    scene = [{"name": "Main Camera", "tag": "MainCamera", "position": [max(start[0], HALF_VIEW), CAMERA_Y],
              "camera": {"orthographicSize": 7.9}, "children": parallax(width)},
             {"name": "Ground", "layer": "Ground", "position": [0, 0], "tiles": {
                 "rows": ground_rows(rows), "cells": {
                     "T": {"template": "MeadowGroundTop", "solid": True},
                     "#": {"template": "MeadowGround", "solid": True},
                     "b": {"template": "MeadowGroundB", "solid": True}}}},
             # Walls at both ends keep the character in the section.
             {"name": "LeftEdge", "layer": "Ground", "position": [-1, height / 2],
              "colliders": [{"shape": "box", "size": [1, height * 2]}]},
             {"name": "RightEdge", "layer": "Ground", "position": [width, height / 2],
              "colliders": [{"shape": "box", "size": [1, height * 2]}]}]
    scene += pit_shades(rows)
    scene += ents
    scene.append(player(start[0], start[1], width))
    scene.append({"template": "HUD", "name": "HUD", "fields": {"LifeScript": {"Player": "Mox",
                                                                             "retry": layout["retry"]}}})
    scene.append({"template": "PausePanel", "name": "Pause"})
    if layout.get("restartPoint"):
        scene.append({"name": "RestartPoint", "behaviours": [{"type": "SaveContinueLevelScript"}]})
    return {"entities": scene}


def card(title, subtitle, extra):
    """The level's card, framed and laid out as the cards of the later levels."""
    picture = {"name": "CardBack", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
               "image": {"colour": "ink"}, "children": [
                   {"name": "CardFrame", "rect": {"anchor": [0.5, 0.5], "size": [800, 256]},
                    "image": {"sprite": "StartCard:frame", "raycastTarget": False}},
                   {"name": "CardEmblem", "rect": {"anchor": [0.5, 0.5], "position": [-290, 0], "size": [144, 144]},
                    "image": {"sprite": "LevelEmblems:meadow", "raycastTarget": False}},
                   {"name": "CardLevel", "rect": {"anchor": [0.5, 0.5], "pivot": [0.5, 0], "position": [70, 4],
                                                  "size": [520, 80]},
                    "text": {"text": title, "size": 60, "colour": "light", "align": "centre"}},
                   {"name": "CardTheme", "rect": {"anchor": [0.5, 0.5], "pivot": [0.5, 1], "position": [70, -4],
                                                  "size": [520, 56]},
                    "text": {"text": subtitle, "size": 36, "colour": "gold", "align": "centre"}}]}
    return {"entities": [picture] + extra}


def retry_card(to, label):
    return {"entities": [{"template": "RetryCard", "fields": {"Callcontroller": {"遷移先scene名": to},
                                                               "LabelText": {"text": label}}}]}


def write(name, scene):
    (SCENES / f"{name}.json").write_text(json.dumps(scene, ensure_ascii=False, indent=1) + "\n")


def main():
    sections = json.loads((HERE / "meadow.json").read_text())
    for name, layout in sections["sections"].items():
        write(name, section(name, layout))
    for name, (to, label) in sections["retries"].items():
        write(name, retry_card(to, label))
    for name, layout in sections["cards"].items():
        extra = []
        if "next" in layout:
            extra.append({"template": "StartCard", "name": "StartCard", "fields": {"Call11Script": {
                "Next": layout["next"]}}})
        write(name, card(layout["title"], layout["theme"], extra))


if __name__ == "__main__":
    main()
