#!/usr/bin/env python3
# Writes the layouts of the castle's shop, strengthening, encyclopedia, story,
# help, settings and other-apps popups (assets/library/castle_popups.json).
import json
import os
import sys

from layoutkit import *

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'library')
RED = '#b03020'
symbols = {}


def button(symname, kit, label, w, h, size=28, color=WHITE, extra=()):
    symbols[symname] = button_symbol(kit, label, w, h, size, color)
    symbols[symname]['children'] += list(extra)


def close_btn(x, y):
    return sym('close_btn', 'CastleCloseBtn', x, y)


def panel_back():
    # A panel over its popup: dims the popup and takes every tap outside its controls.
    return rect('haikei', [-400, -800, 800, 1600], '#000000', 0.45)


def sign(symname, looks, w, size=24, color=RED, h=None):
    # A sign on a plate; one look per text.
    h = h or size + 18
    ch = [rect('plate', [0, 0, w, h], '#fff4d8', 0.95, radius=8)]
    for n, t in enumerate(looks, 1):
        ch.append(txt('t%d' % n, t, size, color, 0, (h - size) / 2 - 2, width=w, align='center', bold=True, frame=n))
    d = {'mouseChildren': False, 'mouseEnabled': False, 'children': ch}
    if len(looks) > 1:
        d['frames'] = len(looks)
        d['actions'] = {'1': ['stop']}
    symbols[symname] = d


# ---------------------------------------------------------------- shared pieces
# A stone of kind 1 bronze, 2 silver, 3 gold: one look per kind.
symbols['CastleStoneLook'] = {'frames': 3, 'actions': {'1': ['stop']}, 'children': [
    pic('s%d' % k, 'Stone%d' % k, 0, 0, frame=k) for k in (1, 2, 3)]}
# Whether the stones held cover a cost: look 1 enough, look 2 short.
symbols['CastleShortMark'] = {'frames': 2, 'actions': {'1': ['stop']}, 'mouseChildren': False, 'children': [
    pic('ok', 'IconCheck', 0, 0, scaleX=0.8, scaleY=0.8, frame=1),
    rect('ng_plate', [0, 2, 64, 30], RED, 1.0, radius=6, frame=2),
    txt('ng', 'たりない', 16, WHITE, 0, 8, width=64, align='center', bold=True, frame=2),
]}


def stone_costs(x, y, with_marks, gap=44, size=26):
    # Three stone costs one under another: stone `ishiK`, text `ishi_txtK`, mark `markK`.
    ch = []
    for k in (1, 2, 3):
        yy = y + (k - 1) * gap
        ch.append(sym('ishi%d' % k, 'CastleStoneLook', x, yy))
        ch.append(txt('ishi_txt%d' % k, '', size, INK, x + 40, yy + 2, width=140, bold=True))
        if with_marks:
            ch.append(sym('mark%d' % k, 'CastleShortMark', x + 170, yy - 2))
    return ch


# ---------------------------------------------------------------- shop
SLOT_W, SLOT_H = 180, 250
symbols['ShopSlotBox'] = {'children': [
    rect('plate', [40, 6, 100, 88], '#f8efd8', 1.0, radius=10),
    sym('icon', 'PicHolder', 49, 10),
    txt('rank_label', 'ランク', 20, BROWN, 6, 98, width=80, align='right', bold=True),
    txt('rank_txt', '', 20, BROWN, 92, 98, width=80, bold=True),
    txt('hp_label', '強さ', 20, INK, 6, 124, width=80, align='right', bold=True),
    txt('hp_txt', '', 20, INK, 92, 124, width=80, bold=True),
]}
symbols['ShopKaihoCover'] = {'mouseEnabled': False, 'mouseChildren': False, 'children': [
    rect('cover', [4, 150, SLOT_W - 8, SLOT_H - 154], '#3a2a50', 0.85, radius=8),
    txt('label', 'かいほう', 16, GOLD, 4, 152, width=SLOT_W - 8, align='center', bold=True),
] + [c for k in (1, 2, 3) for c in (
    sym('ishi%d' % k, 'CastleStoneLook', 22, 150 + k * 23, scaleX=0.7, scaleY=0.7),
    txt('ishi_txt%d' % k, '', 18, WHITE, 50, 152 + k * 23, width=120, bold=True))]}
symbols['ShopLockCover'] = {'mouseEnabled': False, 'mouseChildren': False, 'children': [
    rect('cover', [0, 0, SLOT_W, SLOT_H], '#2a2030', 0.8, radius=10),
    pic('icon', 'IconLock', SLOT_W / 2 - 16, 90),
    txt('label', 'まだ作れない', 18, CREAM, 0, 136, width=SLOT_W, align='center', bold=True),
]}
symbols['ShopSlot'] = {'mouseChildren': False, 'children': [
    pic('bg', 'Panel', 0, 0, scaleX=SLOT_W / 520, scaleY=SLOT_H / 240),
    sym('soubi_box', 'ShopSlotBox'),
    txt('money_txt', '', 26, '#8a5a10', 0, 186, width=SLOT_W, align='center', bold=True),
    sym('kaiho_mc', 'ShopKaihoCover'),
    sym('lock_mc', 'ShopLockCover'),
]}

button('ShopBuyBtn', 'M', 'かう', 220, 84, 32, extra=[sym('coin_mc', 'BuyEffect', 110, 20)])
button('ShopRankUpBtn', 'M', 'ランクアップ', 220, 84, 28)
button('ShopKaihoBtn', 'M', 'かいほうする', 240, 88, 28)
sign('ShopFusoku', ['お金がたりません'], 220, 22)
sign('ShopMotenai', ['もう持てません'], 190, 20)
sign('ShopRankUpNg', ['この装備はランクアップできません', '最高ランクです'], 510, 26, h=290)
sign('ShopSekkeiNashi', ['設計図がありません'], 300, 24)

# The detail panel's frame ends well above the footer advert's band.
symbols['ShopShosai'] = {'children': [
    panel_back(), frame_m(580, 700, -20),
    txt('name_txt', '', 32, BROWN, -260, -350, width=520, align='center', bold=True),
    sym('soubi_box', 'CastleClearBox', -250, -300),
    txt('money_label', 'ねだん', 24, BROWN, -80, -296, width=120, bold=True),
    txt('money_txt', '', 34, '#8a5a10', -80, -262, width=330, bold=True),
    txt('motteru_txt', '', 24, INK, -80, -214, width=330, bold=True),
    sym('fusoku_mc', 'ShopFusoku', 30, -170),
    sym('ok_btn', 'ShopBuyBtn', -110, -120),
    rect('line', [-250, -22, 500, 3], BROWN, 0.5),
    txt('rank_title', 'ランクアップに必要な石', 24, BROWN, -250, -8, width=500, bold=True),
] + stone_costs(-240, 32, True) + [
    txt('hp_next_label', 'ランクアップ後の強さ', 22, BROWN, 30, 36, width=220, bold=True),
    txt('hp_next_txt', '', 34, RED, 30, 68, width=220, bold=True),
    sym('ok_btn2', 'ShopRankUpBtn', -110, 176),
    sym('rankup_ng', 'ShopRankUpNg', -255, -14),
    close_btn(254, -350),
]}

symbols['ShopKaiho'] = {'children': [
    panel_back(), frame_m(560, 640),
    txt('title', '装備のかいほう', 32, BROWN, -250, -282, width=500, align='center', bold=True),
    txt('name_txt', '', 28, INK, -250, -236, width=500, align='center', bold=True),
    sym('soubi_box', 'CastleClearBox', -230, -190),
    txt('need_label', '必要な石', 24, BROWN, -50, -190, width=200, bold=True),
] + stone_costs(-50, -150, True) + [
    txt('note', '石をつかって設計図をかいほうすると、<br>この装備をショップで買えるようになります。', 20, INK,
        -250, 0, width=500, html=True, wrap=True, height=60),
    sym('sekkei_nashi', 'ShopSekkeiNashi', -150, 70),
    sym('ok_btn', 'ShopKaihoBtn', -120, 150),
    close_btn(234, -274),
]}

symbols['ShopKaihoOk'] = {'children': [
    panel_back(), frame_s(520, 460),
    txt('title', 'かいほうしました！', 32, RED, -250, -200, width=500, align='center', bold=True),
    sym('soubi_box', 'CastleClearBox', -75, -150),
    txt('money_txt', '', 30, '#8a5a10', -250, 14, width=500, align='center', bold=True),
    txt('note', 'ショップで買えるようになりました。', 22, INK, -250, 56, width=500, align='center'),
    sym('close_btn', 'CastleOkBtn', -120, 110),
]}

symbols['ShopRankUp'] = {'children': [
    panel_back(), frame_s(560, 480),
    txt('title', 'ランクアップしました！', 32, RED, -260, -210, width=520, align='center', bold=True),
    sym('_in_mae', 'CastleClearBox', -230, -150),
    txt('arrow', '▶', 40, BROWN, -22, -100, width=44, align='center'),
    sym('_in_ima', 'CastleClearBox', 80, -150),
    txt('money_name_mae', '', 26, '#8a5a10', -250, 10, width=190, align='center', bold=True),
    txt('money_name_ima', '', 26, '#8a5a10', 60, 10, width=190, align='center', bold=True),
    txt('note', 'これから買う装備が強くなります。', 22, INK, -250, 54, width=500, align='center'),
    sym('close_btn', 'CastleOkBtn', -120, 116),
]}

# Every popup ends 380 below its centre, where the footer advert's band begins.
shop = [modal(), frame_l(600, 740, 10),
        txt('title', 'ショップ', 34, BROWN, -200, -338, width=400, align='center', bold=True),
        sym('daijin', 'CastleMinister', -300, -352, scaleX=0.45, scaleY=0.45),
        close_btn(256, -312),
        txt('num_label', '所持数', 24, BROWN, -200, -286, width=120, align='right', bold=True),
        txt('num_txt', '', 24, BROWN, -70, -286, width=100, bold=True),
        sym('motenai', 'ShopMotenai', 74, -294)]
for i in range(1, 7):
    col, row = (i - 1) % 3, (i - 1) // 3
    shop.append(sym('btn%d' % i, 'ShopSlot', -276 + col * 186, -246 + row * 258))
shop += [
    sym('mae', 'CastlePrevBtn', -262, 286),
    txt('page_txt', '', 32, BROWN, -100, 304, width=200, align='center', bold=True),
    sym('tugi', 'CastleNextBtn', 192, 286),
    sym('kaiho', 'ShopKaiho'),
    sym('shosai', 'ShopShosai', 0, 30),
    sym('kaiho_ok', 'ShopKaihoOk'),
    sym('rankup', 'ShopRankUp'),
]
symbols['ShopPop'] = {'class': 'ShopPop', 'children': shop}

# ---------------------------------------------------------------- castle strengthening
button('KyokaOkBtn', 'M', 'きょうかする', 240, 88, 30)
sign('KyokaFusoku', ['お金がたりません'], 260, 24)
sign('KyokaMax', ['城ランクは最高です！'], 300, 24, '#2a6a20')
# The frame ends above the footer advert's band with the button clear of its
# bottom edge, the shortage sign between the cost and the button.
symbols['KyokaPop'] = {'class': 'KyokaPop', 'children': [
    modal(), frame_l(600, 736, -4),
    txt('title', '城の強化', 34, BROWN, -200, -346, width=400, align='center', bold=True),
    sym('daijin', 'CastleMinister', -300, -360, scaleX=0.45, scaleY=0.45),
    close_btn(256, -326),
    rect('siro_plate', [-130, -302, 260, 214], '#f8efd8', 1.0, radius=12),
    sym('siro', 'CastleSiroLook', -120, -296),
    txt('rank_label', 'いまの城ランク', 26, BROWN, -270, -66, width=230, align='right', bold=True),
    txt('rank_name', '', 36, RED, -30, -74, width=60, align='center', bold=True),
    rect('name_plate', [30, -72, 170, 42], INK, 0.8, radius=8),
    sym('shiro_name', 'CastleNameLabel', 40, -64),
    txt('lv_label', 'やってくる村人', 24, BROWN, -260, -18, width=520, align='center', bold=True),
    txt('murabito_lv_f', '', 30, INK, -240, 12, width=200, align='center', bold=True),
    txt('kara', '〜', 30, INK, -40, 12, width=80, align='center'),
    txt('murabito_lv_t', '', 30, INK, 40, 12, width=200, align='center', bold=True),
    txt('hp_label', 'HP', 24, BROWN, -260, 54, width=520, align='center', bold=True),
    txt('hp_name_f', '', 30, INK, -240, 82, width=200, align='center', bold=True),
    txt('kara2', '〜', 30, INK, -40, 82, width=80, align='center'),
    txt('hp_name_t', '', 30, INK, 40, 82, width=200, align='center', bold=True),
    rect('line', [-250, 122, 500, 3], BROWN, 0.5),
    txt('money_label', 'つぎの城ランクにするには', 24, BROWN, -260, 128, width=520, align='center', bold=True),
    txt('money', '', 36, '#8a5a10', -260, 154, width=520, align='center', bold=True),
    sym('fusoku_mc', 'KyokaFusoku', -130, 196),
    sym('max_mc', 'KyokaMax', -150, 196),
    sym('ok_btn', 'KyokaOkBtn', -120, 242),
]}

# Construction over the castle: frame 1 at rest (stopped, hidden); played from
# frame 2 it shows; on frame 10 the dust hides the castle while the new one is
# put in its place; after the last frame it comes back to frame 1.
KC = 24
symbols['CastleKyokaChu'] = {'frames': KC, 'mouseEnabled': False, 'mouseChildren': False,
                             'actions': {'1': ['stop', 'hide'], '2': ['show']}, 'children': [
    pic('dust1', 'KyokaDust', -150, -40, keys=[
        {'frame': 1, 'alpha': 0}, {'frame': 2, 'alpha': 0, 'scaleX': 0.5, 'scaleY': 0.5},
        {'frame': 10, 'alpha': 1, 'scaleX': 1.6, 'scaleY': 1.6, 'x': -190, 'y': -60},
        {'frame': KC, 'alpha': 0, 'scaleX': 2.0, 'scaleY': 2.0, 'x': -230, 'y': -80}]),
    pic('dust2', 'KyokaDust', 40, -10, keys=[
        {'frame': 1, 'alpha': 0}, {'frame': 3, 'alpha': 0, 'scaleX': 0.5, 'scaleY': 0.5},
        {'frame': 10, 'alpha': 1, 'scaleX': 1.5, 'scaleY': 1.5, 'x': 20, 'y': -30},
        {'frame': KC, 'alpha': 0, 'scaleX': 1.9, 'scaleY': 1.9, 'x': 10, 'y': -50}]),
    pic('dust3', 'KyokaDust', -60, -120, keys=[
        {'frame': 1, 'alpha': 0}, {'frame': 4, 'alpha': 0, 'scaleX': 0.6, 'scaleY': 0.6},
        {'frame': 10, 'alpha': 1, 'scaleX': 1.8, 'scaleY': 1.8, 'x': -90, 'y': -150},
        {'frame': KC, 'alpha': 0, 'scaleX': 2.2, 'scaleY': 2.2, 'x': -110, 'y': -170}]),
    pic('hammer_l1', 'KyokaHammer-1', -170, -30, frames=[[2, 3], [6, 7], [10, 11], [14, 15], [18, 19]]),
    pic('hammer_l2', 'KyokaHammer-2', -170, -30, frames=[[4, 5], [8, 9], [12, 13], [16, 17], [20, 21]]),
    pic('hammer_r1', 'KyokaHammer-1', 110, -60, frames=[[4, 5], [8, 9], [12, 13], [16, 17], [20, 21]]),
    pic('hammer_r2', 'KyokaHammer-2', 110, -60, frames=[[2, 3], [6, 7], [10, 11], [14, 15], [18, 19]]),
    pic('sign', 'Signboard', -80, -120, frames=[[2, KC]]),
    txt('sign_txt', '工事中', 28, CREAM, -80, -112, width=160, align='center', bold=True, frames=[[2, KC]]),
]}

# ---------------------------------------------------------------- settings
OPTION_H = 64
def option(symname, looks):
    # An option button: look 1 the first choice of its pair, look 2 the second;
    # the check mark `kotti` shows the choice in force.
    ch = [pic('bg', 'BtnM-1', scaleX=230 / 240, scaleY=OPTION_H / 80)]
    for n, t in enumerate(looks, 1):
        ch.append(txt('label%d' % n, t, 28, WHITE, 30, (OPTION_H - 28) / 2 - 4, width=190, align='center', bold=True, frame=n))
    ch.append(pic('kotti', 'IconCheck', 6, (OPTION_H - 56) / 2))
    symbols[symname] = {'frames': 2, 'actions': {'1': ['stop']}, 'mouseChildren': False, 'children': ch}
option('SetteiSoundBtn', ['オン', 'オフ'])
option('SetteiSpeedBtn', ['ふつう', 'はやい'])
option('SetteiLangBtn', ['日本語', 'English'])
button('SetteiReviewBtn', 'M', 'レビューする', 260, 84, 28)
button('SetteiShareBtn', 'M', 'シェアする', 260, 84, 28)

# Five rows of a pair each, one under the other; the popup reaches up over
# the header so that its bottom stays above the footer advert.
ROW_H = 120
ROW_TOP = -384
def option_row(title, note, first, second, n, kind='SetteiSpeedBtn'):
    y = ROW_TOP + n * (ROW_H + 4)
    return [
        pic('row_%s' % first, 'PanelRow', -270, y, scaleY=ROW_H / 120),
        txt('title_%s' % first, title, 28, BROWN, -250, y + 6, width=500, bold=True),
        txt('note_%s' % first, note, 20, INK, -250, y + 34, width=500),
        sym(first, kind, -244, y + 54),
        sym(second, kind, 14, y + 54),
    ]

symbols['SetteiPop'] = {'class': 'SetteiPop', 'children': [
    modal(), frame_l(600, 840, -40),
    txt('title', '設定', 34, BROWN, -200, -440, width=400, align='center', bold=True),
    sym('daijin', 'CastleMinister', -300, -456, scaleX=0.45, scaleY=0.45),
    close_btn(256, -420),
] + option_row('サウンド', '音楽と効果音', 'sound1', 'sound2', 0, 'SetteiSoundBtn')
  + option_row('村人のはやさ', '城にやってくる村人の歩くはやさ', 'soubi_sokudo1', 'soubi_sokudo2', 1)
  + option_row('冒険のはやさ', 'ダンジョンを進む勇者のはやさ', 'boken_sokudo1', 'boken_sokudo2', 2)
  + option_row('勇者を追いかける', 'ダンジョンの画面が先頭の勇者についていく', 'tuibi1', 'tuibi2', 3, 'SetteiSoundBtn')
  + option_row('ことば（Language）', '画面に出ることばの言語', 'lang1', 'lang2', 4, 'SetteiLangBtn') + [
    sym('review_btn', 'SetteiReviewBtn', -270, 248),
    sym('tw_btn', 'SetteiShareBtn', 10, 248),
    # the badge on the review button's upper right corner, above both buttons
    pic('review_mc', 'BadgeNew', -84, 234),
]}

# ---------------------------------------------------------------- encyclopedia
ZEN = '０１２３４５６７８９'
def zen(n):
    return ''.join(ZEN[int(d)] for d in str(n))

symbols['ZukanLock'] = {'mouseEnabled': False, 'mouseChildren': False, 'children': [
    rect('cover', [0, 0, 270, 118], '#2a2030', 0.75, radius=10),
    pic('icon', 'IconLock', 52, 40),
    txt('label', 'つぎの城', 18, CREAM, 130, 80, width=136, align='center', bold=True),
]}
symbols['ZukanBtn'] = {'mouseChildren': False, 'children': [
    pic('bg', 'PanelRow', 0, 0, scaleX=270 / 540, scaleY=118 / 120),
    sym('siro', 'CastleSiroLook', 8, 9, scaleX=0.5, scaleY=0.5),
    txt('label', '', 28, BROWN, 130, 42, width=136, align='center', bold=True),
    sym('lock', 'ZukanLock'),
]}
bg_looks = [pic('bg%d' % n, 'CastleBg%d' % n, 0, 0, scaleX=0.4, scaleY=0.4, frame=n) for n in range(1, 11)]
symbols['ZukanBgLook'] = {'frames': 10, 'actions': {'1': ['stop']}, 'children': bg_looks}
# The story button's mark: look 1 there is a story to see, look 2 there is none.
symbols['ZukanStoryMark'] = {'frames': 2, 'actions': {'1': ['stop']}, 'children': [
    txt('m1', 'ストーリーを見る', 28, WHITE, 0, 24, width=300, align='center', bold=True, frame=1),
    txt('m2', 'ストーリーはありません', 24, CREAM, 0, 26, width=300, align='center', bold=True, frame=2),
]}
# Played from frame 1 the button breathes; frame 1 stops it.
symbols['ZukanStoryBtn'] = {'frames': 24, 'mouseChildren': False, 'actions': {'24': ['play']}, 'children': [
    pic('bg', 'BtnM-1', 0, 0, scaleX=300 / 240, scaleY=84 / 80, keys=[
        {'frame': 1, 'x': 0, 'y': 0, 'scaleX': 300 / 240, 'scaleY': 84 / 80},
        {'frame': 12, 'x': -6, 'y': -3, 'scaleX': 312 / 240, 'scaleY': 90 / 80},
        {'frame': 24, 'x': 0, 'y': 0, 'scaleX': 300 / 240, 'scaleY': 84 / 80}]),
    sym('mark', 'ZukanStoryMark'),
]}
button('ZukanOpBtn', 'M', 'オープニングを見る', 320, 80, 26)
symbols['ZukanShosai'] = {'children': [
    panel_back(), frame_m(580, 750, 5),
    txt('rank_label', '城ランク', 28, BROWN, -250, -338, width=150, bold=True),
    txt('rank_name', '', 36, RED, -110, -346, width=60, align='center', bold=True),
    rect('name_plate', [-40, -344, 170, 42], INK, 0.8, radius=8),
    sym('shiro_name', 'CastleNameLabel', -30, -336),
    rect('bg_plate', [-262, -292, 264, 392], INK, 1.0, radius=6),
    sym('haikei_mc', 'ZukanBgLook', -258, -288),
    rect('siro_plate', [16, -292, 250, 210], '#f8efd8', 1.0, radius=12),
    sym('siro', 'CastleSiroLook', 21, -287),
    txt('lv_label', 'やってくる村人', 22, BROWN, 16, -66, width=250, align='center', bold=True),
    txt('murabito_lv_f', '', 26, INK, 16, -32, width=100, align='center', bold=True),
    txt('kara', '〜', 26, INK, 116, -32, width=50, align='center'),
    txt('murabito_lv_t', '', 26, INK, 166, -32, width=100, align='center', bold=True),
    txt('hp_label', 'HP', 22, BROWN, 16, 12, width=250, align='center', bold=True),
    txt('hp_name_f', '', 26, INK, 16, 44, width=100, align='center', bold=True),
    txt('kara2', '〜', 26, INK, 116, 44, width=50, align='center'),
    txt('hp_name_t', '', 26, INK, 166, 44, width=100, align='center', bold=True),
    sym('story_btn', 'ZukanStoryBtn', -150, 150),
    close_btn(254, -338),
]}
zukan = [modal(), frame_l(600, 760, 0),
         txt('title', '城の図鑑', 34, BROWN, -200, -356, width=400, align='center', bold=True),
         sym('daijin', 'CastleMinister', -300, -372, scaleX=0.45, scaleY=0.45),
         close_btn(256, -336)]
for i in range(1, 11):
    col, row = (i - 1) % 2, (i - 1) // 2
    zukan.append(sym('btn%d' % i, 'ZukanBtn', -276 + col * 282, -300 + row * 120))
zukan += [sym('op_btn', 'ZukanOpBtn', -160, 300), sym('shosai', 'ZukanShosai')]
symbols['ZukanPop'] = {'class': 'ZukanPop', 'children': zukan}

# ---------------------------------------------------------------- story
# Words under the pictures: look (rank - 2) * 2 + page, for ranks 2 to 10.
words = []
for rank in range(2, 11):
    old, new = CASTLE_NAMES[rank - 2], CASTLE_NAMES[rank - 1]
    look = (rank - 2) * 2
    words.append(txt('w%d' % (look + 1), '%sを %sに 建てかえています。<br>村人たちも 力をあわせて 大いそがし！' % (old, new),
                     24, INK, 0, 0, width=540, align='center', html=True, wrap=True, height=80, frame=look + 1))
    words.append(txt('w%d' % (look + 2), '%sが 完成しました！<br>城ランク%sの 城に 村じゅうが 大よろこび！' % (new, zen(rank)),
                     24, INK, 0, 0, width=540, align='center', html=True, wrap=True, height=80, frame=look + 2))
symbols['StoryWords'] = {'frames': 18, 'actions': {'1': ['stop']}, 'children': words}
symbols['StoryPop'] = {'class': 'StoryPop', 'children': [
    rect('cover', [-400, -800, 800, 1600], '#000000', 0.65),
    frame_m(600, 600, 0),
    txt('title', '', 34, RED, -280, -270, width=560, align='center', bold=True),
    sym('words', 'StoryWords', -270, 140),
    txt('next', '▼ タップ', 20, BROWN, 120, 236, width=150, align='right', bold=True),
    sym('dummy', 'EditorHidden', -280, -210),
    pic('haikei', 'Panel', -280, -210, scaleX=560 / 520, scaleY=340 / 240),
    sym('loding', 'StoryPageTurn', -280, -220, scaleY=360 / 420),
]}

# ---------------------------------------------------------------- help
# Eight topics that walk a new player round the whole game: title, pictures
# (name, x, y, scale) and the words.
HELP = [
    ('村人と装備', [('F-3-1', -260, -250, 1.0), ('Y-1-5', -150, -230, 1.0)],
     '王様のもとには、村人がひとりずつやってきます。<br>'
     'メッセージをタップして、持っている装備をひとつわたすと、その村人は<font color="#b03020">勇者</font>になります。<br><br>'
     '勇者の強さは「村人のHP」と「装備の強さ」を足したもの。<br>'
     'レベルの高い村人に強い装備をわたすほど、強い勇者が生まれます。'),
    ('勇者とパーティー', [('IconParty', -250, -240, 2.0), ('F-8-1', -160, -256, 1.0)],
     '勇者は４人まで集められます。４人そろうと大臣が知らせてくれます。<br><br>'
     'フッターの「冒険」ボタンから、出発できる勇者とダンジョンのレベルをえらんで冒険に出ます。<br><br>'
     '冒険から帰ると勇者たちは村にもどり、１日が進みます。また新しい村人をむかえましょう。'),
    ('冒険とアイテム', [('Item1', -250, -236, 1.5), ('Item2', -170, -236, 1.5)],
     'ダンジョンは地下１Ｆから地下１０Ｆまで。勇者たちは自分で歩き、出会ったモンスターとたたかいます。<br><br>'
     'とちゅうで石やアイテムを拾います。<font color="#b03020">回復アイテム</font>と<font color="#b03020">強化アイテム</font>は、冒険の画面のボタンでつかえます。<br><br>'
     '地下１０Ｆのさいごまでたどりつけばクリア！新しいレベルのダンジョンがひらかれます。'),
    ('お金と石', [('IconGold', -250, -236, 2.0), ('Stone1', -180, -236, 1.5), ('Stone2', -124, -236, 1.5), ('Stone3', -68, -236, 1.5)],
     'モンスターをたおすと<font color="#8a5a10">お金（G）</font>が手に入ります。<br>'
     'ダンジョンには<font color="#b05820">銅</font>・<font color="#707080">銀</font>・<font color="#a08000">金</font>の石が落ちています。<br><br>'
     'お金はショップで装備を買うときと、城を強化するときにつかいます。<br>'
     '石は、装備のかいほうとランクアップにつかいます。'),
    ('ショップ', [('Y-3-5', -260, -250, 1.0), ('IconLock', -160, -230, 1.5)],
     'ショップには３０種類の装備がならびます。<br><br>'
     '<font color="#b03020">かいほう</font>：新しいダンジョンがひらかれるたびに、３つずつ設計図が手に入ります。石をはらってかいほうすると、お金で買えるようになります。<br><br>'
     '<font color="#b03020">ランクアップ</font>：石をはらうと、その装備のランクが上がり、これから買う装備が強くなります。持っている装備はそのままです。'),
    ('城の強化', [('Castle2', -270, -270, 0.5), ('Castle3', -150, -270, 0.5)],
     'フッターの「城強化」ボタンから、お金をはらって城ランクを上げられます。城ランクは１０まで。<br><br>'
     '城ランクが上がると、城が新しくなり、<font color="#b03020">よりレベルの高い村人</font>がやってくるようになります。<br><br>'
     'ランクが上がるたびに、城のストーリーが見られます。'),
    ('図鑑', [('Castle10', -270, -270, 0.5), ('IconRank', -140, -236, 2.0)],
     'フッターの「図鑑」ボタンで、これまでの城ランクを見られます。<br><br>'
     'ランクをタップすると、そのランクでやってくる村人のレベルとHPがわかります。<br>'
     '「ストーリーを見る」で、城ができたときのお話をもう一度見られます。<br>'
     'オープニングを見なおすこともできます。'),
    ('設定', [('IconSpeed1', -250, -240, 1.0), ('IconSpeed2', -190, -240, 1.0), ('IconCheck', -126, -236, 1.0)],
     'フッターの「設定」ボタンで、つぎのことをえらべます。<br><br>'
     '・サウンドのオン／オフ<br>'
     '・城にやってくる村人の歩くはやさ<br>'
     '・ダンジョンを進む勇者のはやさ<br><br>'
     '城の画面の右上のボタンでも、村人のはやさをその場で切りかえられます。'),
]
looks = []
for n, (title, pics, body) in enumerate(HELP, 1):
    looks.append(txt('title%d' % n, title, 32, BROWN, -40, -236, width=290, bold=True, frame=n))
    for k, (picture, x, y, sc) in enumerate(pics, 1):
        looks.append(pic('pic%d_%d' % (n, k), picture, x, y, scaleX=sc, scaleY=sc, frame=n))
    looks.append(txt('body%d' % n, body, 23, INK, -250, -140, width=500, html=True, wrap=True, height=420, frame=n))
symbols['HelpTopics'] = {'frames': len(HELP), 'actions': {'1': ['stop']}, 'children': looks}
symbols['HelpShosai'] = {'children': [
    panel_back(), frame_m(580, 700, 20),
    sym('_in', 'HelpTopics'),
    sym('close_btn', 'CastleOkBtn', -120, 260),
]}
# A topic button, one look per topic: its number and title.
HELP_ROW_H = 64
HELP_ROW_STEP = 74
symbols['HelpBtn'] = {'frames': len(HELP), 'actions': {'1': ['stop']}, 'mouseChildren': False, 'children': [
    pic('bg', 'PanelRow', 0, 0, scaleX=500 / 540, scaleY=HELP_ROW_H / 120),
    txt('arrow', '▶', 24, BROWN, 460, 18, width=30),
] + [c for n, (title, _, _) in enumerate(HELP, 1) for c in (
    txt('no%d' % n, zen(n), 26, RED, 16, 16, width=40, bold=True, frame=n),
    txt('label%d' % n, title, 28, BROWN, 60, 14, width=400, bold=True, frame=n))]}
# The frame ends above the footer advert's band; the last row keeps clear of
# its bottom edge.
help_ch = [modal(), frame_l(600, 736, -4),
           txt('title', 'ヘルプ', 34, BROWN, -200, -346, width=400, align='center', bold=True),
           sym('daijin', 'CastleMinister', -300, -362, scaleX=0.45, scaleY=0.45),
           close_btn(256, -326),
           txt('lead', 'しりたいことをタップしてください', 22, INK, -250, -294, width=500, align='center')]
for i, (title, _, _) in enumerate(HELP, 1):
    help_ch.append(sym('btn%d' % i, 'HelpBtn', -250, -260 + (i - 1) * HELP_ROW_STEP))
help_ch.append(sym('shosai', 'HelpShosai'))
symbols['HelpPop'] = {'class': 'HelpPop', 'children': help_ch}

# ---------------------------------------------------------------- other apps
app_looks = [pic('a%d' % n, 'AppIcon%d' % n, 0, 0, frame=n) for n in range(1, 8)]
symbols['AsobuIcon'] = {'frames': 7, 'actions': {'1': ['stop']}, 'children': app_looks}
symbols['AsobuBtn'] = {'mouseChildren': False, 'children': [
    sym('icon', 'AsobuIcon', 24, 0),
    txt('label', '', 20, BROWN, -10, 116, width=180, align='center', bold=True),
]}
asobu = [modal(), frame_l(600, 760, 0),
         txt('title', 'ほかのアプリで あそぶ', 32, BROWN, -200, -356, width=400, align='center', bold=True),
         pic('osama', 'King-1', -300, -376, scaleX=0.45, scaleY=0.45),
         close_btn(256, -336)]
for i in range(1, 8):
    col, row = (i - 1) % 3, (i - 1) // 3
    asobu.append(sym('btn%d' % i, 'AsobuBtn', -250 + col * 180, -280 + row * 190))
symbols['AsobuPop'] = {'class': 'AsobuPop', 'children': asobu}

json.dump({'symbols': symbols}, open(OUT + '/castle_popups.json', 'w'), ensure_ascii=False, indent=1)
