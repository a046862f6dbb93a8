#!/usr/bin/env python3
"""Writes assets/library/story.json: the opening and ending timelines.

The two stories are written here as pages (one speaker, a few lines each)
placed on the frames where the timeline waits for a tap, and as pictures
with their fades and moves for the stretches that play by themselves.

    python3 tools/storygen/storygen.py [output]

Layout, in the holders' coordinates (origin at the stage centre):
    y -472..-408  caption (left), skip button (right, replays only)
    y -400..0     the story picture, 560 x 400, in a gold frame
    y    8..200   the speaker's portrait (left) and name plate
    y  200..400   the message box with the page's words
"""

import json
import os
import sys

OP_FRAMES = 747
ED_FRAMES = 838
OP_STOPS = [56] + list(range(120, 137)) + list(range(173, 177)) + \
    list(range(421, 424)) + list(range(474, 477))
ED_STOPS = [83, 118, 133, 253, 254] + list(range(287, 292)) + list(range(332, 337))

PIC_X, PIC_Y = -280, -400          # story picture, 560 x 400
BOX_X, BOX_Y = -300, 200           # MsgBox, 600 x 200
TEXT_X, TEXT_Y, TEXT_W = -270, 226, 540
TEXT_SIZE = 30
MAX_LINE_CHARS = 17                # full-width characters that fit TEXT_W
NAME_X, NAME_Y, NAME_W, NAME_H = -132, 146, 168, 50

# The castle's name at each rank, one line per rank, as the castle screen's
# layouts show them (tools/layoutgen reads the same file).
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "library",
                       "castle_names.txt"), encoding="utf-8") as names_file:
    CASTLE_NAMES = names_file.read().split()
assert len(CASTLE_NAMES) == 10, CASTLE_NAMES

WHITE = "#ffffff"
GOLD = "#f0d890"
INK = "#2a1a10"


class Speaker:
    def __init__(self, key, name, layers, x, y, scale=1.0):
        self.key, self.name, self.layers = key, name, layers
        self.x, self.y, self.scale = x, y, scale


def villager(key, look):
    # 96 x 112 at 1.5: six units a pixel, standing on the message box.
    return Speaker(key, "村人", [f"F-{look}-1"], -292, 200 - 168, 1.5)


SPEAKERS = {s.key: s for s in [
    Speaker("king", "王様", ["King-2"], -300, 8),
    Speaker("minister", "大臣", ["Minister-2"], -300, 8),
    villager("vill1", 1),
    villager("vill3", 3),
    villager("vill4", 4),
    villager("vill6", 6),
    villager("vill9", 9),
    Speaker("hero", "勇者", ["F-10-5", "Y-28-1"], -292, 200 - 168, 1.5),
]}


def presence_keys(segs):
    """Presence ranges and alpha keys for segments (a, b, fade_in, fade_out)."""
    frames, keys = [], []
    for seg in segs:
        a, b = seg[0], seg[1]
        fin = seg[2] if len(seg) > 2 else 0
        fout = seg[3] if len(seg) > 3 else 0
        frames.append([a, b])
        keys.append({"frame": a, "alpha": 0 if fin else 1})
        if fin:
            keys.append({"frame": a + fin, "alpha": 1})
        if fout:
            keys.append({"frame": b - fout, "alpha": 1})
        keys.append({"frame": b, "alpha": 0 if fout else 1})
    return frames, keys


def merge_keys(*lists):
    by_frame = {}
    for lst in lists:
        for k in lst:
            by_frame.setdefault(k["frame"], {"frame": k["frame"]}).update(k)
    return [by_frame[f] for f in sorted(by_frame)]


class Timeline:
    def __init__(self, frames):
        self.frames = frames
        self.children = []
        self.actions = {}
        self.names = set()

    def add(self, name, kind, value, x=0, y=0, segs=None, keys=None, **extra):
        assert name not in self.names, name
        self.names.add(name)
        c = {"name": name, kind: value, "x": x, "y": y}
        all_keys = []
        if segs:
            frames, alpha_keys = presence_keys(segs)
            c["frames"] = frames
            all_keys.append(alpha_keys)
        if keys:
            all_keys.append(keys)
        if all_keys:
            c["keys"] = merge_keys(*all_keys)
        c.update(extra)
        self.children.append(c)
        return c

    def pic(self, name, picture, x, y, segs=None, keys=None, scale=None, **extra):
        if scale is not None:
            extra["scaleX"] = extra["scaleY"] = scale
        return self.add(name, "picture", picture, x, y, segs, keys, **extra)

    def text(self, name, text, x, y, width, size, color=WHITE, segs=None, keys=None,
             align="left", bold=True, leading=None):
        style = {"text": text, "size": size, "color": color, "align": align,
                 "width": width, "bold": bold}
        if leading is not None:
            style["leading"] = leading
        return self.add(name, "text", style, x, y, segs, keys)

    def shape(self, name, rect, color, x=0, y=0, segs=None, keys=None, radius=0, alpha=1.0):
        sh = {"rect": rect, "color": color}
        if radius:
            sh["radius"] = radius
        if alpha != 1.0:
            sh["alpha"] = alpha
        return self.add(name, "shape", sh, x, y, segs, keys)

    def looks(self, name, pictures, x, y, start, hold, scale=None, repeat=1):
        """A picture sequence: each look on `hold` frames, one after another."""
        f = start
        for r in range(repeat):
            for i, p in enumerate(pictures):
                self.pic(f"{name}_{r}_{i}", p, x, y, segs=[(f, f + hold - 1)], scale=scale)
                f += hold
        return f

    def walker(self, name, look, a, b, start_xy, end_xy, s0, s1, step=6):
        """A villager walking away up a road: back-view steps, shrinking."""
        keys = [
            {"frame": a, "x": start_xy[0], "y": start_xy[1], "scaleX": s0, "scaleY": s0},
            {"frame": b, "x": end_xy[0], "y": end_xy[1], "scaleX": s1, "scaleY": s1},
        ]
        for foot in (3, 4):
            segs = []
            f = a + (0 if foot == 3 else step)
            while f <= b:
                segs.append((f, min(f + step - 1, b)))
                f += 2 * step
            frames, _ = presence_keys(segs)
            self.add(f"{name}_{foot}", "picture", f"F-{look}-{foot}", start_xy[0], start_xy[1],
                     keys=keys, frames=frames)

    def json(self):
        out = {"frames": self.frames, "children": self.children}
        if self.actions:
            out["actions"] = self.actions
        return out


def check_page(text):
    lines = text.split("\n")
    assert 1 <= len(lines) <= 3, text
    for line in lines:
        assert len(line) <= MAX_LINE_CHARS, f"line too long: {line}"


def add_pages(tl, pages, prefix="page"):
    """Pages: (stop, start, end, speaker, text, fade_out). Each page is fully
    shown on its stop frame; before it, it fades in when it starts early."""
    spans = {}
    for i, (stop, start, end, who, text, fout) in enumerate(pages, 1):
        check_page(text)
        assert start <= stop <= end, (i, start, stop, end)
        fin = min(8, stop - start)
        seg = (start, end, fin, fout)
        name = f"{prefix}{i}"
        tl.text(name, text, TEXT_X, TEXT_Y, TEXT_W, TEXT_SIZE, segs=[seg], leading=12)
        spans.setdefault(who, []).append(seg)
    # Portraits and name plates follow their speaker's pages; consecutive
    # pages of one speaker share them.
    for who, segs in spans.items():
        merged = []
        for seg in sorted(segs):
            if merged and merged[-1][1] + 1 == seg[0]:
                a, _, fin, _ = merged[-1]
                merged[-1] = (a, seg[1], fin, seg[3])
            else:
                merged.append(seg)
        sp = SPEAKERS[who]
        for j, layer in enumerate(sp.layers):
            tl.pic(f"face_{who}_{j}", layer, sp.x, sp.y, segs=merged,
                   scale=sp.scale if sp.scale != 1.0 else None)
        tl.shape(f"plate_{who}", [0, 0, NAME_W, NAME_H], "#f4e4c1", NAME_X, NAME_Y,
                 segs=merged, radius=10)
        tl.text(f"who_{who}", sp.name, NAME_X, NAME_Y + 7, NAME_W, 30, color=INK,
                segs=merged, align="center")


def frame_symbol():
    return {"children": [
        {"name": "gold", "shape": {"rect": [-292, -412, 584, 424], "color": "#c9a24a",
                                   "radius": 10}},
        {"name": "inner", "shape": {"rect": [-284, -404, 568, 408], "color": "#1a1208"}},
    ]}


def castle_at(scale, base_y=-96):
    """Top-left of a 240 x 200 castle standing centred on `base_y`."""
    return -120 * scale, base_y - 200 * scale


def sky(tl, name, segs, night=False):
    tl.shape(f"{name}_sky", [PIC_X, PIC_Y, 560, 400], "#1a1020" if night else "#8fc8f0",
             segs=segs)
    tl.shape(f"{name}_ground", [PIC_X, -110, 560, 110], "#3d6a34" if night else "#6aa84f",
             segs=segs)


def sparkle(tl, name, start, cx, cy, scale=1.5):
    size = 96 * scale
    return tl.looks(name, [f"FxLevelUp-{i}" for i in range(1, 9)], cx - size / 2, cy - size / 2,
                    start, 2, scale=scale)


# ---------------------------------------------------------------- opening

def opening():
    tl = Timeline(OP_FRAMES)
    tl.text("intro", "むかしむかし、\nあるところに……", -320, -80, 640, 40, color=GOLD,
            segs=[(1, 19, 10, 0)], align="center", leading=16)
    tl.text("caption", "ゼモ王国のものがたり", -300, -462, 600, 28, color=GOLD, segs=[(20, 747)])
    # mc1: the picture's frame; mc2: the message window. Frame 1 hides both,
    # frame 20 brings them in.
    tl.add("mc1", "symbol", "StoryFrame")
    tl.add("mc2", "symbol", "StoryMsgWindow", keys=[{"frame": 560, "alpha": 1},
                                                   {"frame": 585, "alpha": 0}])
    tl.actions = {"1": [{"hideChild": "mc1"}, {"hideChild": "mc2"}],
                  "20": [{"showChild": "mc1"}, {"showChild": "mc2"}]}

    # The throne room: the minister runs in; the king is startled.
    shake = [{"frame": f, "x": PIC_X + dx} for f, dx in
             [(66, 0), (68, 8), (70, -8), (72, 6), (74, -6), (76, 3), (78, 0)]]
    tl.pic("king_room", "StoryKing", PIC_X, PIC_Y, segs=[(20, 122, 16, 0), (125, 129)], keys=shake)
    tl.pic("minister_run", "Minister-1", 200, -112, scale=0.5,
           segs=[(24, 122), (125, 129)], keys=[{"frame": 24, "x": 200}, {"frame": 55, "x": 70}])
    tl.text("surprise", "！！", -40, -300, 80, 60, color="#e03030", align="center",
            segs=[(60, 100, 4, 6)], keys=[{"frame": 60, "y": -280}, {"frame": 66, "y": -310}])
    # The treasure the minister tells of.
    tl.pic("treasure", "StoryTreasure", PIC_X, PIC_Y, segs=[(123, 124)])
    # The village and its people, then the dungeon's mouth at night.
    tl.pic("village", "StoryVillage", PIC_X, PIC_Y, segs=[(130, 158)])
    tl.pic("dungeon", "StoryDungeon", PIC_X, PIC_Y, segs=[(137, 262, 20, 0)])
    # Monsters crawl out of the dungeon.
    for i, (pic, start, x0, x1, y1) in enumerate([
            ("M-1-1-1", 180, -36, -200, -96), ("M-1-2-1", 196, -36, 150, -230),
            ("M-1-5-1", 212, -36, 90, -92), ("M-1-8-1", 226, -36, -110, -180)]):
        tl.pic(f"mons{i + 1}", pic, x0, -190, scale=1.5, segs=[(start, 262, 8, 0)],
               keys=[{"frame": start, "x": x0, "y": -190, "scaleX": 0.6, "scaleY": 0.6},
                     {"frame": start + 24, "x": x1, "y": y1, "scaleX": 1.5, "scaleY": 1.5}])

    # The king's dream: the castle growing from a straw hut to a golden palace.
    sky(tl, "dream", [(262, 455, 0, 0)])
    grow = [(1, 262, 300), (3, 296, 330), (6, 326, 362)]
    for rank, a, b in grow:
        x, y = castle_at(1.0)
        tl.pic(f"castle{rank}", f"Castle{rank}", x, y, segs=[(a, b, 6, 0)])
    x0, y0 = castle_at(1.0)
    x1, y1 = castle_at(1.4)
    tl.pic("castle10", "Castle10", x0, y0, segs=[(358, 455, 6, 0)],
           keys=[{"frame": 358, "x": x0, "y": y0, "scaleX": 1.0, "scaleY": 1.0},
                 {"frame": 400, "x": x1, "y": y1, "scaleX": 1.4, "scaleY": 1.4}])
    for i, f in enumerate([296, 326, 358, 400]):
        sparkle(tl, f"grow_fx{i}", f, 0, -200)
    # A flash carries the dungeon over into the dream.
    tl.shape("flash", [PIC_X, PIC_Y, 560, 400], "#ffffff", segs=[(246, 274, 14, 12)])
    tl.text("dream_mark", "ほわわ～ん", -270, -392, 300, 30, color="#ffffff",
            segs=[(270, 420, 8, 0)])

    # Back to the throne room, and out to the village road.
    tl.pic("king_room2", "StoryKing", PIC_X, PIC_Y, segs=[(440, 500, 14, 0)])
    tl.pic("village2", "StoryVillage", PIC_X, PIC_Y, segs=[(484, 747, 16, 0)])
    tl.walker("walker1", 2, 496, 640, (-30, -100), (-10, -236), 0.6, 0.3)
    tl.walker("walker2", 5, 520, 670, (10, -100), (4, -236), 0.6, 0.3)
    tl.walker("walker3", 9, 548, 700, (-50, -100), (-16, -236), 0.6, 0.3)

    tl.pic("logo", "TitleLogo", -240, 110, segs=[(600, 747, 30, 0)])
    tl.text("begin", "ゼモ王国のぼうけんが、\nいま はじまる！", -320, 366, 640, 34, color=GOLD,
            segs=[(630, 747, 20, 0)], align="center", leading=10)

    pages = [
        (56, 40, 110, "minister",
         "王様、たいへんでございます！\n地下から魔物があふれ出し、\n村人たちがこまっております！"),
        (120, 111, 120, "king", "なんじゃと！？\nわしのかわいい村人たちが\nこまっておるのか！"),
        (121, 121, 121, "minister", "はい。村はずれの洞窟が、\n地下深くまでつづく\n迷宮になっていたのです。"),
        (122, 122, 122, "king", "迷宮じゃと……。\nして、その奥には\nなにがあるのじゃ？"),
        (123, 123, 123, "minister", "言い伝えによれば、\n地下１０階のいちばん奥に\n伝説のお宝がねむるとか。"),
        (124, 124, 124, "king", "お宝！ それがあれば、\nこのボロボロのお城も\n建てなおせるのう！"),
        (125, 125, 125, "minister", "……王様。\nまずは村人たちの心配を\nなさってくださいませ。"),
        (126, 126, 126, "king", "わ、わかっておる！\nよし、兵たちを集めて\n魔物を退治するのじゃ！"),
        (127, 127, 127, "minister", "おそれながら王様、\nわが国に兵は\nひとりもおりませぬ。"),
        (128, 128, 128, "king", "な、なんと……。\nでは、どうすれば\nよいのじゃ？"),
        (129, 129, 129, "minister", "村人たちに装備をさずけ、\n勇者として迷宮へ\n送り出すのです。"),
        (130, 130, 130, "vill1", "王様！ おらたちも\n村を守りてえだ！\nなんでもするだよ！"),
        (131, 131, 131, "vill4", "わたしも行きます！\n武器さえあれば、\n魔物なんてこわくない！"),
        (132, 132, 132, "king", "おお、なんと頼もしい\n村人たちじゃ……！\nわしは感動したぞ。"),
        (133, 133, 133, "minister", "王様、お城の倉庫に\n木の棒がございます。\nまずはこれをさずけましょう。"),
        (134, 134, 134, "king", "うむ！ 勇者は４人まで\nいっしょに冒険に\n出られるのじゃな。"),
        (135, 135, 135, "minister", "さようでございます。\n魔物をたおせば\nゴールドが手に入ります。"),
        (136, 136, 159, "king", "ゴールドで装備を買い、\nお城も大きくするのじゃ！\nわくわくしてきたわい！"),
        (173, 160, 173, "vill3", "ここが迷宮の入り口……。\n中から、うなり声が\n聞こえるだ……。"),
        (174, 174, 174, "minister", "迷宮は全部で１０か所。\nどれも地下１０階まで\nつづいております。"),
        (175, 175, 175, "minister", "勇者たちは自分で歩き、\n魔物と戦い、石や道具を\n拾ってまいります。"),
        (176, 176, 269, "king", "わしらはお城で\n勇者たちの帰りを\n信じて待つのじゃ。"),
        (421, 270, 421, "king", "そしてお宝を手に入れたら、\nわしのお城を大きく、\nりっぱにするのじゃ！"),
        (422, 422, 422, "minister", "城ランクが上がれば、\nより強い村人たちが\n集まってまいります。"),
        (423, 423, 459, "king", "いつかは金色にかがやく\n大きなお城に……。\nむふふふ。"),
        (474, 460, 474, "minister", "……王様、\nよだれが出ておりますぞ。"),
        (475, 475, 475, "king", "お、おほん！\nさあ、さっそく村人が\nやってきたようじゃ。"),
        (476, 476, 585, "king", "村人に装備をさずけて、\n勇者にするのじゃ！\nたのんだぞ！"),
    ]
    pages = [p + (25 if p[0] == 476 else 0,) for p in pages]
    assert [p[0] for p in pages] == OP_STOPS
    add_pages(tl, pages)
    # Tap here: the arrow shows on the frames where the timeline waits.
    tl.pic("tap_mark", "Marker", 244, 350, segs=[(f, f) for f in OP_STOPS])
    return tl


# ---------------------------------------------------------------- ending

def ending():
    tl = Timeline(ED_FRAMES)
    tl.text("caption", "まおうの城　地下１０階", -300, -462, 600, 28, color=GOLD,
            segs=[(1, 92, 0, 8)])
    tl.text("caption2", "ゼモ王国", -300, -462, 400, 28, color=GOLD, segs=[(93, 838, 8, 0)])
    tl.add("frame", "symbol", "StoryFrame")

    # The last boss falls at the bottom of the deepest dungeon; the treasure
    # lights up with the closing chord (frame 47).
    tl.pic("vault", "StoryTreasure", PIC_X, PIC_Y, segs=[(1, 94)],
           keys=[{"frame": 1, "alpha": 0.35}, {"frame": 46, "alpha": 0.35},
                 {"frame": 60, "alpha": 1}, {"frame": 86, "alpha": 1}, {"frame": 94, "alpha": 0}])
    shake = [{"frame": f, "x": 90 + dx} for f, dx in
             [(8, 0), (11, 8), (14, -8), (17, 8), (20, -8), (23, 6), (26, -6), (30, 0)]]
    tl.pic("boss", "M-10-11-1", 90, -290, scale=1.5, segs=[(1, 46, 0, 16)], keys=shake)
    for i, (look, design, x) in enumerate([(10, 28, -264), (2, 29, -196), (19, 30, -128)]):
        seg = [(1, 94, 0, 8)]
        tl.pic(f"party{i}", f"F-{look}-6", x, -150, scale=1.5, segs=seg)
        tl.pic(f"party{i}_arms", f"Y-{design}-3", x, -150, scale=1.5, segs=seg)
    sparkle(tl, "treasure_fx", 47, 0, -110, scale=2.0)

    # Home: the great castle, the people cheering (the crowd at 95, the bells
    # at 129 and 144).
    sky(tl, "home", [(86, 186, 8, 0)])
    cx, cy = castle_at(1.4)
    tl.pic("home_castle", "Castle10", cx, cy, scale=1.4, segs=[(86, 186, 8, 0)])
    crowd = [(1, -260), (4, -200), (6, 150), (9, 210), (12, -140), (17, 90)]
    for i, (look, x) in enumerate(crowd):
        hop = []
        for f in range(95, 186, 8):
            hop += [{"frame": f, "y": -86}, {"frame": f + 4, "y": -110 + (i % 2) * 8}]
        hop.append({"frame": 186, "y": -86})
        tl.pic(f"cheer{i}", f"F-{look}-1", x, -86, scale=0.5, segs=[(88, 186, 8, 0)], keys=hop)
    tl.pic("home_treasure", "Takara10", -24, -150, segs=[(100, 186, 6, 0)],
           keys=[{"frame": 100, "y": -120}, {"frame": 118, "y": -160}])
    sparkle(tl, "bell_fx1", 129, 0, -330)
    sparkle(tl, "bell_fx2", 144, 0, -330)

    # Peace in the kingdom; a look back at the straw hut it all began with.
    tl.pic("peace", "StoryPeace", PIC_X, PIC_Y, segs=[(160, 300, 25, 0)])
    sky(tl, "memory", [(289, 289)])
    hx, hy = castle_at(1.4)
    tl.pic("memory_hut", "Castle1", hx, hy, scale=1.4, segs=[(289, 289)])
    # The festival at night, fireworks over the castle.
    sky(tl, "night", [(300, 440, 20, 0)], night=True)
    tl.pic("festival", "Shiro10-2", PIC_X, -320, segs=[(300, 440, 20, 0)])
    for i, (f, fx, fy) in enumerate([(304, -160, -300), (318, 150, -320), (338, -60, -340),
                                     (356, 190, -290), (376, -200, -330), (396, 60, -310)]):
        sparkle(tl, f"firework{i}", f, fx, fy, scale=1.0)

    tl.add("box", "symbol", "StoryMsgWindow", segs=[(60, 470, 8, 24)])
    pages = [
        (83, 66, 103, "hero", "やった……！ まおうの城の\nいちばん奥で、伝説の\nお宝を見つけたぞ！"),
        (118, 104, 121, "minister", "王様！ 勇者たちが\nお宝を持ちかえりました！"),
        (133, 122, 235, "king", "おお……！ ついに\nすべての迷宮を\n制覇したのじゃな！"),
        (253, 236, 253, "vill1", "魔物がいなくなって、\n村に平和が\nもどっただよ！"),
        (254, 254, 274, "vill4", "畑もたがやせるし、\n子どもたちも外で\n遊べるようになったわ！"),
        (287, 275, 287, "king", "みなの者、よくやった。\nわしは王として\n鼻が高いぞ。"),
        (288, 288, 288, "minister", "王様のお城も、\nこれほどりっぱに\nなりましたな。"),
        (289, 289, 289, "king", "うむ。はじめは\n" + CASTLE_NAMES[0] + "\nじゃったのにのう。"),
        (290, 290, 290, "minister", "すべては勇者たちと\n村人たちのおかげで\nございます。"),
        (291, 291, 319, "king", "そうじゃな。\n今夜は国じゅうで\nお祝いじゃ！"),
        (332, 320, 332, "vill6", "王様ばんざい！\nゼモ王国ばんざい！"),
        (333, 333, 333, "hero", "王様、ぼくたちを\n勇者にしてくれて、\nありがとうございました！"),
        (334, 334, 334, "king", "礼を言うのは、\nわしの方じゃ。\nほんとうにありがとう。"),
        (335, 335, 335, "minister", "ゼモ王国が、これからも\nずっと平和で\nありますように。"),
        (336, 336, 348, "king", "さあ、みなの者！\nこれからも、わしの城に\n遊びに来るのじゃぞ！"),
    ]
    pages = [p + (0,) for p in pages]
    assert [p[0] for p in pages] == ED_STOPS
    add_pages(tl, pages)
    # The last words come with the speech sound at 349, without a stop.
    tl.text("finale", "めでたし、めでたし！\nゼモ王国は、いつまでも\n平和にさかえたのじゃ。", TEXT_X, TEXT_Y,
            TEXT_W, TEXT_SIZE, segs=[(349, 470, 0, 24)], leading=12)
    for j, layer in enumerate(SPEAKERS["king"].layers):
        tl.pic(f"finale_face{j}", layer, SPEAKERS["king"].x, SPEAKERS["king"].y,
               segs=[(349, 470, 0, 24)])
    tl.shape("finale_plate", [0, 0, NAME_W, NAME_H], "#f4e4c1", NAME_X, NAME_Y,
             segs=[(349, 470, 0, 24)], radius=10)
    tl.text("finale_who", "王様", NAME_X, NAME_Y + 7, NAME_W, 30, color=INK,
            segs=[(349, 470, 0, 24)], align="center")
    tl.pic("tap_mark", "Marker", 244, 350, segs=[(f, f) for f in ED_STOPS])

    # The castles of every rank, from the straw hut to the golden palace.
    sky(tl, "parade", [(440, 838, 20, 0)])
    names = CASTLE_NAMES
    digits = "１２３４５６７８９"
    for rank in range(1, 11):
        a = 470 + (rank - 1) * 30
        b = a + 29 if rank < 10 else 770
        px, py = castle_at(1.4)
        # Each castle stays under the next one while that one fades in.
        tl.pic(f"parade{rank}", f"Castle{rank}", px, py, scale=1.4,
               segs=[(a, b + 6 if rank < 10 else b, 6, 0)])
        label = "城ランク" + (digits[rank - 1] if rank < 10 else "１０") + "\n" + names[rank - 1]
        tl.text(f"parade_label{rank}", label, -320, 60, 640, 36, color=WHITE,
                segs=[(a, b, 6, 0)], align="center", leading=12)
    tl.pic("peace2", "StoryPeace", PIC_X, PIC_Y, segs=[(770, 838, 20, 0)])
    tl.text("fin_words", "ゼモ王国に\n平和がおとずれました", -320, 30, 640, 34, color=WHITE,
            segs=[(780, 838, 16, 0)], align="center", leading=12)
    tl.text("fin", "おしまい", -320, 150, 640, 52, color=GOLD, segs=[(800, 838, 16, 0)],
            align="center")
    # The code keeps the end button hidden until frame 838.
    tl.add("end_btn", "symbol", "EndButton", -120, 270)
    return tl


def button(picture, label, width, y):
    return {"mouseChildren": False, "children": [
        {"name": "bg", "picture": picture},
        {"name": "label", "text": {"text": label, "size": 30, "color": WHITE, "align": "center",
                                   "width": width, "bold": True}, "y": y},
    ]}


def holder(inner):
    return {"children": [
        # Takes every press on the story; dark behind the pictures, down to
        # the edges of tall screens.
        {"name": "hit", "shape": {"rect": [-320, -700, 640, 1400], "color": "#0d1020"}},
        {"name": "_in", "symbol": inner},
        {"name": "skip_btn", "symbol": "SkipButton", "x": 140, "y": -474},
    ]}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), "..", "..", "assets", "library", "story.json")
    symbols = {
        "OP": holder("OP_IN"),
        "OP_IN": opening().json(),
        "ED": holder("ED_IN"),
        "ED_IN": ending().json(),
        "StoryFrame": frame_symbol(),
        "StoryMsgWindow": {"children": [{"name": "bg", "picture": "MsgBox", "x": BOX_X,
                                         "y": BOX_Y}]},
        "SkipButton": button("BtnS-1", "スキップ", 160, 15),
        "EndButton": button("BtnM-1", "おわり", 240, 20),
    }
    with open(out, "w", encoding="utf-8") as f:
        json.dump({"symbols": symbols}, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
