#!/usr/bin/env python3
"""Writes the default desktop's icon bitmaps from the text art below.

An icon bitmap is a text file: width, height, then one colour number per pixel, row by row;
16 and above is transparent. Each picture here uses one character per pixel:
  '.' transparent, '0'-'9' and 'a'-'f' desktop colours 0-15.
Run it from the repository root: python3 art/icons/make_icons.py
"""
import os

ICONS = {
    "exit": [
        "................",
        ".......00.......",
        "...00..cc..00...",
        "..0cc0.cc.0cc0..",
        ".0cc0..cc..0cc0.",
        ".0c0...cc...0c0.",
        "0cc0...cc...0cc0",
        "0c0....cc....0c0",
        "0c0....00....0c0",
        "0c0..........0c0",
        "0cc0........0cc0",
        ".0cc0......0cc0.",
        ".0ccc00..00ccc0.",
        "..00cccccccc00..",
        "....00000000....",
        "................",
    ],
    "hide": [
        "................",
        "................",
        "................",
        "..000000000000..",
        "..0999999999990.",
        "...09999999990..",
        "....099999990...",
        ".....0999990....",
        "......09990.....",
        ".......090......",
        "........0.......",
        "................",
        "..000000000000..",
        "..077777777770..",
        "..000000000000..",
        "................",
    ],
    "note": [
        "................",
        "..00000000000...",
        "..0eeeeeeeee00..",
        "..0e0000000e0e0.",
        "..0eeeeeeeee0000",
        "..0e00000000ee0.",
        "..0eeeeeeeeeee0.",
        "..0e0000000eee0.",
        "..0eeeeeeeeeee0.",
        "..0e00000000ee0.",
        "..0eeeeeeeeeee0.",
        "..0e000000eeee0.",
        "..0eeeeeeeeeee0.",
        "..0eeeeeeeeeee0.",
        "..0000000000000.",
        "................",
    ],
    "info": [
        "................",
        ".....000000.....",
        "...0099999900...",
        "..099999ff99990.",
        "..09999ffff9990.",
        ".0999999ff999990",
        ".099999999999990",
        ".09999ffff999990",
        ".0999999ff999990",
        ".0999999ff999990",
        ".0999999ff999990",
        "..09999ffff9990.",
        "..0999999999990.",
        "...0099999900...",
        ".....000000.....",
        "................",
    ],
    "logo": [
        "........................",
        "........................",
        "..000..............000..",
        "..0990............0990..",
        "...0990..........0990...",
        "...09990........09990...",
        "....0990........0990....",
        "....09990......09990....",
        ".....0990......0990.....",
        ".....09990....09990.....",
        "......0990....0990......",
        "......09990..09990......",
        ".......0990..0990.......",
        ".......09990099990......",
        "........09909990........",
        "........0999990.........",
        ".........09990..........",
        ".........0990...........",
        "..........00............",
        "........................",
        "..eeeeeeeeeeeeeeeeeeee..",
        "..cccccccccccccccccccc..",
        "........................",
        "........................",
    ],
}


def monitor():
    """A monitor showing the desktop: drawn by rule so that its sides stay straight."""
    w, h = 32, 28
    g = [["." for _ in range(w)] for _ in range(h)]
    def box(x1, y1, x2, y2, c):
        for y in range(y1, y2 + 1):
            for x in range(x1, x2 + 1):
                g[y][x] = c
    box(1, 1, 30, 21, "0")      # case outline
    box(2, 2, 29, 20, "7")      # light case
    box(28, 3, 29, 20, "3")     # shaded right side
    box(3, 19, 29, 20, "3")     # shaded bottom
    box(4, 3, 27, 17, "0")      # screen bezel
    box(5, 4, 26, 16, "2")      # the desktop colour
    box(7, 6, 15, 12, "0")      # a window on it
    box(8, 7, 14, 7, "9")
    box(8, 8, 14, 11, "f")
    box(17, 9, 24, 14, "0")     # and another
    box(18, 10, 23, 10, "8")
    box(18, 11, 23, 13, "f")
    box(11, 15, 20, 16, "8")    # its app bar
    g[19][25] = "a"             # power light
    box(12, 22, 19, 23, "0")    # neck
    box(13, 22, 18, 23, "3")
    box(7, 24, 24, 26, "0")     # foot
    box(8, 24, 23, 25, "7")
    return ["".join(r) for r in g]


ICONS["monitor"] = monitor()


def normalise(rows):
    width = max(len(r) for r in rows)
    return [r.ljust(width, ".") for r in rows]


def colour(ch):
    if ch == ".":
        return 16
    return int(ch, 16)


def main():
    out_dir = os.path.join(os.path.dirname(__file__), "..", "..", "desk", "icons")
    os.makedirs(out_dir, exist_ok=True)
    for name, rows in ICONS.items():
        rows = normalise(rows)
        lines = [f"{len(rows[0])},{len(rows)}"]
        lines += [",".join(str(colour(c)) for c in row) for row in rows]
        with open(os.path.join(out_dir, name + ".ico"), "wb") as f:
            f.write(("\r\n".join(lines) + "\r\n").encode("ascii"))


if __name__ == "__main__":
    main()
