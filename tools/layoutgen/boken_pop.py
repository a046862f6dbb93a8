#!/usr/bin/env python3
# Writes the expedition setup popup's layout (assets/library/boken_pop.json):
# the party slots, the hero detail panel, the level map with its markers and
# the level confirmation panel, in the castle popups' kit.
import json, sys
import os
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'library')

from layoutkit import *

RED = '#b03020'
symbols = {}

def button(symname, kit, label, w, h, size=28, color=WHITE):
    symbols[symname] = button_symbol(kit, label, w, h, size, color)

button('BokenStartBtn', 'L', 'しゅっぱつ！', 260, 92, 34)
button('BokenNgBtn', 'M', 'やめる', 200, 92, 30)
button('BokenDetailOkBtn', 'M', 'OK', 220, 88, 32)

# ---- party slot: villager and equipment drawn together in `_in`
symbols['BokenSlotIn'] = {'children': [rect('dummy', [-40, -48, 80, 96], '#8a8a9a', 0.5)]}
symbols['BokenSlotLock'] = {'children': [
    rect('cover', [0, 0, 136, 196], '#6a5a50', 0.7, radius=10),
    pic('icon', 'IconLock', 52, 64),
    txt('empty_txt', 'あき', 24, CREAM, 0, 112, width=136, align='center', bold=True),
]}
symbols['BokenSlotBtn'] = {'mouseChildren': False, 'children': [
    rect('plate', [0, 0, 136, 196], '#f8efd8', 1.0, radius=10),
    rect('pic_bg', [8, 30, 120, 104], '#d8c8a8', 1.0, radius=8),
    txt('name_mc', '', 24, BROWN, 8, 4, width=64, bold=True),
    txt('lv_label', 'Lv', 20, BROWN, 68, 6, width=28, bold=True),
    txt('lv_mc', '', 22, BROWN, 94, 4, width=40, bold=True),
    sym('_in', 'BokenSlotIn', 68, 82),
    txt('hp_label', '強さ', 20, INK, 6, 146, width=124, align='center', bold=True),
    txt('hp_name', '', 26, RED, 6, 166, width=124, align='center', bold=True),
    sym('lock', 'BokenSlotLock'),
]}

# ---- the minister's message
symbols['BokenDaijinMsg'] = {'frames': 2, 'actions': {'1': ['stop']}, 'children': [
    txt('msg1', '勇者たちの準備はできています。<br>どのダンジョンへ向かいますか？', 24, INK, 0, 0, width=400,
        html=True, wrap=True, height=80, frame=1),
    txt('msg2', 'まだ勇者がいません。<br>村人に装備をわたして<br>勇者にしましょう。', 24, RED, 0, -8, width=400,
        html=True, wrap=True, height=96, frame=2),
]}

# ---- the level map: ten level buttons along a winding road, three markers each
TGOAL = 12
symbols['BokenGoalMarker'] = {'frames': TGOAL, 'actions': {'1': ['stop']}, 'mouseEnabled': False,
    'mouseChildren': False, 'children': [
    pic('arrow', 'MapFlag', 16, -62, keys=[
        {'frame': 1, 'y': -62}, {'frame': 7, 'y': -70}, {'frame': TGOAL, 'y': -62}]),
]}
symbols['BokenOpenMarker'] = {'mouseEnabled': False, 'mouseChildren': False, 'children': [
    pic('glow', 'MapRing', -44, -44),
]}
symbols['BokenClearMarker'] = {'mouseEnabled': False, 'mouseChildren': False, 'children': [
    pic('check', 'MapMedal', 10, -6),
]}
# A level not open yet: its badge greyed under a veil, with a lock on it.
symbols['BokenLockMarker'] = {'mouseEnabled': False, 'mouseChildren': False, 'children': [
    rect('veil', [-34, -34, 68, 68], '#6a6470', 0.7, radius=12),
    pic('lock', 'IconLock', -16, -12),
]}
symbols['BokenMapBtn'] = {'frames': 10, 'actions': {'1': ['stop']}, 'mouseChildren': False, 'children':
    [rect('hit', [-40, -40, 80, 104], '#000000', 0.0)] +
    [pic('mark%d' % n, 'LevelMark%d' % n, -32, -32, frame=n) for n in range(1, 11)] +
    [txt('lv_txt', '', 20, WHITE, -40, 34, width=80, align='center', bold=True)]}

MAP_PLACES = [(-220, -60), (-110, -90), (0, -60), (110, -90), (220, -60),
              (220, 70), (110, 100), (0, 70), (-110, 100), (-220, 70)]
road = [rect('road%d' % i, [min(a[0], b[0]) - 6, min(a[1], b[1]) - 6, abs(a[0] - b[0]) + 12, abs(a[1] - b[1]) + 12],
             '#b89868', 1.0, radius=6)
        for i, (a, b) in enumerate(zip(MAP_PLACES, MAP_PLACES[1:]), 1)]
map_children = [pic('ground', 'DungeonMap', -290, -170),
                pic('plate', 'FloorPlate', -282, -162, scaleX=130 / 112, scaleY=34 / 28),
                txt('title', 'ダンジョン', 22, WHITE, -282, -159, width=130, align='center', bold=True)] + road
for i, (x, y) in enumerate(MAP_PLACES, 1):
    map_children += [sym('r%d' % i, 'BokenOpenMarker', x, y)]
for i, (x, y) in enumerate(MAP_PLACES, 1):
    map_children += [sym('b%d' % i, 'BokenMapBtn', x, y)]
for i, (x, y) in enumerate(MAP_PLACES, 1):
    map_children += [sym('h%d' % i, 'BokenClearMarker', x, y), sym('t%d' % i, 'BokenGoalMarker', x, y),
                     sym('k%d' % i, 'BokenLockMarker', x, y)]
symbols['BokenMap'] = {'children': map_children}

# ---- the hero detail panel
symbols['BokenKakunin'] = {'children': [
    rect('shade', [-320, -480, 640, 960], '#000000', 0.4),
    frame_m(560, 640),
    txt('title', '勇者のステータス', 32, BROWN, -260, -296, width=520, align='center', bold=True),
    rect('por_plate', [-250, -244, 120, 130], '#d8c8a8', 1.0, radius=10),
    sym('_in', 'PicHolder', -238, -234),
    txt('murabito_name', '', 28, INK, -110, -240, width=200, bold=True),
    txt('lv_label', 'Lv', 24, BROWN, -110, -196, width=40, bold=True),
    txt('lv_name', '', 24, BROWN, -70, -196, width=80, bold=True),
    txt('hpm_label', 'HP', 24, BROWN, 10, -196, width=40, bold=True),
    txt('hp_name_murabito', '', 24, BROWN, 50, -196, width=120, bold=True),
    rect('soubi_plate', [-250, -100, 96, 96], INK, 0.6, radius=12),
    sym('_in2', 'PicHolder', -242, -92),
    txt('soubi_name', '', 26, INK, -140, -100, width=380, bold=True),
    txt('rank_label', 'ランク', 22, BROWN, -140, -56, width=80, bold=True),
    txt('rank_name', '', 22, BROWN, -60, -56, width=60, bold=True),
    txt('hps_label', '強さ', 22, BROWN, 10, -56, width=60, bold=True),
    txt('hp_name_soubi', '', 22, BROWN, 70, -56, width=100, bold=True),
    rect('fig_plate', [-250, 14, 200, 150], '#d8c8a8', 1.0, radius=10),
    sym('_in3', 'PicHolder2', -150, 89),
    txt('yusha_name', '', 30, INK, -30, 30, width=270, bold=True),
    txt('kei_label', '勇者の強さ', 24, BROWN, -30, 80, width=270, bold=True),
    txt('hp_name_kei', '', 40, RED, -30, 112, width=270, bold=True),
    sym('ok_btn', 'BokenDetailOkBtn', -110, 206),
]}

# ---- the level confirmation panel
SM = 10
symbols['BokenStartMc'] = {'frames': SM, 'actions': {'1': ['stop'], str(SM): ['stop']}, 'children': [
    sym('d_haikei', 'PicHolder', -250, -80, scaleX=500 / 640, scaleY=500 / 640, keys=[
        {'frame': 1, 'alpha': 0}, {'frame': 2, 'alpha': 0}, {'frame': SM, 'alpha': 1}]),
]}
symbols['BokenStageMark'] = {'frames': 10, 'actions': {'1': ['stop']}, 'children':
    [pic('mark%d' % n, 'LevelMark%d' % n, 0, 0, frame=n) for n in range(1, 11)]}
symbols['BokenStageMc'] = {'children': [
    sym('mark', 'BokenStageMark', 0, 0),
    txt('stage_name1', '', 30, BROWN, 76, 0, width=110, bold=True),
    txt('stage_name2', '', 30, INK, 76, 34, width=340, bold=True),
]}
symbols['BokenSelectPop'] = {'children': [
    rect('shade', [-320, -480, 640, 960], '#000000', 0.4),
    frame_s(560, 520),
    txt('title', 'このダンジョンに出発しますか？', 28, BROWN, -260, -216, width=520, align='center', bold=True),
    sym('start_mc', 'BokenStartMc', 0, -100),
    sym('stage_mc', 'BokenStageMc', -230, 10),
    sym('start_btn', 'BokenStartBtn', -250, 130),
    sym('ng_btn', 'BokenNgBtn', 40, 130),
]}

# ---- the popup
symbols['BokenPop'] = {'class': 'BokenPop', 'children': [
    # The frame ends above the footer advert's band.
    modal(), frame_l(620, 846, -43),
    txt('title', '冒険に出発', 36, BROWN, -250, -444, width=500, align='center', bold=True),
    sym('daijin', 'CastleMinister', -292, -404, scaleX=0.55, scaleY=0.55),
    sym('daijin_msg', 'BokenDaijinMsg', -186, -392),
    txt('party_label', 'パーティ', 24, BROWN, -290, -300, width=200, bold=True),
] + [sym('b%d' % n, 'BokenSlotBtn', -290 + (n - 1) * 146, -268) for n in range(1, 5)] + [
    sym('map', 'BokenMap', 0, 150),
    txt('map_note', 'ダンジョンをえらんでください', 22, BROWN, -290, 326, width=580, align='center', bold=True),
    sym('close_btn', 'CastleCloseBtn', 266, -420),
    sym('kakunin', 'BokenKakunin'),
    sym('select_pop', 'BokenSelectPop'),
]}

json.dump({'symbols': symbols}, open(OUT + '/boken_pop.json', 'w'), ensure_ascii=False, indent=1)
