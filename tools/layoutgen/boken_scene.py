#!/usr/bin/env python3
# Writes the expedition screen's layout (assets/library/boken_scene.json): the
# header, the floor column and its rows, the party panel, the footer, the
# banners, the prompts, the treasure parts and the adventurer's figure.
import json, sys
import os
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'library')

from layoutkit import *

RED = '#b03020'
symbols = {}

# Where things stand on a floor row and on the castle grounds (origin at the
# centre), from the table the expedition's rules walk by.
PLACES = floor_places()
MONS_X = PLACES['monsPlaceX']
COIN_X = PLACES['coinPlaceX']
FLOOR_Y = PLACES['floorY']
ITEM_Y = PLACES['itemY']
# The bottom 100 units of the screen belong to the footer advert, a view
# above everything drawn: the floor window, the party panel and the footer
# end at FOOTER_BOTTOM.
FOOTER_BOTTOM, FOOTER_H, PARTY_H = 860, 130, 210
WINDOW_TOP = 100
WINDOW_H = FOOTER_BOTTOM - FOOTER_H - PARTY_H - WINDOW_TOP

def button(symname, kit, label, w, h, size=28, color=WHITE):
    symbols[symname] = button_symbol(kit, label, w, h, size, color)

button('BokenOkBtn', 'M', 'はい', 200, 84, 30)
button('BokenNoBtn', 'M', 'いいえ', 200, 84, 30)
button('BokenStopBtn', 'S', 'てったい', 170, 92, 28)
button('BokenTakaraOkBtn', 'M', 'OK', 220, 84, 32)

def bar(name, width, x, y, h=8, fill='#e83838'):
    # An HP bar: `_in` is the fill, stretched by the screen from its left edge.
    symbols[name] = {'mouseEnabled': False, 'mouseChildren': False, 'children': [
        rect('back', [-2, -2, width + 4, h + 4], INK, 0.85, radius=3),
        rect('_in', [0, 0, width, h], fill, 1.0)]}

bar('BokenYushaMater', 43, 0, 0, 6)
bar('BokenRowMater', 78, 0, 0, 10, '#48c848')

# ---- the adventurer: figure `_in` (pictures put in by code), HP bar, name, item use
symbols['DispYushaIn'] = {'children': [rect('dummy', [-24, -27, 48, 54], '#8a8a9a', 0.5)]}
symbols['DispYushaName'] = {'mouseChildren': False, 'children': [
    txt('name1', '', 16, WHITE, -30, 0, width=26, align='right', bold=True),
    txt('name2', '', 16, GOLD, 0, 0, width=30, bold=True)]}
symbols['DispYusha'] = {'class': 'DispYusha', 'frames': 5, 'mouseEnabled': False, 'mouseChildren': False,
    'actions': {'1': ['stop'], '2': [{'alpha': 0.5}], '5': [{'alpha': 1}, 'stop']}, 'children': [
    sym('_in', 'DispYushaIn', 0, 0),
    sym('mater', 'BokenYushaMater', -21, -40),
    sym('name_mc', 'DispYushaName', 0, -62),
    sym('ani_mc', 'ItemUseEffect', 0, -40),
]}

# ---- the castle grounds and the floors
siro = [pic('c%d' % n, 'Castle%d' % n, 0, 0, frame=n) for n in range(1, 11)]
symbols['BokenSiro'] = {'frames': 10, 'actions': {'1': ['stop']}, 'children': siro}
symbols['ListMenuDT'] = {'class': 'ListMenuDT', 'mouseEnabled': False, 'mouseChildren': False, 'children': [
    rect('dummy', [-320, -75, 640, 150], '#406040', 1.0),
    sym('siro', 'BokenSiro', -318, -72, scaleX=0.36, scaleY=0.36),
    pic('label_plate', 'FloorPlate', -316, 4),
    txt('label', '城の前', 18, WHITE, -316, 6, width=112, align='center', bold=True),
    rect('end_a', [-2, -15, 4, 30], '#e890a8', 0.5, x=PLACES['castleStartX'], y=PLACES['castleY']),
    rect('end_b', [-2, -15, 4, 30], '#e890a8', 0.5, x=PLACES['castleEndX'], y=PLACES['castleY']),
]}

# ---- a monster: the figure `_in` (its two poses put in by code, mirrored on
# floors walked left to right), the hit blink (frames 2 to 5), the fade after
# a defeat (6 to 9) and the HP bar, whose fill shows frame 1 for the boss.
symbols['MonsMaterIn'] = {'frames': 2, 'actions': {'1': ['stop']}, 'children': [
    rect('boss', [0, 0, 43, 6], '#c048e0', 1.0, frame=1),
    rect('boss_shine', [0, 0, 43, 2], '#f0b8ff', 1.0, frame=1),
    rect('fill', [0, 0, 43, 6], '#e83838', 1.0, frame=2),
    rect('shine', [0, 0, 43, 2], '#ffa0a0', 1.0, frame=2)]}
symbols['MonsMater'] = {'mouseEnabled': False, 'mouseChildren': False, 'children': [
    rect('back', [-2, -2, 47, 10], INK, 0.85, radius=3),
    sym('_in', 'MonsMaterIn', 0, 0)]}
BLINK = [1, 0.5, 0.5, 0.75, 1, 0.75, 0.5, 0.25, 0]
symbols['Mons'] = {'frames': 9, 'actions': {'1': ['stop'], '5': ['stop'], '9': ['stop', {'hideChild': '_in'}]},
    'children': [
    sym('_in', 'PicHolderCentered', keys=[{'frame': f, 'alpha': a} for f, a in enumerate(BLINK, 1)]),
    sym('mater', 'MonsMater', -21, -34),
]}

IA = 33
symbols['BokenItemPlace'] = {'frames': IA, 'actions': {'1': ['stop']}, 'mouseEnabled': False, 'mouseChildren': False,
    'children': [sym('_in', 'PicHolder', 0, 0, keys=[
        {'frame': 1, 'y': 0}, {'frame': 9, 'y': -4}, {'frame': 17, 'y': 0}, {'frame': 25, 'y': -4}, {'frame': IA, 'y': 0}])]}
# The signpost at a floor's way down: its origin is the foot of the post, on
# the walking line; the left one is the same picture mirrored.
SIGN = 0.8
symbols['BokenKanbanR'] = {'mouseEnabled': False, 'children': [
    pic('board', 'FloorSign', -45 * SIGN, -62 * SIGN, scaleX=SIGN, scaleY=SIGN)]}
symbols['BokenKanbanL'] = {'mouseEnabled': False, 'children': [
    pic('board', 'FloorSign', 45 * SIGN, -62 * SIGN, scaleX=-SIGN, scaleY=SIGN)]}
symbols['BokenFloorLabel'] = {'mouseEnabled': False, 'mouseChildren': False, 'children': [
    pic('plate', 'FloorPlate', 0, 0)]}
# An unreached floor: the floor seen dimly through the darkness, locked.
symbols['BokenCover'] = {'mouseEnabled': False, 'mouseChildren': False, 'children': [
    sym('_in', 'PicHolder', -321, -51),
    rect('dim', [-320, -50, 640, 100], INK, 0.6),
    pic('veil', 'FloorCover', -320, -50),
    txt('q', '？？？', 24, '#c8c0d8', 48, -14, width=120, bold=True),
]}
symbols['ListMenuD'] = {'class': 'ListMenuD', 'mouseEnabled': False, 'mouseChildren': False, 'children': [
    rect('dummy', [-320, -50, 640, 100], '#403050', 1.0),
    sym('kanban1', 'BokenKanbanR', 272, ITEM_Y),
    sym('kanban2', 'BokenKanbanL', -272, ITEM_Y),
] + [sym('m%d' % (i + 1), 'Mons', x, FLOOR_Y) for i, x in enumerate(MONS_X)] + [
    sym('c%d' % (i + 1), 'BokenItemPlace', x, ITEM_Y) for i, x in enumerate(COIN_X)] + [
    sym('cover', 'BokenCover'),
    # the floor's name stays readable over the cover
    sym('floor_plate', 'BokenFloorLabel', -316, -47),
    txt('floor_txt', '', 18, WHITE, -316, -45, width=112, align='center', bold=True),
    rect('end_a', [-2, -15, 4, 30], '#e890a8', 0.5, x=-PLACES['floorEndX'], y=FLOOR_Y),
    rect('end_b', [-2, -15, 4, 30], '#e890a8', 0.5, x=PLACES['floorEndX'], y=FLOOR_Y),
]}
symbols['ListAllD'] = {'class': 'ListAllD', 'children': [
    rect('haikei', [-320, -WINDOW_H / 2, 640, WINDOW_H], '#141020', 1.0),
    rect('list_dummy', [-300, -240, 600, 60], '#e890a8', 0.5),
]}

# ---- the party panel
joutai = [('待機中', '#8a8a9a'), ('冒険中', '#3a8ad8'), ('戦闘中', '#d84a3a'), ('たおれた', '#4a4a4a')]
symbols['BokenJoutai'] = {'frames': 4, 'actions': {'1': ['stop']}, 'children': [
    c for i, (label, col) in enumerate(joutai, 1) for c in (
        rect('plate%d' % i, [0, 0, 96, 28], col, 1.0, radius=8, frame=i),
        txt('t%d' % i, label, 18, WHITE, 0, 3, width=96, align='center', bold=True, frame=i))]}
symbols['BokenRowChara'] = {'children': [rect('dummy', [-30, -30, 60, 60], '#8a8a9a', 0.5)]}
symbols['BokenRowLock'] = {'children': [
    rect('cover', [0, 0, 308, 96], '#3a3040', 0.9, radius=10),
    pic('icon', 'IconLock', 138, 20),
    txt('t', 'あき', 20, CREAM, 0, 56, width=308, align='center', bold=True)]}
symbols['ListMenuY'] = {'class': 'ListMenuY', 'mouseEnabled': False, 'mouseChildren': False, 'children': [
    rect('plate', [0, 0, 308, 96], '#f4e4c1', 1.0, radius=10),
    rect('pic_bg', [6, 6, 84, 84], '#d8c8a8', 1.0, radius=8),
    sym('chara', 'BokenRowChara', 48, 48, scaleX=0.72, scaleY=0.72),
    txt('name_mc', '', 22, BROWN, 98, 6, width=40, bold=True),
    txt('lv_label', 'Lv', 18, BROWN, 136, 9, width=26, bold=True),
    txt('lv_mc', '', 20, BROWN, 160, 7, width=40, bold=True),
    sym('joutai_mc', 'BokenJoutai', 204, 6),
    txt('hp_label', 'HP', 18, INK, 98, 44, width=30, bold=True),
    txt('hp_name', '', 22, RED, 128, 42, width=92, bold=True),
    sym('mater', 'BokenRowMater', 214, 50),
    sym('ani_mc', 'ItemUseEffect', 48, 30),
    sym('lock', 'BokenRowLock'),
]}
symbols['BokenGameOverPanel'] = {'mouseEnabled': False, 'children': [
    pic('shade', 'GameOverVeil', 0, 0, alpha=0.85),
    txt('t', '全滅…', 48, '#f06060', 0, 76, width=640, align='center', bold=True)]}
symbols['ListAllY'] = {'class': 'ListAllY', 'children': [
    rect('haikei', [0, 0, 640, 210], '#2a2038', 1.0),
] + [sym('list%d' % n, 'ListMenuY', 8 + ((n - 1) % 2) * 316, 6 + ((n - 1) // 2) * 102) for n in range(1, 5)] + [
    sym('gameOverMC', 'BokenGameOverPanel'),
]}

# ---- header, speed, footer
symbols['BokenHeader'] = {'mouseChildren': False, 'children': [
    pic('bar', 'HeaderBar', 0, 0, scaleY=100 / 120),
    txt('stage_name1', '', 30, GOLD, 24, 30, width=100, bold=True),
    txt('stage_name2', '', 30, WHITE, 110, 30, width=380, bold=True),
]}
symbols['BokenSpeedBtn'] = {'frames': 2, 'actions': {'1': ['stop']}, 'mouseChildren': False, 'children': [
    rect('plate', [0, 0, 96, 64], INK, 0.7, radius=12),
    pic('s1', 'IconSpeed1', 28, 12, frame=1),
    pic('s2', 'IconSpeed2', 28, 12, frame=2),
    txt('t1', 'ふつう', 14, WHITE, 0, 46, width=96, align='center', bold=True, frame=1),
    txt('t2', 'はやい', 14, GOLD, 0, 46, width=96, align='center', bold=True, frame=2),
]}
for n, label in [(1, '回復'), (2, '強化')]:
    symbols['BokenItemBtn%d' % n] = {'frames': 2, 'actions': {'1': ['stop']}, 'mouseChildren': False, 'children': [
        rect('plate', [0, 0, 130, 100], '#f4e4c1', 1.0, radius=12),
        # the button's own frame shows its item
        pic('i1', 'Item1', 10, 14, scaleX=1.5, scaleY=1.5, frame=1),
        pic('i2', 'Item2', 10, 14, scaleX=1.5, scaleY=1.5, frame=2),
        txt('label', label, 20, BROWN, 70, 12, width=60, bold=True),
        txt('x', '×', 20, BROWN, 70, 50, width=20, bold=True),
        txt('item_num', '', 28, RED, 88, 44, width=40, bold=True),
    ]}
symbols['BokenFooter'] = {'children': [
    pic('bar', 'FooterBar', 0, 0, scaleY=130 / 140),
    sym('item_btn1', 'BokenItemBtn1', 20, 14),
    sym('item_btn2', 'BokenItemBtn2', 166, 14),
    sym('stop_btn', 'BokenStopBtn', 450, 18),
]}

# ---- banners and prompts (centred on their origin)
symbols['BokenBand'] = {'mouseEnabled': False, 'children': [pic('p', 'BannerBand', -320, -70, alpha=0.92)]}
symbols['BokenBandDark'] = {'mouseEnabled': False, 'children': [pic('p', 'BannerBandDark', -320, -70, alpha=0.92)]}
def banner(name, text, color, frames, band='BokenBand'):
    symbols[name + 'In'] = {'frames': frames, 'actions': {'1': ['stop'], str(frames): ['stop']}, 'children': [
        sym('band', band, 0, 0, keys=[
            {'frame': 1, 'scaleY': 0.1}, {'frame': 6, 'scaleY': 1}, {'frame': frames, 'scaleY': 1}]),
        txt('txt', text, 56, color, -310, -36, width=620, align='center', bold=True, keys=[
            {'frame': 1, 'alpha': 0, 'scaleX': 1.6, 'scaleY': 1.6}, {'frame': 8, 'alpha': 1, 'scaleX': 1, 'scaleY': 1},
            {'frame': frames, 'alpha': 1}])]}
    symbols[name] = {'mouseEnabled': False, 'mouseChildren': False, 'children': [sym('_in', name + 'In')]}

banner('BokenClearMc', 'ダンジョンクリア！', GOLD, 30)
banner('BokenGameOverMc', 'ゲームオーバー', '#f06060', 30, 'BokenBandDark')
SB = 60
symbols['BokenRunStartMc'] = {'frames': SB, 'actions': {'1': ['stop'], str(SB): ['stop']}, 'mouseEnabled': False,
    'mouseChildren': False, 'children': [
    sym('band', 'BokenBand', 0, 0, keys=[
        {'frame': 1, 'scaleY': 0.1}, {'frame': 5, 'scaleY': 0.86}, {'frame': 50, 'alpha': 1}, {'frame': SB, 'alpha': 0}]),
    txt('txt', '冒険スタート！', 52, GOLD, -310, -32, width=620, align='center', bold=True, keys=[
        {'frame': 1, 'x': 330, 'alpha': 0}, {'frame': 8, 'x': -310, 'alpha': 1}, {'frame': 50, 'alpha': 1},
        {'frame': SB, 'alpha': 0}]),
]}

def prompt(name, title, body, icon):
    # The shade lets taps through: the footer's items and the speed button
    # still work while a prompt holds the walk.
    symbols[name] = {'children': [
        dict(modal(), mouseEnabled=False), frame_s(540, 420),
        pic('ribbon', 'RibbonTitle', -230, -192),
        txt('title', title, 30, WHITE, -250, -176, width=500, align='center', bold=True),
        txt('body', body, 24, INK, -240, -110, width=480, align='center', html=True, wrap=True, height=120),
        pic('icon', icon, -32, 4),
        sym('ok_btn', 'BokenOkBtn', -220, 80),
        sym('ng_btn', 'BokenNoBtn', 20, 80),
    ]}

prompt('BokenStopPop', '冒険をやめますか？', 'ここまでに手に入れたものを持って<br>城へ帰ります。', 'IconRetreat')
prompt('BokenSaikaiPop', '冒険のつづき', '前回の冒険がとちゅうです。<br>つづきから再開しますか？<br>（いいえで城へ帰ります）',
       'IconResume')

# ---- the treasure: the pause, the chest rising, the popup with the prize
symbols['BokenTakaraPause'] = {'frames': 24, 'actions': {'1': ['stop'], '24': ['stop']},
    'mouseEnabled': False, 'children': [
    rect('shade', [-320, -800, 640, 1600], '#000000', 0.5, keys=[{'frame': 1, 'alpha': 0}, {'frame': 24, 'alpha': 1}]),
    txt('t', 'たからばこを見つけた！', 40, GOLD, -300, 90, width=600, align='center', bold=True)]}
symbols['BokenTakaraBox'] = {'children': [
    rect('plate', [0, 0, 150, 150], '#f8efd8', 1.0, radius=10),
    sym('icon', 'PicHolder', 34, 4),
    txt('hp_label', '強さ', 22, INK, 4, 116, width=74, align='right', bold=True),
    txt('hp_txt', '', 22, INK, 84, 116, width=62, bold=True)]}
symbols['BokenTakaraPop2'] = {'children': [
    modal(), frame_l(600, 680),
    pic('ribbon', 'RibbonTitle', -230, -326),
    txt('title', 'おたからを手に入れた！', 32, WHITE, -290, -310, width=580, align='center', bold=True),
    pic('rays', 'TreasureRays', -100, -290, scaleX=200 / 240, scaleY=200 / 240),
    sym('takara', 'PicHolder', -48, -238, scaleX=2, scaleY=2),
    txt('money_label', '賞金', 28, BROWN, -230, -76, width=120, bold=True),
    txt('point_name', '', 36, RED, -110, -82, width=340, bold=True),
    txt('msg', '新しい装備がショップにならびます', 24, INK, -260, -26, width=520, align='center', bold=True),
    txt('msg_last', 'すべてのダンジョンを<br>制覇しました！', 32, RED, -260, -60, width=520, align='center',
        html=True, wrap=True, height=100, bold=True),
    sym('soubi1', 'BokenTakaraBox', -245, 14),
    sym('soubi2', 'BokenTakaraBox', -75, 14),
    sym('soubi3', 'BokenTakaraBox', 95, 14),
    sym('ok_btn', 'BokenTakaraOkBtn', -110, 196),
]}
symbols['BokenKoUpAni'] = {'frames': 16, 'actions': {'16': ['stop', 'hide']}, 'mouseEnabled': False, 'children': [
    pic('fx%d' % n, 'FxPower-%d' % n, -32, -48, frames=[[2 * n - 1, 2 * n]]) for n in range(1, 9)]}

# ---- the result popup: frame 1 leaves room for the ad panel between the gold
# row and the close button; frame 2, without the panel, is the same list with
# the close button right under the gold row, in a shorter frame centred on the
# stage.
def at(x1, y1, x2, y2):
    return {'x': x1, 'y': y1, 'keys': [{'frame': 1, 'x': x1, 'y': y1}, {'frame': 2, 'x': x2, 'y': y2}]}
KEKKA_H1, KEKKA_Y1 = 840, -40   # frame 1: ends at 860 on the stage, above the footer advert
KEKKA_H2 = 610                  # frame 2: from the ribbon to under the close button
KEKKA_D = -(KEKKA_Y1 - KEKKA_H1 // 2) - KEKKA_H2 // 2   # how far frame 2 moves its top rows down
def kekka_at(x, y1, y2=None):
    return at(x, y1, x, y1 + KEKKA_D if y2 is None else y2)
def num_text():
    return txt('num_name', '', 30, INK, -100, -18, width=200, align='center', bold=True)
symbols['KekkaItemRow'] = {'frames': 2, 'actions': {'1': ['stop']}, 'children': [
    rect('plate', [-130, -30, 260, 60], '#f8efd8', 1.0, radius=10),
    pic('i1', 'Item1', -120, -20, frame=1), pic('i2', 'Item2', -120, -20, frame=2), num_text()]}
symbols['KekkaIshiRow'] = {'frames': 3, 'actions': {'1': ['stop']}, 'children': [
    rect('plate', [-130, -30, 260, 60], '#f8efd8', 1.0, radius=10)] +
    [pic('s%d' % n, 'Stone%d' % n, -120, -20, frame=n) for n in range(1, 4)] + [num_text()]}
symbols['KekkaTani'] = {'children': [pic('g', 'IconGold', -32, -16)]}
symbols['KekkaMoneyRow'] = {'children': [
    rect('plate', [-270, -32, 540, 64], '#f8e8b0', 1.0, radius=10),
    txt('num_name', '', 34, RED, -200, -20, width=400, align='center', bold=True),
    sym('tani', 'KekkaTani', -60, 0)]}
button('KekkaCloseBtn', 'L', '城へもどる', 300, 92, 32)
kekka_frame = frame_l(620, KEKKA_H1, y=KEKKA_Y1)
kekka_frame['keys'] = [
    {'frame': 1, 'y': kekka_frame['y'], 'scaleY': kekka_frame['scaleY']},
    {'frame': 2, 'y': -KEKKA_H2 / 2, 'scaleY': KEKKA_H2 / 800}]
symbols['KekkaPop'] = {'class': 'KekkaPop', 'frames': 2, 'actions': {'1': ['stop']}, 'children': [
    modal(), kekka_frame,
    pic('ribbon', 'RibbonTitle', **kekka_at(-230, -436)),
    txt('title', '冒険の結果', 32, WHITE, width=500, align='center', bold=True, **kekka_at(-250, -420)),
    txt('stage_name1', '', 30, BROWN, width=100, bold=True, **kekka_at(-270, -360)),
    txt('stage_name2', '', 30, INK, width=440, bold=True, **kekka_at(-170, -360)),
    txt('stage_msg', '', 32, RED, width=580, align='center', bold=True, **kekka_at(-290, -310)),
    sym('item1', 'KekkaItemRow', **kekka_at(-140, -236)),
    sym('item2', 'KekkaItemRow', **kekka_at(140, -236)),
    sym('ishi1', 'KekkaIshiRow', **kekka_at(-140, -170)),
    sym('ishi2', 'KekkaIshiRow', **kekka_at(140, -170)),
    sym('ishi3', 'KekkaIshiRow', **kekka_at(-140, -104)),
    sym('money_mc', 'KekkaMoneyRow', **kekka_at(0, -40)),
    # The advert's top-left corner, as the code places it.
    rect('ad', [0, 0, 300, 250], '#000000', 0.25, x=-150, y=0, frame=1),
    sym('close_btn', 'KekkaCloseBtn', **kekka_at(-150, 260, -40 + KEKKA_D + 56)),
]}

# ---- the screen
symbols['BokenScene'] = {'children': [
    rect('bg', [0, -500, 640, 1960], '#141020'),
    sym('list_all_d', 'ListAllD', 320, WINDOW_TOP + WINDOW_H / 2),
    rect('list_all_d_mask', [0, WINDOW_TOP, 640, WINDOW_H], '#000000', 0.0, mouseEnabled=False),
    sym('list_all_y', 'ListAllY', 0, WINDOW_TOP + WINDOW_H),
    sym('fotter', 'BokenFooter', 0, FOOTER_BOTTOM - FOOTER_H),
    sym('header', 'BokenHeader', 0, 0),
    sym('kaifuku_ani', 'HealEffect', -3000, 0),
    sym('koUpAni', 'BokenKoUpAni', -3000, 0),
    sym('start_mc', 'BokenRunStartMc', 320, 360),
    sym('takara_pop', 'BokenTakaraPause', 320, 480),
    sym('takara_ani', 'TreasureChest', 320, 300),
    sym('takara_pop2', 'BokenTakaraPop2', -3000, 480),
    sym('clear_mc', 'BokenClearMc', 320, 480),
    sym('gameover_mc', 'BokenGameOverMc', 320, 480),
    sym('stop_pop', 'BokenStopPop', -3000, 480),
    sym('saikai_pop', 'BokenSaikaiPop', -3000, 480),
    sym('kekkaPop', 'KekkaPop', -3000, 480),
    # Above every banner and popup: the speed button works whatever they show.
    sym('speed_btn', 'BokenSpeedBtn', 532, 18),
]}

json.dump({'symbols': symbols}, open(OUT + '/boken_scene.json', 'w'), ensure_ascii=False, indent=1)
