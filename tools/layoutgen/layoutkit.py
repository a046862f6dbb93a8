# The pieces every castle layout is written with: texts, pictures, symbol
# instances and shapes, and the colours of the castle's popups.

CREAM = '#f4e4c1'; GOLD = '#f8e878'; INK = '#1a1020'; WHITE = '#ffffff'; BROWN = '#4a2c2a'

def txt(name, text, size, color, x=0, y=0, width=200, align='left', bold=False, html=False, wrap=False, height=None, **kw):
    d = {'size': size, 'color': color, 'width': width, 'align': align}
    d['html' if html else 'text'] = text
    if bold: d['bold'] = True
    if wrap: d['wrap'] = True
    if height: d['height'] = height
    c = {'name': name, 'text': d, 'x': x, 'y': y}
    c.update(kw)
    return c

def pic(name, picture, x=0, y=0, **kw):
    c = {'name': name, 'picture': picture, 'x': x, 'y': y}
    c.update(kw)
    return c

def sym(name, symbol, x=0, y=0, **kw):
    c = {'name': name, 'symbol': symbol, 'x': x, 'y': y}
    c.update(kw)
    return c

def rect(name, r, color, alpha=1.0, x=0, y=0, radius=None, **kw):
    s = {'rect': r, 'color': color, 'alpha': alpha}
    if radius: s['radius'] = radius
    c = {'name': name, 'shape': s, 'x': x, 'y': y}
    c.update(kw)
    return c


# The places on the floor column's sections (assets/library/floor_places.txt),
# the one table the layouts and the expedition's rules share: a name with one
# whole number, or with several for a list.
def floor_places():
    import os
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'library', 'floor_places.txt')
    places = {}
    for line in open(path, encoding='utf-8'):
        words = line.split()
        if not words or words[0].startswith('#'):
            continue
        values = [int(w) for w in words[1:]]
        places[words[0]] = values[0] if len(values) == 1 else values
    return places


# The castle's name at each rank 1 to 10: the one table the header label, the
# popups and the story pages are written from.
CASTLE_NAMES = ['わら小屋', '物見の家', '木のとりで', '石の塔', '石の城', '三つ塔の城', '青屋根の城', '白銀の城', '黄金の城', '伝説の城']


def modal():
    return rect('haikei', [-400, -800, 800, 1600], '#000000', 0.55)


def frame_s(w, h, y=0):
    return pic('frame', 'PopFrameS', -w / 2, y - h / 2, scaleX=w / 500, scaleY=h / 300)


def frame_m(w, h, y=0):
    return pic('frame', 'PopFrameM', -w / 2, y - h / 2, scaleX=w / 560, scaleY=h / 560)


def frame_l(w, h, y=0):
    return pic('frame', 'PopFrameL', -w / 2, y - h / 2, scaleX=w / 600, scaleY=h / 800)


# Buttons: a picture of the kit with its label; the whole button takes the touch.
BTN = {'L': (360, 96), 'M': (240, 80), 'S': (160, 64)}


def button_symbol(kit, label, w, h, size=28, color=WHITE):
    kw, kh = BTN[kit]
    return {'mouseChildren': False, 'children': [
        pic('bg', 'Btn%s-1' % kit, scaleX=w / kw, scaleY=h / kh),
        txt('label', label, size, color, 0, (h - size) / 2 - 4, width=w, align='center', bold=True),
    ]}
