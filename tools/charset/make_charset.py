#!/usr/bin/env python3
"""Generates the adapter's built-in character set: src/machine/charset_8x16.cpp and
src/machine/charset_8x8.cpp, 256 glyphs each in code page 437 order.

The 8x16 cells come from Terminus Font (bold, 16 rows) as Debian's console-setup-linux package
ships it in /usr/share/consolefonts; the glyphs that font lacks, and the shades and blocks, are
drawn here. The 8x8 cells are drawn here entirely: no freely licensed 8-row font with the whole
repertoire was at hand, and squeezing 16 rows into 8 loses too much.

The build does not run this script; run it again after changing it and commit its output:
    python3 tools/charset/make_charset.py
"""

import argparse
import glob
import gzip
import os
import struct
import sys
import textwrap

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, '..', '..'))

FONT_DIR = '/usr/share/consolefonts'
FONT_GLOB = '*-TerminusBold16.psf.gz'
FONT_COPYRIGHT = '/usr/share/doc/console-setup-linux/copyright.fonts.gz'

# ---------------------------------------------------------------------------------------------
# Code page 437: what each of the 256 codes shows, as Unicode.

# Python's cp437 codec maps 0x00-0x1F and 0x7F to the control characters; on screen those
# codes are pictures.
_LOW = ('\u0000\u263a\u263b\u2665\u2666\u2663\u2660\u2022\u25d8\u25cb\u25d9\u2642\u2640\u266a'
        '\u266b\u263c\u25ba\u25c4\u2195\u203c\u00b6\u00a7\u25ac\u21a8\u2191\u2193\u2192\u2190'
        '\u221f\u2194\u25b2\u25bc')


def cp437_unicode():
    table = list(_LOW) + [chr(c) for c in range(0x20, 0x7F)] + ['\u2302']
    table += list(bytes(range(0x80, 0x100)).decode('cp437'))
    assert len(table) == 256
    return table


# ---------------------------------------------------------------------------------------------
# Reading PC screen fonts (PSF 1 and 2) with their Unicode tables.

def read_psf(path):
    """Returns (width, height, glyphs, primary, other): glyphs as lists of row bytes; primary
    maps a code point to the glyph whose table entry names it first, other to any glyph that
    names it at all. The console fonts reuse a near glyph for a character they lack (a single
    cross for a double one), and such a stand-in never names that character first."""
    data = gzip.open(path).read() if path.endswith('.gz') else open(path, 'rb').read()
    entries = []
    if data[:2] == b'\x36\x04':
        mode, height = data[2], data[3]
        count = 512 if mode & 1 else 256
        width, size, pos = 8, height, 4
        glyphs = [data[pos + i * size:pos + (i + 1) * size] for i in range(count)]
        pos += count * size
        if mode & 2:
            for _ in range(count):
                cps = []
                while True:
                    u = struct.unpack_from('<H', data, pos)[0]
                    pos += 2
                    if u == 0xFFFF:
                        break
                    if u == 0xFFFE:  # sequences follow; only single code points matter here
                        while struct.unpack_from('<H', data, pos)[0] != 0xFFFF:
                            pos += 2
                        continue
                    cps.append(u)
                entries.append(cps)
    else:
        magic, _version, header, flags, count, size, height, width = struct.unpack_from('<8I', data)
        if magic != 0x864AB572:
            raise ValueError(f'{path}: not a PSF font')
        glyphs = [data[header + i * size:header + (i + 1) * size] for i in range(count)]
        pos = header + count * size
        if flags & 1:
            for _ in range(count):
                end = data.index(b'\xff', pos)
                singles = data[pos:end].split(b'\xfe')[0]
                entries.append([ord(c) for c in singles.decode('utf-8')])
                pos = end + 1
    if width != 8:
        raise ValueError(f'{path}: glyphs are {width} pixels wide, not 8')
    rows = [[g[y] for y in range(height)] for g in glyphs]
    primary, other = {}, {}
    for index, cps in enumerate(entries):
        for n, cp in enumerate(cps):
            if n == 0:
                primary.setdefault(cp, rows[index])
            other.setdefault(cp, rows[index])
    return width, height, rows, primary, other


def load_terminus(font_dir):
    paths = sorted(glob.glob(os.path.join(font_dir, FONT_GLOB)))
    if not paths:
        sys.exit(f'no {FONT_GLOB} in {font_dir}: install console-setup-linux')
    primary, other = {}, {}
    for path in paths:
        _w, height, _g, p, o = read_psf(path)
        if height != 16:
            sys.exit(f'{path}: {height} rows, not 16')
        for cp, rows in p.items():
            primary.setdefault(cp, rows)
        for cp, rows in o.items():
            other.setdefault(cp, rows)
    return primary, other


def terminus_licence():
    """The Terminus section of console-setup's font copyright file: the notice and the SIL Open
    Font License that must travel with any copy of the glyphs."""
    text = gzip.open(FONT_COPYRIGHT, 'rt', encoding='utf-8').read()
    start = text.index('== ter-u12b.bdf')
    start = text.index('Terminus Font is licensed', start)
    end = text.find('\n== ', start)
    return text[start:end if end >= 0 else len(text)].rstrip()


# ---------------------------------------------------------------------------------------------
# Glyphs made here for both sizes: shades, blocks, and box drawing for the 8x8 cells.

def shade(height, level):
    # Patterns of period 2 or 4 in both directions, so that neighbouring cells tile seamlessly.
    rows = []
    for y in range(height):
        if level == 1:
            rows.append(0x88 if y % 2 == 0 else 0x22)
        elif level == 2:
            rows.append(0xAA if y % 2 == 0 else 0x55)
        else:
            rows.append(0xFF ^ (0x88 if y % 2 == 0 else 0x22))
    return rows


def blocks(height):
    half = height // 2
    return {
        '\u2588': [0xFF] * height,                                  # full block
        '\u2584': [0x00] * half + [0xFF] * half,                    # lower half
        '\u2580': [0xFF] * half + [0x00] * half,                    # upper half
        '\u258c': [0xF0] * height,                                  # left half
        '\u2590': [0x0F] * height,                                  # right half
        '\u2591': shade(height, 1),
        '\u2592': shade(height, 2),
        '\u2593': shade(height, 3),
    }


# Arms of the box-drawing characters: (up, down, left, right), 0 none, 1 single, 2 double.
BOX_ARMS = {
    '\u2502': (1, 1, 0, 0), '\u2524': (1, 1, 1, 0), '\u2561': (1, 1, 2, 0), '\u2562': (2, 2, 1, 0),
    '\u2556': (0, 2, 1, 0), '\u2555': (0, 1, 2, 0), '\u2563': (2, 2, 2, 0), '\u2551': (2, 2, 0, 0),
    '\u2557': (0, 2, 2, 0), '\u255d': (2, 0, 2, 0), '\u255c': (2, 0, 1, 0), '\u255b': (1, 0, 2, 0),
    '\u2510': (0, 1, 1, 0), '\u2514': (1, 0, 0, 1), '\u2534': (1, 0, 1, 1), '\u252c': (0, 1, 1, 1),
    '\u251c': (1, 1, 0, 1), '\u2500': (0, 0, 1, 1), '\u253c': (1, 1, 1, 1), '\u255e': (1, 1, 0, 2),
    '\u255f': (2, 2, 0, 1), '\u255a': (2, 0, 0, 2), '\u2554': (0, 2, 0, 2), '\u2569': (2, 0, 2, 2),
    '\u2566': (0, 2, 2, 2), '\u2560': (2, 2, 0, 2), '\u2550': (0, 0, 2, 2), '\u256c': (2, 2, 2, 2),
    '\u2567': (1, 0, 2, 2), '\u2568': (2, 0, 1, 1), '\u2564': (0, 1, 2, 2), '\u2565': (0, 2, 1, 1),
    '\u2559': (2, 0, 0, 1), '\u2558': (1, 0, 0, 2), '\u2552': (0, 1, 0, 2), '\u2553': (0, 2, 0, 1),
    '\u256b': (2, 2, 1, 1), '\u256a': (1, 1, 2, 2), '\u2518': (1, 0, 1, 0), '\u250c': (0, 1, 0, 1),
}


def box_glyph(arms, width, height, cx, cy):
    """One-pixel lines through column cx and row cy; a double line is the pair either side.
    The double lines are drawn as the outline of thick bands, which gives the right corners
    and tees wherever double lines meet, and single lines stop at the first double line."""
    up, down, left, right = arms
    any_double_v = 2 in (up, down)
    any_double_h = 2 in (left, right)
    band = set()
    def fill(x0, x1, y0, y1):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                band.add((x, y))
    # A double arm reaches across the centre when it meets another double line, and stops on the
    # single line otherwise.
    if up == 2:
        fill(cx - 1, cx + 1, 0, cy + 1 if any_double_h else cy)
    if down == 2:
        fill(cx - 1, cx + 1, cy - 1 if any_double_h else cy, height - 1)
    if left == 2:
        fill(0, cx + 1 if any_double_v else cx, cy - 1, cy + 1)
    if right == 2:
        fill(cx - 1 if any_double_v else cx, width - 1, cy - 1, cy + 1)

    def inside(x, y):
        # Beyond the cell the band goes on as it is at the edge.
        return (min(max(x, 0), width - 1), min(max(y, 0), height - 1)) in band

    def interior(x, y):
        return all(inside(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1))

    ink = {p for p in band if not interior(*p)}
    single = set()
    if up == 1:
        single |= {(cx, y) for y in range(0, cy + 1)}
    if down == 1:
        single |= {(cx, y) for y in range(cy, height)}
    if left == 1:
        single |= {(x, cy) for x in range(0, cx + 1)}
    if right == 1:
        single |= {(x, cy) for x in range(cx, width)}
    ink |= {p for p in single if not (p in band and interior(*p))}
    rows = [0] * height
    for x, y in ink:
        rows[y] |= 0x80 >> x
    return rows


# ---------------------------------------------------------------------------------------------
# The 8x8 cells, drawn here. Capitals stand on rows 0-6, the small letters' x-height is rows
# 2-6 and descenders end on row 7; upright strokes are two pixels wide so that the letters hold
# up on the 320-pixel screen, and column 7 stays clear to part the letters.

ART_8X8 = r"""
: \u0000 \u0020 ! " # $ % &
........ ........ ...##... .##.##.. .##.##.. ...##... ##....#. ..###...
........ ........ ...##... .##.##.. .##.##.. .######. ##...##. .##.##..
........ ........ ...##... ........ #######. ##...... ....##.. ..###...
........ ........ ...##... ........ .##.##.. .#####.. ...##... .###.##.
........ ........ ...##... ........ #######. .....##. ..##.... ##.###..
........ ........ ........ ........ .##.##.. ######.. .##..##. ##..##..
........ ........ ...##... ........ .##.##.. ...##... ##...##. .###.##.
........ ........ ........ ........ ........ ........ ........ ........

: ' ( ) * + , - .
...##... ....##.. ..##.... ........ ........ ........ ........ ........
...##... ...##... ...##... .##..##. ...##... ........ ........ ........
..##.... ..##.... ....##.. ..####.. ...##... ........ ........ ........
........ ..##.... ....##.. ######## .######. ........ .######. ........
........ ..##.... ....##.. ..####.. ...##... ........ ........ ........
........ ...##... ...##... .##..##. ...##... ...##... ........ ...##...
........ ....##.. ..##.... ........ ........ ...##... ........ ...##...
........ ........ ........ ........ ........ ..##.... ........ ........

: / 0 1 2 3 4 5 6
......## .#####.. ...##... .#####.. .#####.. ....###. #######. ..####..
.....##. ##...##. ..###... ##...##. ##...##. ...####. ##...... .##.....
....##.. ##..###. .####... .....##. .....##. ..##.##. ######.. ##......
...##... ##.#.##. ...##... ...###.. ..####.. .##..##. .....##. ######..
..##.... ###..##. ...##... .###.... .....##. #######. .....##. ##...##.
.##..... ##...##. ...##... ##...... ##...##. .....##. ##...##. ##...##.
##...... .#####.. .######. #######. .#####.. .....##. .#####.. .#####..
........ ........ ........ ........ ........ ........ ........ ........

: 7 8 9 \u003a ; < = >
#######. .#####.. .#####.. ........ ........ ....##.. ........ .##.....
.....##. ##...##. ##...##. ...##... ...##... ...##... ........ ..##....
....##.. ##...##. ##...##. ...##... ...##... ..##.... .######. ...##...
...##... .#####.. .######. ........ ........ .##..... ........ ....##..
..##.... ##...##. .....##. ........ ........ ..##.... .######. ...##...
..##.... ##...##. ....##.. ...##... ...##... ...##... ........ ..##....
..##.... .#####.. .####... ...##... ...##... ....##.. ........ .##.....
........ ........ ........ ........ ..##.... ........ ........ ........

: ? @ A B C D E F
.#####.. .#####.. ..###... ######.. .#####.. #####... #######. #######.
##...##. ##...##. .##.##.. ##...##. ##...##. ##..##.. ##...... ##......
....##.. ##.####. ##...##. ##...##. ##...... ##...##. ##...... ##......
...##... ##.####. ##...##. ######.. ##...... ##...##. ######.. ######..
...##... ##.###.. #######. ##...##. ##...... ##...##. ##...... ##......
........ ##...... ##...##. ##...##. ##...##. ##..##.. ##...... ##......
...##... .#####.. ##...##. ######.. .#####.. #####... #######. ##......
........ ........ ........ ........ ........ ........ ........ ........

: G H I J K L M N
.#####.. ##...##. .######. ...####. ##...##. ##...... ##...##. ##...##.
##...##. ##...##. ...##... .....##. ##..##.. ##...... ###.###. ###..##.
##...... ##...##. ...##... .....##. ##.##... ##...... #######. ####.##.
##.####. #######. ...##... .....##. ####.... ##...... ##.#.##. ##.####.
##...##. ##...##. ...##... ##...##. ##.##... ##...... ##...##. ##..###.
##...##. ##...##. ...##... ##...##. ##..##.. ##...... ##...##. ##...##.
.#####.. ##...##. .######. .#####.. ##...##. #######. ##...##. ##...##.
........ ........ ........ ........ ........ ........ ........ ........

: O P Q R S T U V
.#####.. ######.. .#####.. ######.. .#####.. .######. ##...##. ##...##.
##...##. ##...##. ##...##. ##...##. ##...##. ...##... ##...##. ##...##.
##...##. ##...##. ##...##. ##...##. ##...... ...##... ##...##. ##...##.
##...##. ######.. ##...##. ######.. .#####.. ...##... ##...##. ##...##.
##...##. ##...... ##.#.##. ##.##... .....##. ...##... ##...##. .##.##..
##...##. ##...... ##..##.. ##..##.. ##...##. ...##... ##...##. ..###...
.#####.. ##...... .###.##. ##...##. .#####.. ...##... .#####.. ...#....
........ ........ ........ ........ ........ ........ ........ ........

: W X Y Z [ \u005c ] ^
##...##. ##...##. .##..##. #######. ..####.. ##...... ..####.. ...#....
##...##. ##...##. .##..##. .....##. ..##.... .##..... ....##.. ..###...
##...##. .##.##.. .##..##. ....##.. ..##.... ..##.... ....##.. .##.##..
##.#.##. ..###... ..####.. ...##... ..##.... ...##... ....##.. ##...##.
#######. .##.##.. ...##... ..##.... ..##.... ....##.. ....##.. ........
###.###. ##...##. ...##... .##..... ..##.... .....##. ....##.. ........
##...##. ##...##. ...##... #######. ..####.. ......## ..####.. ........
........ ........ ........ ........ ........ ........ ........ ........

: _ ` a b c d e f
........ .##..... ........ ##...... ........ .....##. ........ ...###..
........ ..##.... ........ ##...... ........ .....##. ........ ..##.##.
........ ...##... .####... ######.. .#####.. .######. .#####.. ..##....
........ ........ ....##.. ##...##. ##...##. ##...##. ##...##. ######..
........ ........ .#####.. ##...##. ##...... ##...##. #######. ..##....
........ ........ ##..##.. ##...##. ##...##. ##...##. ##...... ..##....
........ ........ .###.##. ######.. .#####.. .######. .#####.. ..##....
######## ........ ........ ........ ........ ........ ........ ........

: g h i j k l m n
........ ##...... ...##... .....##. ##...... ..###... ........ ........
........ ##...... ........ ........ ##...... ...##... ........ ........
.######. ######.. ..###... ....###. ##..##.. ...##... ##.##... ######..
##...##. ##...##. ...##... .....##. ##.##... ...##... #######. ##...##.
##...##. ##...##. ...##... .....##. ####.... ...##... ##.#.##. ##...##.
.######. ##...##. ...##... .....##. ##.##... ...##... ##.#.##. ##...##.
.....##. ##...##. ..####.. ##...##. ##..##.. ..####.. ##...##. ##...##.
.#####.. ........ ........ .#####.. ........ ........ ........ ........

: o p q r s t u v
........ ........ ........ ........ ........ ..##.... ........ ........
........ ........ ........ ........ ........ ..##.... ........ ........
.#####.. ######.. .######. ##.###.. .######. ######.. ##...##. ##...##.
##...##. ##...##. ##...##. ###..##. ##...... ..##.... ##...##. ##...##.
##...##. ##...##. ##...##. ##...... .#####.. ..##.... ##...##. ##...##.
##...##. ######.. .######. ##...... .....##. ..##.##. ##...##. .##.##..
.#####.. ##...... .....##. ##...... ######.. ...###.. .######. ..###...
........ ##...... .....##. ........ ........ ........ ........ ........

: w x y z { | } ~
........ ........ ........ ........ ....###. ...##... .###.... .###.##.
........ ........ ........ ........ ...##... ...##... ...##... ##.###..
##...##. ##...##. ##...##. #######. ...##... ...##... ...##... ........
##.#.##. .##.##.. ##...##. ....##.. .###.... ...##... ....###. ........
##.#.##. ..###... ##...##. ..###... ...##... ...##... ...##... ........
#######. .##.##.. .######. .##..... ...##... ...##... ...##... ........
.##.##.. ##...##. .....##. #######. ....###. ...##... .###.... ........
........ ........ .#####.. ........ ........ ........ ........ ........

: \u263a \u263b \u2665 \u2666 \u2663 \u2660 \u2022 \u25cb
.######. .######. .##.##.. ...#.... ..###... ...#.... ........ ........
#......# ######## #######. ..###... .#####.. ..###... ........ ..####..
#.#..#.# ##.##.## #######. .#####.. ..###... .#####.. ...##... .##..##.
#......# ######## #######. #######. #######. #######. ..####.. .#....#.
#.#..#.# ##.##.## .#####.. .#####.. #######. #######. ..####.. .#....#.
#..##..# ###..### ..###... ..###... ##.#.##. .#.#.#.. ...##... .##..##.
#......# ######## ...#.... ...#.... ...#.... ...#.... ........ ..####..
.######. .######. ........ ........ ..###... ..###... ........ ........

: \u2642 \u2640 \u266a \u266b \u263c \u25ba \u25c4 \u2195
....#### ..####.. ...####. ..#####. #..#..#. #....... ......#. ...##...
......## .##..##. ...##.## ..#####. .#.#.#.. ###..... ....###. ..####..
.....#.# .##..##. ...##... ..#...#. ..###... #####... ..#####. .######.
.####... ..####.. ...##... ..#...#. ###.###. #######. #######. ...##...
##..##.. ...##... .####... ..#...#. ..###... #####... ..#####. .######.
##..##.. .######. #####... ###.###. .#.#.#.. ###..... ....###. ..####..
.####... ...##... .###.... ###.###. #..#..#. #....... ......#. ...##...
........ ........ ........ ........ ........ ........ ........ ........

: \u203c \u00b6 \u00a7 \u25ac \u21a8 \u2191 \u2193 \u2192
.##..##. .######. ..####.. ........ ...##... ...##... ...##... ........
.##..##. ####.##. .##..... ........ ..####.. ..####.. ...##... ...##...
.##..##. ####.##. ..####.. ........ .######. .######. ...##... ....##..
.##..##. .###.##. .##..##. ........ ...##... ...##... ...##... #######.
.##..##. ...#.##. ..####.. #######. .######. ...##... .######. ....##..
........ ...#.##. .....##. #######. ..####.. ...##... ..####.. ...##...
.##..##. ...#.##. ..####.. #######. ...##... ...##... ...##... ........
........ ........ ........ ........ ######## ........ ........ ........

: \u2190 \u221f \u2194 \u25b2 \u25bc \u2302 \u00e7 \u00c7
........ ........ ........ ........ ........ ........ ........ .#####..
..##.... ........ ..#..#.. ........ ........ ...#.... ........ ##...##.
.##..... ##...... .##..##. ...##... ######## ..###... .#####.. ##......
#######. ##...... ######## ..####.. .######. .##.##.. ##...##. ##......
.##..... ##...... .##..##. .######. ..####.. ##...##. ##...... ##...##.
..##.... #######. ..#..#.. ######## ...##... ##...##. ##...##. .#####..
........ ........ ........ ........ ........ #######. .#####.. ...##...
........ ........ ........ ........ ........ ........ ...##... ..##....

: \u00c4 \u00c5 \u00c9 \u00d6 \u00dc \u00d1 \u00e6 \u00c6
.##.##.. ..###... ....##.. ##...##. ..#.#... .##..#.. ........ .######.
........ ..#.#... ........ ..###... ##...##. #..##... ........ ##.##...
..###... ..###... #######. .##.##.. ##...##. ........ .##.##.. ##.##...
.##.##.. .##.##.. ##...... ##...##. ##...##. ###..##. ...#..#. #######.
##...##. ##...##. ######.. ##...##. ##...##. ##.#.##. .######. ##.##...
#######. #######. ##...... .##.##.. ##...##. ##..###. ##.#.... ##.##...
##...##. ##...##. #######. ..###... .#####.. ##...##. .##.###. ##.####.
........ ........ ........ ........ ........ ........ ........ ........

: \u00e5 \u00a2 \u00a3 \u00a5 \u20a7 \u0192 \u00aa \u00ba
..###... ........ ..####.. ##...##. ####.... ....###. .####... .####...
..#.#... ...##... .##..##. .##.##.. ##.##... ...##... ....##.. ##..##..
.####... .######. .##..... #######. ##.##... .######. .#####.. ##..##..
....##.. ##...... ####.... ..###... ####.#.. ...##... ##..##.. ##..##..
.#####.. ##...... .##..... #######. ##..###. ...##... .###.##. .####...
##..##.. .######. .##..... ..###... ##...#.. ...##... ........ ........
.###.##. ...##... #######. ..###... ##...##. ...##... #######. ######..
........ ........ ........ ........ ........ .###.... ........ ........

: \u2310 \u00ac \u00bd \u00bc \u00ab \u00bb \u0131 \u00df
........ ........ #....#.. #....#.. ........ ........ ........ .####...
........ ........ #...#... #...#... ..##.##. ##.##... ........ ##..##..
........ ........ #..#.... #..#.... .##.##.. .##.##.. ..###... ##..##..
#######. #######. ..#.###. ..#.#.#. ##.##... ..##.##. ...##... ##.##...
##...... .....##. .#....#. .#..#.#. .##.##.. .##.##.. ...##... ##..##..
##...... .....##. #...###. #...###. ..##.##. ##.##... ...##... ##..##..
........ ........ ....#... ......#. ........ ........ ..####.. ##.##...
........ ........ ....###. ......#. ........ ........ ........ ........

: \u03b1 \u0393 \u03c0 \u03a3 \u03c3 \u00b5 \u03c4 \u03a6
........ #######. ........ #######. ........ ........ ........ ...#....
........ ##...##. ........ ##...##. ........ ........ ........ .#####..
.###.##. ##...... #######. .##..... .######. .##..##. #######. ##.#.##.
##.###.. ##...... .##.##.. ..##.... ##.##... .##..##. ...##... ##.#.##.
##..##.. ##...... .##.##.. .##..... ##..##.. .##..##. ...##... ##.#.##.
##.###.. ##...... .##.##.. ##...##. ##..##.. .######. ...##... .#####..
.###.##. ##...... .##.##.. #######. .####... .##..... ....###. ...#....
........ ........ ........ ........ ........ ##...... ........ ........

: \u0398 \u03a9 \u03b4 \u221e \u03c6 \u03b5 \u2229 \u2261
.#####.. .#####.. ..####.. ........ ........ ........ ........ ........
##...##. ##...##. .##..... ........ ......#. ........ .#####.. #######.
##...##. ##...##. ..##.... ........ .#####.. .#####.. ##...##. ........
#######. ##...##. .#####.. .##.##.. ##..###. ##...... ##...##. #######.
##...##. .##.##.. ##...##. #..#..#. ##.#.##. #####... ##...##. ........
##...##. .##.##.. ##...##. .##.##.. ###..##. ##...... ##...##. #######.
.#####.. ###.###. .#####.. ........ .#####.. .#####.. ##...##. ........
........ ........ ........ ........ #....... ........ ........ ........

: \u00b1 \u2265 \u2264 \u2320 \u2321 \u00f7 \u2248 \u00b0
...##... .##..... .....##. ....###. ...##... ........ ........ ..###...
...##... ...##... ...##... ...##.## ...##... ...##... .###.##. .##.##..
.######. .....##. .##..... ...##... ...##... ........ ##.###.. ..###...
...##... ...##... ...##... ...##... ...##... .######. ........ ........
...##... .##..... .....##. ...##... ...##... ........ .###.##. ........
........ ........ ........ ...##... ...##... ...##... ##.###.. ........
.#####.. .######. .######. ...##... ##.##... ........ ........ ........
........ ........ ........ ...##... .###.... ........ ........ ........

: \u2219 \u00b7 \u221a \u207f \u00b2 \u25a0 \u00a0
........ ........ ....###. ####.... ####.... ........ ........
........ ........ ....##.. ##.##... ...##... ........ ........
........ ........ ....##.. ##.##... .###.... ..####.. ........
...##... ........ ....##.. ##.##... ##...... ..####.. ........
...##... ...##... ##..##.. ........ #####... ..####.. ........
........ ........ .##.##.. ........ ........ ..####.. ........
........ ........ ..####.. ........ ........ ........ ........
........ ........ ...###.. ........ ........ ........ ........

: \u00f1
.##..#..
#..##...
........
######..
##...##.
##...##.
##...##.
........
"""


def parse_art(art):
    """Blocks of a header line ': c c c' naming up to eight characters (\\uXXXX escapes allowed)
    and the glyphs' rows side by side."""
    glyphs = {}
    lines = art.strip('\n').split('\n')
    i = 0
    while i < len(lines):
        line = lines[i]
        if not line.strip():
            i += 1
            continue
        if not line.startswith(': '):
            raise ValueError(f'art line {i + 1}: expected a header, got {line!r}')
        names = [n.encode().decode('unicode_escape') for n in line[2:].split()]
        rows = lines[i + 1:i + 9]
        if len(rows) != 8:
            raise ValueError(f'art line {i + 1}: fewer than 8 rows')
        cells = [r.split() for r in rows]
        for n, name in enumerate(names):
            bits = []
            for r, cols in enumerate(cells):
                if len(cols) != len(names):
                    raise ValueError(f'art line {i + 2 + r}: {len(cols)} cells for {len(names)} names')
                cell = cols[n]
                if len(cell) != 8 or set(cell) - {'.', '#'}:
                    raise ValueError(f'art line {i + 2 + r}: bad cell {cell!r}')
                bits.append(int(cell.replace('.', '0').replace('#', '1'), 2))
            if name in glyphs:
                raise ValueError(f'art: {name!r} drawn twice')
            glyphs[name] = bits
        i += 9
    return glyphs


# Marks over the small letters in the 8x8 cells, on rows 0-1 above an x-height glyph.
MARKS_8X8 = {
    'acute': [0x0C, 0x18],
    'grave': [0x30, 0x18],
    'circumflex': [0x38, 0x6C],
    'diaeresis': [0x6C, 0x00],
}

COMPOSED_8X8 = {
    '\u00fc': ('u', 'diaeresis'), '\u00e9': ('e', 'acute'), '\u00e2': ('a', 'circumflex'),
    '\u00e4': ('a', 'diaeresis'), '\u00e0': ('a', 'grave'), '\u00ea': ('e', 'circumflex'),
    '\u00eb': ('e', 'diaeresis'), '\u00e8': ('e', 'grave'), '\u00ef': ('\u0131', 'diaeresis'),
    '\u00ee': ('\u0131', 'circumflex'), '\u00ec': ('\u0131', 'grave'),
    '\u00f4': ('o', 'circumflex'), '\u00f6': ('o', 'diaeresis'), '\u00f2': ('o', 'grave'),
    '\u00fb': ('u', 'circumflex'), '\u00f9': ('u', 'grave'), '\u00ff': ('y', 'diaeresis'),
    '\u00e1': ('a', 'acute'), '\u00ed': ('\u0131', 'acute'), '\u00f3': ('o', 'acute'),
    '\u00fa': ('u', 'acute'),
}


def rotate_half_turn(rows, width=7):
    """Turns a glyph drawn in columns 0..width-1 upside down, for the inverted marks."""
    out = []
    for r in reversed(rows):
        v = 0
        for x in range(width):
            if r & (0x80 >> x):
                v |= 0x80 >> (width - 1 - x)
        out.append(v)
    return out


def inverse(rows):
    return [0xFF ^ r for r in rows]


def glyphs_8x8(table):
    art = parse_art(ART_8X8)
    out = dict(art)
    for ch, (base, mark) in COMPOSED_8X8.items():
        rows = list(art[base])
        if rows[0] or rows[1]:
            raise ValueError(f'{base!r} has ink where the mark of {ch!r} goes')
        rows[0], rows[1] = MARKS_8X8[mark]
        out[ch] = rows
    # The inverted punctuation is its upright form turned over; the inverse pictures are the
    # bullet and the ring cut out of a full cell.
    out['\u00bf'] = rotate_half_turn(art['?'][:7]) + [0]
    out['\u00a1'] = rotate_half_turn(art['!'][:7], 8) + [0]
    out['\u25d8'] = inverse(art['\u2022'])
    out['\u25d9'] = inverse(art['\u25cb'])
    out.update(blocks(8))
    for ch, arms in BOX_ARMS.items():
        out[ch] = box_glyph(arms, 8, 8, 3, 3)
    return [out.get(ch) for ch in table]


# ---------------------------------------------------------------------------------------------
# The 8x16 cells: Terminus, with the gaps filled here.

def turn_right(rows):
    """The glyph turned a quarter turn clockwise, about the 8x8 square it is drawn in."""
    return [sum(0x80 >> x for x in range(8) if rows[7 - x] & (0x80 >> y)) for y in range(8)]


def glyphs_8x16(table, primary, other):
    made = blocks(16)
    # The font has the pointers up and down but not sideways: turn its own triangles.
    up = primary[0x25B2]
    top = next(y for y in range(16) if up[y])
    square = (up[top:top + 8] + [0] * 8)[:8]
    right = turn_right(square)
    left = [int(format(r, '08b')[::-1], 2) for r in right]
    made['\u25ba'] = [0] * top + right + [0] * (8 - top)
    made['\u25c4'] = [0] * top + left + [0] * (8 - top)
    made['\u00a0'] = [0] * 16
    made['\u0000'] = [0] * 16
    glyphs, origin = [], []
    for ch in table:
        if ch in made:
            glyphs.append(made[ch]); origin.append('drawn')
        elif ord(ch) in primary:
            glyphs.append(list(primary[ord(ch)])); origin.append('font')
        elif ord(ch) in other:
            glyphs.append(list(other[ord(ch)])); origin.append('font, stand-in')
        else:
            glyphs.append(None); origin.append('missing')
    return glyphs, origin


# ---------------------------------------------------------------------------------------------
# Checks that hold whatever the source, and the C++ output.

def check(glyphs, height, table):
    missing = [f'{i:02X}' for i, g in enumerate(glyphs) if g is None]
    if missing:
        raise SystemExit(f'{height}-row cells: no glyph for codes {" ".join(missing)}')
    for i, g in enumerate(glyphs):
        if len(g) != height or any(not 0 <= r <= 0xFF for r in g):
            raise SystemExit(f'{height}-row cells: code {i:02X} is malformed')
        blank = not any(g)
        if (i in (0x00, 0x20, 0xFF)) != blank:
            raise SystemExit(f'{height}-row cells: code {i:02X} ({table[i]!r}) '
                             f'{"is blank" if blank else "should be blank"}')
    # Lines of the box-drawing characters must meet those of their neighbours.
    edges = {}
    for i in range(256):
        arms = BOX_ARMS.get(table[i])
        if not arms:
            continue
        g = glyphs[i]
        sides = {'up': g[0], 'down': g[-1],
                 'left': sum(1 << y for y in range(height) if g[y] & 0x80),
                 'right': sum(1 << y for y in range(height) if g[y] & 0x01)}
        for side, weight in zip(('up', 'down', 'left', 'right'), arms):
            edges.setdefault((side, weight), set()).add(sides[side])
    for (side, weight), seen in edges.items():
        if len(seen) != 1:
            raise SystemExit(f'{height}-row cells: {side} arms of weight {weight} differ')
    if edges[('up', 1)] != edges[('down', 1)] or edges[('left', 1)] != edges[('right', 1)]:
        raise SystemExit(f'{height}-row cells: single lines do not run straight through')
    if edges[('up', 2)] != edges[('down', 2)] or edges[('left', 2)] != edges[('right', 2)]:
        raise SystemExit(f'{height}-row cells: double lines do not run straight through')
    for side in ('up', 'down', 'left', 'right'):
        if edges.get((side, 0), {0}) != {0}:
            raise SystemExit(f'{height}-row cells: ink at the {side} edge where no line goes')


def describe(ch):
    cp = ord(ch)
    if 0x20 < cp < 0x7F:
        return f"'{ch}'"
    return f'U+{cp:04X}'


def describe_long(ch):
    # The character itself beside its number, where it is a visible one.
    text = describe(ch)
    return text + ' ' + ch if ord(ch) > 0xA0 else text


def emit(path, name, height, glyphs, table, header):
    lines = ['// Generated by tools/charset/make_charset.py; edit that script, not this file.']
    lines += [('// ' + l).rstrip() for l in header.split('\n')]
    lines += ['#include "machine/charset.h"', '', 'namespace vesk {',
              f'const uint8_t {name}[256 * {height}] = {{']
    for i, g in enumerate(glyphs):
        body = ', '.join(f'0x{r:02X}' for r in g)
        lines.append(f'    {body},  // {i:02X} {describe_long(table[i])}')
    lines += ['};', '}  // namespace vesk', '']
    with open(path, 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--fonts', default=FONT_DIR, help='folder with the Terminus console fonts')
    parser.add_argument('--out', default=os.path.join(REPO, 'src', 'machine'))
    parser.add_argument('--list', action='store_true', help='tell where each 8x16 glyph came from')
    args = parser.parse_args()

    table = cp437_unicode()
    primary, other = load_terminus(args.fonts)
    big, origin = glyphs_8x16(table, primary, other)
    small = glyphs_8x8(table)
    check(big, 16, table)
    check(small, 8, table)
    if args.list:
        for i, (ch, o) in enumerate(zip(table, origin)):
            print(f'{i:02X} {describe(ch):8} {o}')

    drawn = [describe(table[i]) for i, o in enumerate(origin) if o == 'drawn' and any(big[i])]
    stand_ins = [describe(table[i]) for i, o in enumerate(origin) if o == 'font, stand-in']
    big_header = (
        'The built-in character set in 8x16 cells, code page 437 order.\n'
        '\n'
        'Source: Terminus Font, bold, 16 rows (the *-TerminusBold16 console fonts of Debian\'s\n'
        'console-setup-linux package), picked by Unicode.\n'
        + textwrap.fill('Drawn by the script: ' + ', '.join(drawn) + '.', 96) + '\n'
        + (textwrap.fill('Shown by the font\'s nearest glyph: ' + ', '.join(stand_ins) + '.', 96)
           + '\n' if stand_ins else '')
        + '\n'
        'These glyphs are a modified version of Terminus Font and stay under its licence:\n'
        '\n' + terminus_licence())
    small_header = (
        'The built-in character set in 8x8 cells (mode 13), code page 437 order.\n'
        '\n'
        'Drawn for this project in tools/charset/make_charset.py: the letters and signs as text\n'
        'art, the accented small letters composed from their letters and marks, the shades,\n'
        'blocks and box-drawing characters computed.')
    emit(os.path.join(args.out, 'charset_8x16.cpp'), 'kCharset8x16', 16, big, table, big_header)
    emit(os.path.join(args.out, 'charset_8x8.cpp'), 'kCharset8x8', 8, small, table, small_header)


if __name__ == '__main__':
    main()
