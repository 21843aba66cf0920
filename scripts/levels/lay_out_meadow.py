#!/usr/bin/env python3
"""Lays out the Meadow sections as maps (L11.map ... beside this file); build_scenes.py makes the scenes.

Every hazard sits where a running jump is in the air: a dashing run that jumps again as soon as it lands
takes off every CYCLE units from the start, so pits, walkers and blocks go between a take-off and the next
landing, and coins follow the arc of the jump. A first-time player meets the same spacing, and the
scripted runs in tests/data/scenes/ can clear the level with one steady rhythm.
"""
import pathlib
OUT = pathlib.Path(__file__).resolve().parent
H = 15
CYCLE = 9.9   # a running jump, take-off to take-off
T0 = 2.9      # the first take-off from the start at x = 2

class Map:
    def __init__(self, cycles):
        self.w = int(T0 + CYCLE * cycles) + 6
        self.g = [[" "] * self.w for _ in range(H)]
        for x in range(self.w):
            for y in range(3):
                self.set(x, y, "#")
        self.set(2, 3, "P")
    def set(self, x, y, ch):
        self.g[H - 1 - y][x] = ch
    def take_off(self, k):
        return T0 + CYCLE * k
    def pit(self, k, w=3):
        a = int(round(self.take_off(k) + 2.6))
        for x in range(a, a + w):
            for y in range(3):
                self.set(x, y, " ")
    def ledge(self, k, y=5, coins=True):
        a = int(round(self.take_off(k) + 0.6))
        for x in range(a, a + 5):
            self.set(x, y, "=")
        if coins:
            for x in range(a + 1, a + 4):
                self.set(x, y + 1, "o")
    def arc(self, k, n=3):
        t = self.take_off(k)
        for i in range(n):
            s = 0.35 + 0.3 * i / (n - 1) if n > 1 else 0.5
            self.set(int(round(t + 9.2 * s)), int(round(3 + 3.87 * 4 * s * (1 - s) + 0.5)), "o")
    def run_coins(self, k):
        t = self.take_off(k)
        for dx in (-1.4, -0.6):
            self.set(int(round(t + dx)), 3, "o")
    def walker(self, k, hard=False):
        t = self.take_off(k)
        a = int(round(t + 2)); b = int(round(t + 8))
        self.set(a, 3, "|"); self.set(b, 3, "|")
        self.set(int(round(t + 5)), 3, "e" if hard else "w")
    def blocks(self, k, ch="B", cache=False):
        t = self.take_off(k)
        a = int(round(t + 4))
        self.set(a, 3, ch)
        if cache:
            self.set(a + 1, 3, "o")
            self.set(a + 2, 3, ch)
    def heal(self, k):
        a = int(round(self.take_off(k) + 0.6))
        self.set(a + 2, 6, "h")
    def end(self, ch):
        self.set(self.w - 2, 3, ch)
    def write(self, name, note):
        text = f";{note}\n" + "\n".join("".join(r).rstrip() for r in self.g) + "\n"
        (OUT / f"{name}.map").write_text(text)
        print(name, self.w, "".join("".join(r) for r in self.g).count("o"))

# Act 1, section 1: a safe first screen of coins; a first narrow pit; a ledge over a pit; the first walker
# alone on flat ground; breakable blocks with a coin cache; then pits and a walker together.
m = Map(14)
for k in range(14): m.arc(k, 1)
m.run_coins(1); m.run_coins(2)
m.pit(3, 2)
m.ledge(5); m.pit(5, 2)
m.walker(7)
m.blocks(9, cache=True)
m.pit(11); m.walker(12)
m.end("D"); m.write("L11", "Meadow, act 1, section 1")

# Act 1, section 2: walkers in pairs, wider pits under ledges, a heal item on a ledge as the secret.
m = Map(14)
for k in range(14): m.arc(k, 2)
m.run_coins(1)
m.walker(2)
m.pit(3)
m.ledge(5, coins=False); m.heal(5); m.pit(5)
m.walker(6, hard=True)
m.pit(7)
m.blocks(8, cache=True)
m.walker(9)
m.ledge(10); m.pit(10)
m.walker(11); m.walker(12, hard=True)
m.end("O"); m.write("L12", "Meadow, act 1, section 2")

# Act 2: one-way floors as the way over every pit, hard blocks, walkers between them.
m = Map(16)
for k in range(16): m.arc(k, 3)
m.run_coins(1); m.run_coins(2)
m.ledge(3); m.pit(3)
m.walker(4)
m.ledge(5); m.pit(5)
m.blocks(6, "H", cache=True)
m.walker(7, hard=True)
m.ledge(8); m.pit(8)
m.walker(9)
m.ledge(10); m.pit(10)
m.walker(11); m.blocks(12, cache=True)
m.ledge(13); m.pit(13)
m.end("O"); m.write("L18", "Meadow, act 2")

# Act 3: everything the level taught, closer together; a rest stretch before the orb.
m = Map(16)
for k in range(16): m.arc(k, 3)
m.run_coins(1)
m.pit(2)
m.walker(3)
m.ledge(4); m.pit(4)
m.walker(5, hard=True)
m.pit(6)
m.blocks(7, "H", cache=True)
m.ledge(8); m.heal(8); m.pit(8)
m.walker(9); m.walker(10, hard=True)
m.pit(11)
m.ledge(12); m.pit(12)
m.run_coins(14); m.run_coins(15)
m.end("O"); m.write("L13", "Meadow, act 3")
