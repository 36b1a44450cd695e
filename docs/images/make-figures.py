#!/usr/bin/env python3
"""Remakes the screenshots of docs/images and the annotated ribbon figure.

    python3 docs/images/make-figures.py [BUILD_DIR]      (default: build)

Takes the offscreen screenshots of the README and docs/ with the host shell on the shipped
profiles: the AI tab per application, the spreadsheet's settings dialog, the presentation's
generation box and its plug-in download held at 40 %. Then draws labels over the word
processor's ribbon (ribbon-anatomy.svg, which embeds the picture so that it shows wherever SVG
does). Then draws the word processor's shipped default as the online configuration in each
equity phase with `ktalvoentry-config preview` (preview-qor-PHASE.png, the tab bar and the
ribbon only). Standard library only. The label positions are the widgets' places in today's
pictures: after a change of the ribbon's look, look at the figure and move them.
"""

import base64
import json
import os
import struct
import subprocess
import sys
import tempfile
import zlib
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))

# App, extra options. The word processor's picture shows a drop-down open.
SHOTS = [
    ("qor", ["--open", "ai_rewrite"]),
    ("dek", []),
    ("numo", []),
    ("pdf", []),
]

# Picture, options: the other pictures of the README and docs/accessibility.md. "HOLD" is the
# script that holds the download; "FRESH" the shipped profile with a settings store of its own,
# so that the dialog shows the stored defaults whatever earlier runs wrote; "KEYTIPS" the keys
# that show the AI tab's key tips.
OTHER_SHOTS = [
    ("ai-settings-numo.png", ["--app", "numo", "--profile", "FRESH", "--settings"]),
    ("dek-aigc-box.png", ["--app", "dek", "--click", "dek_content_generate"]),
    ("dek-plugin-download.png", ["--app", "dek", "--profile", "PROFILES/dek-download.json",
                                 "--script", "HOLD"]),
    ("ai-tab-keytips.png", ["--app", "qor", "--tab", "ai", "--script", "KEYTIPS"]),
]
HOLD = [{"profile": {"remotePlugins": {"folder": "remote", "holdAt": 40}}},
        {"click": "dek_ai_reading"}]
# The word processor's AI tab with its key tips shown (docs/accessibility.md).
KEYTIPS = [{"keys": "Alt, A"}]

RIBBON_ROWS = 200  # tab bar, ribbon and the open drop-down
TAB_ROWS = 150  # tab bar and ribbon


def run_shell(build, arguments):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    env.pop("QT_SCALE_FACTOR", None)
    shell = os.path.join(build, "bin", "khostshell")
    subprocess.run([shell] + arguments, env=env, check=True, stderr=subprocess.DEVNULL)


def screenshot(build, app, extra):
    out = os.path.join(HERE, "ai-tab-%s.png" % app)
    run_shell(build, ["--app", app, "--tab", "ai"] + extra + ["--screenshot", out])
    return out


def other_screenshots(build):
    profiles = os.path.join(build, "bin", "profiles")
    with tempfile.TemporaryDirectory() as folder:
        hold = os.path.join(folder, "hold.json")
        with open(hold, "w", encoding="utf-8") as f:
            json.dump(HOLD, f)
        keytips = os.path.join(folder, "keytips.json")
        with open(keytips, "w", encoding="utf-8") as f:
            json.dump(KEYTIPS, f)
        fresh = os.path.join(folder, "fresh.json")
        with open(os.path.join(profiles, "default.json"), encoding="utf-8") as f:
            profile = json.load(f)
        for assistant in profile.get("assistant", {}).values():
            assistant["defaultConfig"] = os.path.join(profiles, assistant["defaultConfig"])
        profile["settingsDir"] = os.path.join(folder, "settings")
        with open(fresh, "w", encoding="utf-8") as f:
            json.dump(profile, f)
        names = {"HOLD": hold, "FRESH": fresh, "KEYTIPS": keytips}
        for name, options in OTHER_SHOTS:
            options = [names.get(o, o.replace("PROFILES", profiles)) for o in options]
            run_shell(build, options + ["--screenshot", os.path.join(HERE, name)])


def read_png(path):
    """Width, height, channels and the unfiltered rows of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6) or body[12] != 0:
                sys.exit("%s: only 8-bit RGB or RGBA PNGs without interlace" % path)
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, upleft = prev[i], prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - upleft
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - upleft)
                pred = left if pa <= pb and pa <= pc else up if pb <= pc else upleft
                line[i] = (line[i] + pred) & 0xFF
        rows.append(bytes(line))
        prev = line
    return width, height, channels, rows


def png_bytes(width, channels, rows):
    """The rows as a PNG, each row filtered with "up" (screenshots are mostly flat)."""
    raw, prev = bytearray(), bytes(width * channels)
    for line in rows:
        raw.append(2)
        raw.extend((a - b) & 0xFF for a, b in zip(line, prev))
        prev = line

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    colour = 2 if channels == 3 else 6
    header = struct.pack(">IIBBBBB", width, len(rows), 8, colour, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


# Numbered badges on the picture (their centre in picture pixels) and the legend under it: what
# the widget is and the configuration that makes it.
BADGES = [
    ((300, 15), "the AI tab's button: the entry command itself",
     ["hidden with the entry (docs/visibility.md)"]),
    ((437, 131), "a group and its caption: a top-level category",
     ['{"type": "category", "title": "@Document", ...}']),
    ((360, 52), "a large button: a function",
     ['"button_type": "largeIcon": 32-pixel icon above the text']),
    ((616, 47), "a small button: a function",
     ['"button_type": "smallIcon": 16-pixel icon beside the text,', "three to a column"]),
    ((222, 75), "a drop-down: a directory (AI Layout: a large one)",
     ['{"type": "directory", "title": "@Rewrite", "child_list": [...]}']),
    ((245, 140), "its menu items: the directory's functions",
     ['{"type": "function", "title": "@Polish", ...}']),
    ((937, 47), "a switch: a function with \"is_switch\": true",
     ["drawn on while the application's assistant manager", 'has the switch of its "ai_func_key" on']),
    ((283, 128), "a separator: between two shown groups",
     ['made by the tab; "have_separator" is not read for it']),
    ((722, 158), "the tooltip (drawn here: a screenshot misses it)",
     ['"tips" {"title", "content"} when both are given,', 'else "title" and "content"']),
]

PICTURE_X, PICTURE_Y = 10, 10
TOOLTIP = (300, 158, 430, 40)  # x, y, width, height in the picture
TOOLTIP_TITLE = "Chat with Document"
TOOLTIP_TEXT = "Ask questions about the document and get answers with sources"
ACCENT = "#e8590c"


def badge(x, y, number):
    return ('<circle cx="%d" cy="%d" r="10" fill="%s" stroke="#ffffff" stroke-width="2"/>\n'
            '<text x="%d" y="%d" font-family="sans-serif" font-size="12" font-weight="bold" '
            'fill="#ffffff" text-anchor="middle">%d</text>' % (x, y, ACCENT, x, y + 4, number))


def line(x, y, value, size, bold=False, mono=False):
    return ('<text x="%d" y="%d" font-family="%s" font-size="%d" fill="%s"%s>%s</text>'
            % (x, y, "monospace" if mono else "sans-serif", size,
               "#3d4353" if mono else "#1f2329", ' font-weight="bold"' if bold else "",
               escape(value)))


def anatomy(png, width):
    rows_per_column = (len(BADGES) + 1) // 2
    legend_y = PICTURE_Y + RIBBON_ROWS + 30
    height = legend_y + rows_per_column * 58
    total_width = width + 2 * PICTURE_X
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" '
             'xmlns:xlink="http://www.w3.org/1999/xlink" version="1.1" '
             'width="%d" height="%d" viewBox="0 0 %d %d">' % (total_width, height, total_width,
                                                               height),
             '<rect width="100%" height="100%" fill="#ffffff"/>',
             '<image x="%d" y="%d" width="%d" height="%d" xlink:href="data:image/png;base64,%s"/>'
             % (PICTURE_X, PICTURE_Y, width, RIBBON_ROWS, base64.b64encode(png).decode()),
             '<rect x="%d" y="%d" width="%d" height="%d" fill="none" stroke="#c9ced6"/>'
             % (PICTURE_X, PICTURE_Y, width, RIBBON_ROWS)]
    # The tooltip is drawn as the host shows it: a tooltip is a window of its own, which a
    # screenshot of the main window does not catch.
    x, y, w, h = TOOLTIP
    x, y = x + PICTURE_X, y + PICTURE_Y
    parts.append('<rect x="%d" y="%d" width="%d" height="%d" fill="#ffffff" stroke="#8a919c" '
                 'stroke-dasharray="4 3"/>' % (x, y, w, h))
    parts.append(line(x + 6, y + 16, TOOLTIP_TITLE, 12, bold=True))
    parts.append(line(x + 6, y + 32, TOOLTIP_TEXT, 12))
    for number, ((bx, by), _, _) in enumerate(BADGES, 1):
        parts.append(badge(bx + PICTURE_X, by + PICTURE_Y, number))
    column_width = total_width // 2
    for number, (_, caption, config) in enumerate(BADGES, 1):
        column, row = divmod(number - 1, rows_per_column)
        lx = PICTURE_X + 14 + column * column_width
        ly = legend_y + row * 58
        parts.append(badge(lx, ly - 4, number))
        parts.append(line(lx + 18, ly, caption, 13, bold=True))
        for i, value in enumerate(config):
            parts.append(line(lx + 18, ly + 17 + i * 15, value, 12, mono=True))
    parts.append('</svg>')
    return "\n".join(parts) + "\n"


def previews(build):
    config = os.path.join(HERE, "..", "..", "shell", "profiles", "defaults", "entry_qor.json")
    tool = os.path.join(build, "bin", "ktalvoentry-config")
    with tempfile.TemporaryDirectory() as out:
        subprocess.run([tool, "preview", config, "--out", out, "--phases"], check=True,
                       stdout=subprocess.DEVNULL)
        for phase in ("beta", "public", "commercial"):
            width, _, channels, rows = read_png(os.path.join(out, "qor-%s.png" % phase))
            with open(os.path.join(HERE, "preview-qor-%s.png" % phase), "wb") as f:
                f.write(png_bytes(width, channels, rows[:TAB_ROWS]))


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    shots = {app: screenshot(build, app, extra) for app, extra in SHOTS}
    other_screenshots(build)
    width, _, channels, rows = read_png(shots["qor"])
    png = png_bytes(width, channels, rows[:RIBBON_ROWS])
    with open(os.path.join(HERE, "ribbon-anatomy.svg"), "w", encoding="utf-8") as f:
        f.write(anatomy(png, width))
    previews(build)


if __name__ == "__main__":
    main()
