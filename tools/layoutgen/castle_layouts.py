#!/usr/bin/env python3
# Writes the castle screen's layouts (assets/library/castle*.json).
import json, sys
import os
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'library')

from layoutkit import *

symbols = {}

def button(symname, kit, label, w, h, size=28, color=WHITE):
    symbols[symname] = button_symbol(kit, label, w, h, size, color)

button('CastleShopBtn', 'S', 'ショップ', 136, 84, 26)
button('CastleHelpBtn', 'S', 'ヘルプ', 136, 84, 26)
button('CastleAsobuBtn', 'S', 'アプリ', 136, 84, 26)
button('CastleTestBtn', 'S', '背景', 136, 84, 26)
button('CastleShareBtn', 'S', 'シェア', 136, 84, 26)
for n, lbl in [('Zukan', '図鑑'), ('Settei', '設定'), ('ShojiSoubi', '装備'), ('Kyoka', '城強化'), ('Boken', '冒険')]:
    button('Castle%sBtn' % n, 'S', lbl, 120, 80, 28)
button('CastleOkBtn', 'M', 'OK', 240, 88, 32)
button('CastleReviewOkBtn', 'M', 'レビューする', 240, 88, 28)
button('CastleReviewNgBtn', 'M', 'しない', 240, 88, 28)
button('CastleGiveBtn', 'M', 'わたす', 220, 88, 30)
button('CastleThrowBtn', 'M', 'すてる', 220, 88, 30)
button('CastleCancelBtn', 'M', 'やめる', 220, 88, 30)
symbols['CastleCloseBtn'] = {'mouseChildren': False, 'children': [pic('bg', 'BtnClose-1', -44, -44, scaleX=88 / 72, scaleY=88 / 72)]}
symbols['CastlePrevBtn'] = {'mouseChildren': False, 'children': [rect('hit', [-16, -6, 96, 92], '#000000', 0.0), pic('bg', 'BtnPrev', 0, 0, scaleX=1.1, scaleY=1.1)]}
symbols['CastleNextBtn'] = {'mouseChildren': False, 'children': [rect('hit', [-16, -6, 96, 92], '#000000', 0.0), pic('bg', 'BtnNext', 0, 0, scaleX=1.1, scaleY=1.1)]}

# The bottom 100 units of the screen belong to the footer advert, a view that
# lies above everything drawn: the footer ends at FOOTER_BOTTOM, and the
# castle grounds with the king, the minister, the villager's stop and the
# message box are drawn SCENE_LIFT higher than the backdrop pictures were
# painted, so that all of it fits above the footer.
FOOTER_BOTTOM = 860
FOOTER_H = 120
SCENE_LIFT = 70

# ---- backdrop: one look per castle rank, each with its own buttons and icon-ad marker
# The castle's name at each rank, one line per rank; the story's ending reads
# the same file (tools/storygen).
CASTLE_NAMES = open(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'library', 'castle_names.txt'), encoding='utf-8').read().split()
assert len(CASTLE_NAMES) == 10, CASTLE_NAMES
bd_children = []
for n in range(1, 11):
    # The highest castles reach the sky; their buttons sit a little lower.
    by = 136 if n <= 6 else 150
    symbols['CastleLook%d' % n] = {'children': [
        pic('bg', 'CastleBg%d' % n, 0, -SCENE_LIFT),
        sym('shop_btn', 'CastleShopBtn', 8, by),
        sym('help_btn', 'CastleHelpBtn', 8, by + 96),
        sym('asobu_btn', 'CastleAsobuBtn', 496, by),
        sym('ad1', 'EditorHidden', 224, by + 96),
    ]}
    bd_children.append(sym('look%d' % n, 'CastleLook%d' % n, frame=n))
symbols['CastleBackdrop'] = {'frames': 10, 'children': bd_children, 'actions': {'1': ['stop']}}

# ---- header
def counter_icon(name, picture, x, y, scale=1.0):
    return pic(name, picture, x, y, scaleX=scale, scaleY=scale)

name_looks = [txt('name%d' % n, CASTLE_NAMES[n - 1], 22, CREAM, 0, 0, width=150, bold=True, frame=n) for n in range(1, 11)]
symbols['CastleNameLabel'] = {'frames': 10, 'children': name_looks, 'actions': {'1': ['stop']}}

# The speed switch stands at the right end of the header, over both rows.
SPEED_W = 84
symbols['CastleSpeedBtn'] = {'frames': 2, 'mouseChildren': False, 'actions': {'1': ['stop']}, 'children': [
    rect('plate', [0, 0, SPEED_W, 104], '#2a1810', 0.55, radius=10),
    pic('icon1', 'IconSpeed1', (SPEED_W - 48) // 2, 8, frame=1),
    pic('icon2', 'IconSpeed2', (SPEED_W - 48) // 2, 8, frame=2),
    txt('label1', 'ふつう', 22, CREAM, 0, 62, width=SPEED_W, align='center', bold=True, frame=1),
    txt('label2', 'はやい', 22, GOLD, 0, 62, width=SPEED_W, align='center', bold=True, frame=2),
]}

# Laid out for the largest values the counters can hold (999999 of gold and of
# each stone, 99 of each item, day 9999, rank 10 beside the longest castle
# name): each text box is as wide as its widest value in the game's font, and
# the next icon starts after it. tests/castle/HeaderLayoutTest measures it.
symbols['CastleHeader'] = {'children': [
    pic('bar', 'HeaderBar'),
    counter_icon('icon_day', 'IconDay', 6, 14),
    txt('day_txt', '', 26, CREAM, 40, 12, width=124, bold=True),
    counter_icon('icon_gold', 'IconGold', 168, 14),
    txt('point_txt', '', 26, GOLD, 202, 12, width=128, bold=True),
    counter_icon('icon_rank', 'IconRank', 336, 14),
    txt('rank_txt', '', 26, CREAM, 370, 12, width=34, bold=True),
    sym('shiro_name', 'CastleNameLabel', 408, 16),
    counter_icon('icon_ishi1', 'Stone1', 6, 68),
    txt('ishi1_txt', '', 20, '#ffc898', 40, 72, width=100, bold=True),
    counter_icon('icon_ishi2', 'Stone2', 142, 68),
    txt('ishi2_txt', '', 20, '#e0e4f0', 176, 72, width=100, bold=True),
    counter_icon('icon_ishi3', 'Stone3', 278, 68),
    txt('ishi3_txt', '', 20, GOLD, 312, 72, width=100, bold=True),
    counter_icon('icon_item1', 'Item1', 414, 69, 0.75),
    txt('item1_txt', '', 22, CREAM, 446, 71, width=30, bold=True),
    counter_icon('icon_item2', 'Item2', 480, 69, 0.75),
    txt('item2_txt', '', 22, CREAM, 512, 71, width=30, bold=True),
    sym('speed_btn', 'CastleSpeedBtn', 640 - SPEED_W - 6, 8),
]}

# ---- footer
party = []
for n in range(0, 5):
    party.append(txt('num%d' % n, '出発できる勇者 %s／４' % '０１２３４'[n], 24, GOLD if n == 4 else WHITE, 40, 0, width=360, bold=True, frame=n + 1))
symbols['CastlePartyCounter'] = {'frames': 5, 'actions': {'1': ['stop']}, 'children': [
    rect('plate', [0, -4, 300, 36], INK, 0.6, radius=8), pic('icon', 'IconParty', 4, 0)] + party}

fbtns = []
for i, (n, inst) in enumerate([('Zukan', 'zukan_btn'), ('Settei', 'settei_btn'), ('ShojiSoubi', 'shoji_soubi_btn'), ('Kyoka', 'kyoka_btn'), ('Boken', 'boken_btn')]):
    fbtns.append(sym(inst, 'Castle%sBtn' % n, 8 + i * 126, 34))
symbols['CastleFooter'] = {'children': [pic('bar', 'FooterBar', scaleY=FOOTER_H / 140), sym('boken_num_mc', 'CastlePartyCounter', 12, 4)] + fbtns}

# ---- king and minister: frame 1 at rest; played from frame 1 they talk and stop at rest
def talker(symname, base):
    symbols[symname] = {'frames': 24, 'actions': {'1': ['stop'], '24': ['stop']}, 'children': [
        pic('rest', base + '-1', frames=[[1, 1], [5, 7], [11, 13], [17, 19], [23, 24]]),
        pic('talk', base + '-2', frames=[[2, 4], [8, 10], [14, 16], [20, 22]]),
    ]}
talker('CastleKing', 'King')
talker('CastleMinister', 'Minister')

# ---- villager: inner holder `_in` with the placeholder figure, and the name tag
symbols['MurabitoName'] = {'children': [
    rect('plate', [-56, -18, 112, 36], INK, 0.75, radius=8),
    txt('name1', '', 24, GOLD, -52, -15, width=40, align='center', bold=True),
    txt('lv', 'Lv', 18, CREAM, -14, -10, width=30, bold=True),
    txt('name2', '', 22, WHITE, 10, -14, width=44, align='left', bold=True),
]}
symbols['MurabitoInner'] = {'children': [pic('dummy', 'F-1-5', -48, -56)]}
symbols['Murabito'] = {'class': 'Murabito', 'children': [
    sym('_in', 'MurabitoInner'),
    sym('name_mc', 'MurabitoName', 0, -78),
]}

# ---- message box and its templates: it ends where the footer begins
MSG_H = 160
symbols['CastleMsgBox'] = {'mouseChildren': False, 'children': [
    pic('bg', 'MsgBox', 0, 0, scaleY=MSG_H / 200),
    txt('msg_txt', '', 27, WHITE, 24, 16, width=552, html=True, wrap=True, height=MSG_H - 30),
    txt('next_txt', '▼', 22, GOLD, 548, MSG_H - 32, width=30),
]}
NAME = "<font color='#f8e878'>%s</font>"
TEMPLATES = {
    1: "おお、" + NAME % 'AAAAAA' + "よ、よくぞ参った。<br>そなたに装備を授けよう。<br><font color='#a8e0ff'>（タップして装備をえらぶ）</font>",
    2: NAME % 'AAAAAA' + "を<br>" + NAME % 'BBBBBB' + "にわたした。",
    5: NAME % 'AAAAAA' + "は<br>" + NAME % 'BBBBBB' + "になりました！<br>王様のために はたらくのですぞ。",
    6: "勇者が４人そろいましたぞ！<br>さっそく冒険に出発しましょう。<br><font color='#a8e0ff'>（タップして出発のじゅんび）</font>",
}
masta = []
for n in range(1, 7):
    if n in TEMPLATES:
        masta.append(txt('txt%d' % n, TEMPLATES[n], 27, WHITE, 0, 0, width=552, html=True, wrap=True, frame=n))
symbols['CastleMsgMasta'] = {'frames': 6, 'actions': {'1': ['stop']}, 'children': masta}

# ---- day-start banner holder (its `_in` is the shared DayBanner)
symbols['CastleStartPop'] = {'mouseChildren': False, 'mouseEnabled': False, 'children': [sym('_in', 'DayBanner')]}

# ---- the equipment icon holder
symbols['CastleSoubiIcon'] = {'children': [rect('plate', [-6, -6, 92, 92], INK, 0.6, radius=12), sym('holder', 'PicHolder', -1, -1)]}

# ---- one-off popups (centred on their origin; `haikei` covers the screen)
symbols['CastleFirstPop'] = {'children': [
    modal(), frame_s(560, 520),
    txt('title', 'ようこそ、王様の城へ！', 34, BROWN, -260, -230, width=520, align='center', bold=True),
    txt('body', '村人に装備をわたして<br>勇者にしよう。<br>勇者が４人そろったら<br>ダンジョンへ冒険に出発！<br>かせいだお金と石で<br>装備と城を強くしよう。',
        26, INK, -240, -160, width=480, html=True, wrap=True, height=220),
    sym('ok_btn', 'CastleOkBtn', -120, 140),
]}
symbols['CastleReviewPop'] = {'children': [
    modal(), frame_s(580, 520),
    txt('title', 'おねがい', 34, BROWN, -270, -230, width=540, align='center', bold=True),
    txt('body', 'このゲームを楽しんでいただけたら、<br>レビューで応援してください！<br>お礼に<font color=\'#b05820\'>銅の石を100コ</font>さしあげます。',
        26, INK, -250, -160, width=500, html=True, wrap=True, height=220),
    sym('ok_btn', 'CastleReviewOkBtn', -256, 140),
    sym('ng_btn', 'CastleReviewNgBtn', 16, 140),
]}

def equip_box(symname):
    symbols[symname] = {'children': [
        rect('plate', [0, 0, 150, 150], '#f8efd8', 1.0, radius=10),
        sym('icon', 'PicHolder', 34, 4),
        txt('rank_label', 'ランク', 22, BROWN, 4, 88, width=74, align='right', bold=True),
        txt('rank_txt', '', 22, BROWN, 84, 88, width=62, bold=True),
        txt('hp_label', '強さ', 22, INK, 4, 116, width=74, align='right', bold=True),
        txt('hp_txt', '', 22, INK, 84, 116, width=62, bold=True),
    ]}
equip_box('CastleClearBox')

mark_looks = [pic('mark%d' % n, 'LevelMark%d' % n, 0, 0, frame=n) for n in range(1, 11)]
symbols['CastleStageMark'] = {'frames': 10, 'actions': {'1': ['stop']}, 'children': mark_looks}

symbols['CastleClearPop'] = {'frames': 2, 'actions': {'1': ['stop']}, 'children': [
    modal(), frame_l(600, 790, -15),
    txt('title1', 'ダンジョンクリア！', 40, '#b03020', -290, -380, width=580, align='center', bold=True, frame=1),
    txt('title2', '全ステージ制覇！', 40, '#b03020', -290, -380, width=580, align='center', bold=True, frame=2),
    sym('pic', 'PicHolder', -257, -310, scaleX=0.8, scaleY=0.8, frame=1),
    sym('stage_mark', 'CastleStageMark', -270, -330, frame=1),
    txt('stage_txt1', '', 30, BROWN, -260, -170, width=110, bold=True),
    txt('stage_txt2', '', 30, BROWN, -180, -170, width=440, bold=True),
    txt('msg1', '新しいダンジョンがひらかれた！<br>ショップに新しい装備がならびます。', 26, INK, -260, -118, width=520, html=True, wrap=True, height=80, frame=1),
    sym('box1', 'CastleClearBox', -245, -20, frame=1),
    sym('box2', 'CastleClearBox', -75, -20, frame=1),
    sym('box3', 'CastleClearBox', 95, -20, frame=1),
    pic('crown', 'Castle10', -120, -110, frame=2),
    txt('msg2', 'すべてのダンジョンを制覇した！<br>王様の城に平和がおとずれます。', 26, INK, -260, 110, width=520, html=True, wrap=True, height=80, frame=2),
    sym('ok_btn', 'CastleOkBtn', -120, 260),
]}

# strengthening complete: filled by the castle screen, wired by the strengthening popup
siro_mae = [pic('c%d' % n, 'Castle%d' % n, 0, 0, frame=n) for n in range(1, 11)]
symbols['CastleSiroLook'] = {'frames': 10, 'actions': {'1': ['stop']}, 'children': siro_mae}
symbols['CastleKyokaOKPop'] = {'children': [
    modal(), frame_l(600, 780, -10),
    txt('title', '城の強化が完了しました！', 34, '#b03020', -290, -370, width=580, align='center', bold=True),
    sym('siro_mae', 'CastleSiroLook', -280, -300, scaleX=0.9, scaleY=0.9),
    txt('arrow', '▶', 40, BROWN, -22, -230, width=44, align='center'),
    sym('siro_ima', 'CastleSiroLook', 64, -300, scaleX=0.9, scaleY=0.9),
    txt('rank_label', '城ランク', 28, BROWN, -260, -90, width=160, bold=True),
    txt('rank_txt', '', 36, '#b03020', -100, -96, width=80, bold=True),
    rect('name_plate', [-10, -94, 170, 42], INK, 0.8, radius=8),
    sym('shiro_name', 'CastleNameLabel', 0, -86),
    txt('lv_label', 'やってくる村人', 26, BROWN, -260, -20, width=520, bold=True),
    txt('murabito_lv_f', '', 30, INK, -240, 24, width=200, align='center', bold=True),
    txt('kara', '〜', 30, INK, -40, 24, width=80, align='center'),
    txt('murabito_lv_t', '', 30, INK, 40, 24, width=200, align='center', bold=True),
    txt('hp_label', 'HP', 26, BROWN, -260, 80, width=80, bold=True),
    txt('hp_name_f', '', 30, INK, -240, 116, width=200, align='center', bold=True),
    txt('kara2', '〜', 30, INK, -40, 116, width=80, align='center'),
    txt('hp_name_t', '', 30, INK, 40, 116, width=200, align='center', bold=True),
    sym('ok_btn', 'CastleOkBtn', -120, 250),
]}

# ---- the screen
symbols['GameScene'] = {'children': [
    # Sky above and grass below the backdrop, seen on screens taller than the
    # stage where the header and footer move out to the screen's edges.
    rect('sky_fill', [0, -400, 640, 400], '#78b8e8'),
    rect('grass_fill', [0, 960 - SCENE_LIFT, 640, 400 + SCENE_LIFT], '#4a8a3a'),
    sym('siro_haikei', 'CastleBackdrop'),
    sym('osama', 'CastleKing', 70, 398 - SCENE_LIFT),
    sym('daijin', 'CastleMinister', 410, 398 - SCENE_LIFT),
    # The villager stops in front of the king and comes in from under the
    # footer advert, the walk as long as before the lift.
    sym('target', 'EditorHidden', 320, 586 - SCENE_LIFT),
    sym('target2', 'EditorHidden', 320, 990 - SCENE_LIFT),
    sym('murabito', 'Murabito', 320, 990 - SCENE_LIFT),
    sym('soubi_mc', 'CastleSoubiIcon', 400, 470 - SCENE_LIFT),
    sym('msg_mc', 'CastleMsgBox', 20, FOOTER_BOTTOM - FOOTER_H - MSG_H),
    sym('msg_masta', 'CastleMsgMasta', -3000, 0, visible=False),
    sym('tw_btn', 'CastleShareBtn', 496, 560 - SCENE_LIFT),
    sym('test_btn', 'CastleTestBtn', 8, 330),
    sym('fotter', 'CastleFooter', 0, FOOTER_BOTTOM - FOOTER_H),
    sym('header', 'CastleHeader'),
    sym('start_pop', 'CastleStartPop', 320, 480),
    sym('popups', 'CastlePopLayer'),
    sym('kyokaChu', 'CastleKyokaChu', 320, 330),
    sym('header_dummy', 'CastleHeader', mouseChildren=False),
    sym('kyokaOKPop', 'CastleKyokaOKPop', 320, 480),
    # The story lies above the popups that open it.
    sym('storyPop', 'StoryPop', -3000, 480, visible=False),
    sym('clearPop', 'CastleClearPop', 320, 480),
    sym('review_pop', 'CastleReviewPop', 320, 480),
    sym('first_pop', 'CastleFirstPop', 320, 480),
]}

# The popups of the castle, in the order they are prepared; a popup of another
# subsystem joins by adding its instance here.
symbols['CastlePopLayer'] = {'children': [
    sym('shojiSoubiPop', 'ShojiSoubiPop', -3000, 480, visible=False),
    sym('soubiPop', 'SoubiPop', -3000, 480, visible=False),
    sym('shopPop', 'ShopPop', -3000, 480, visible=False),
    sym('kyokaPop', 'KyokaPop', -3000, 480, visible=False),
    sym('setteiPop', 'SetteiPop', -3000, 480, visible=False),
    sym('zukanPop', 'ZukanPop', -3000, 480, visible=False),
    sym('helpPop', 'HelpPop', -3000, 480, visible=False),
    sym('asobuPop', 'AsobuPop', -3000, 480, visible=False),
    sym('bokenPop', 'BokenPop', -3000, 480, visible=False),
]}

json.dump({'symbols': symbols}, open(OUT + '/castle.json', 'w'), ensure_ascii=False, indent=1)

# ---------------------------------------------------------------- the two owned-list popups
pops = {}
def slot_box(name):
    return [
        sym('icon', 'PicHolder', 12, 10),
        txt('rank_label', 'ランク', 24, BROWN, 116, 58, width=80, bold=True),
        txt('rank_txt', '', 24, BROWN, 196, 58, width=90, bold=True),
        txt('hp_label', '強さ', 24, INK, 290, 58, width=56, bold=True),
        txt('hp_txt', '', 24, INK, 346, 58, width=144, bold=True),
    ]

pops['SoubiPopSlot'] = {'mouseChildren': False, 'children': [
    pic('row', 'PanelRow', 0, 0, scaleY=104 / 120),
    txt('no_txt', '', 22, BROWN, 484, 8, width=44, align='right', bold=True),
    sym('soubi_box', 'SoubiPopSlotBox'),
    sym('lock', 'SoubiPopLock'),
]}
pops['SoubiPopSlotBox'] = {'children': slot_box('') + [txt('name_txt', '', 26, INK, 116, 14, width=360, bold=True)]}
pops['SoubiPopLock'] = {'children': [
    rect('cover', [0, 0, 540, 104], '#6a5a50', 0.55, radius=6),
    pic('icon', 'IconLock', 36, 36),
    txt('empty_txt', 'あき', 24, CREAM, 116, 38, width=200, bold=True),
]}
pops['ShojiSoubiPopSlot'] = pops['SoubiPopSlot']  # same row: name, rank, strength, icon

pops['SoubiPopMsg'] = {'frames': 2, 'actions': {'1': ['stop']}, 'children': [
    txt('msg1', 'この村人にわたす装備をえらんでください。', 24, BROWN, 0, 0, width=540, align='center', bold=True, frame=1),
    txt('msg2', '装備を持っていません。<br>ショップで買ってから話しかけてください。', 24, '#b03020', 0, -10, width=540, align='center', bold=True, html=True, wrap=True, frame=2),
]}

def kakunin(title, note, ok_sym, with_total):
    ch = [
        rect('haikei', [-300, -400, 600, 800], '#000000', 0.5),
        frame_s(540, 500 if with_total else 460),
        txt('title', title, 30, BROWN, -250, -215 if with_total else -195, width=500, align='center', bold=True),
        rect('plate', [-70, -160, 140, 120], '#f8efd8', 1.0, radius=10, **({} if with_total else {'y': 20})),
        sym('icon', 'PicHolder', -41, -141 if with_total else -121),
        txt('name_txt', '', 30, INK, -250, -30 if with_total else -10, width=500, align='center', bold=True),
        txt('rank_label', 'ランク', 26, BROWN, -250, 10 if with_total else 30, width=190, align='right', bold=True),
        txt('rank_txt', '', 26, BROWN, -54, 10 if with_total else 30, width=70, bold=True),
        txt('hp_label', '強さ', 26, BROWN, 24, 10 if with_total else 30, width=56, bold=True),
        txt('hp_txt', '', 26, BROWN, 82, 10 if with_total else 30, width=168, bold=True),
    ]
    if with_total:
        ch.append(txt('total_label', '合計HP', 30, '#b03020', -250, 52, width=244, align='right', bold=True))
        ch.append(txt('total_txt', '', 30, '#b03020', 6, 52, width=244, bold=True))
    if note:
        ch.append(txt('note_txt', note, 22, '#b03020', -250, 70, width=500, align='center'))
    ch += [sym('ok_btn', ok_sym, -236, 120 if with_total else 116), sym('ng_btn', 'CastleCancelBtn', 16, 120 if with_total else 116)]
    return {'children': ch}

pops['SoubiPopKakunin'] = kakunin('この装備をわたしますか？', None, 'CastleGiveBtn', True)
pops['ShojiSoubiPopKakunin'] = kakunin('この装備をすてますか？', '（すてた装備のお金はもどりません）', 'CastleThrowBtn', False)

# The popups end 380 below their centre, above the footer advert's band.
def pop_frame(title):
    return [modal(), frame_l(600, 800, -20),
            txt('title', title, 34, BROWN, -250, -392, width=500, align='center', bold=True)]

soubi = {'class': 'SoubiPop', 'children': pop_frame('装備をわたす') + [
    sym('daijin', 'CastleMinister', -286, -352, scaleX=0.6, scaleY=0.6),
    rect('mura_plate', [0, 0, 120, 130], '#f8efd8', 1.0, x=-180, y=-346, radius=10),
    sym('mura_pic', 'PicHolder', -173, -338),
    txt('mura_name', '', 30, INK, -46, -342, width=250, bold=True),
    txt('mura_lv_label', 'Lv', 26, BROWN, -46, -300, width=36, bold=True),
    txt('mura_lv', '', 26, BROWN, -8, -300, width=92, bold=True),
    txt('mura_hp_label', 'HP', 26, BROWN, 84, -300, width=44, bold=True),
    txt('mura_hp', '', 26, BROWN, 130, -300, width=154, bold=True),
    txt('num_label', '所持数', 26, BROWN, -46, -256, width=100, bold=True),
    txt('num_txt', '', 26, BROWN, 44, -256, width=200, bold=True),
    sym('msg', 'SoubiPopMsg', -270, -200),
] + [sym('list%d' % i, 'SoubiPopSlot', -270, -150 + (i - 1) * 108) for i in range(1, 5)] + [
    sym('mae_btn', 'CastlePrevBtn', -262, 282),
    txt('page_txt', '', 32, BROWN, -100, 300, width=200, align='center', bold=True),
    sym('tugi_btn', 'CastleNextBtn', 192, 282),
    sym('close_btn', 'CastleCloseBtn', 258, -378),
    sym('kakunin', 'SoubiPopKakunin'),
]}
pops['SoubiPop'] = soubi

shoji = {'class': 'ShojiSoubiPop', 'children': pop_frame('持っている装備') + [
    txt('num_label', '所持数', 26, BROWN, -250, -344, width=240, align='right', bold=True),
    txt('num_txt', '', 26, BROWN, 6, -344, width=240, bold=True),
] + [sym('list%d' % i, 'ShojiSoubiPopSlot', -270, -300 + (i - 1) * 114) for i in range(1, 6)] + [
    sym('mae_btn', 'CastlePrevBtn', -262, 290),
    txt('page_txt', '', 32, BROWN, -100, 308, width=200, align='center', bold=True),
    sym('tugi_btn', 'CastleNextBtn', 192, 290),
    sym('close_btn', 'CastleCloseBtn', 258, -378),
    sym('kakunin', 'ShojiSoubiPopKakunin'),
]}
pops['ShojiSoubiPop'] = shoji

json.dump({'symbols': pops}, open(OUT + '/castle_soubi.json', 'w'), ensure_ascii=False, indent=1)
