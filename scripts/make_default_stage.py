#!/usr/bin/env python3
"""Writes game/default/stg4/Default.stg4_000.json, the default game's stage, and
Arena.stg4_000.json, its fighting section alone (a short stage that the
scripted fight of scripts/check_state_hash.sh plays).

The stage is laid out here as a few sections from left to right, each showing
what the engine does: walking, running, ducking and the held jump of the hero;
enemies that patrol (turning at walls and at ledge edges), fly in a circle,
fly back and forth and warp; a moving platform over a pit; conveyors, ice, a
spring and mud that forbids jumping; a climb to the top that scrolls the
camera up; then the fights: the hero's shot (C) and sword (V), enemies that
shoot in several formations, one that summons bats, a block that heals, a
star of invincibility, an extra life, and a boss whose defeat leaves the goal.
Run it after
changing the layout and commit both files:

    scripts/make_default_stage.py
"""
import json
import pathlib

WIDTH, HEIGHT = 170, 20
GROUND = 18  # the ground's top row; the hero stands on row 17

# Common palette blocks (game/default/CommonPalette.cplt4.json).
GROUND_BLOCK, BRICK = 1, 2
# Block chips of bmp\Block.bmp (tools/q4assets/pictures/blocks.cpp).
CHIP_DIRT, CHIP_STONE, CHIP_ICE, CHIP_DOOR = 5, 6, 8, 12
CHIP_BELT_LEFT, CHIP_BELT_RIGHT, CHIP_SPRING = 13, 14, 15
# Character pictures of bmp\Chara.bmp, and their animation sets.
PIC_HERO, PIC_BEETLE, PIC_RUNNER, PIC_BAT, PIC_LIFT = 1, 2, 3, 4, 5
SET_HERO, SET_WALKER, SET_FLYER = 1, 2, 3
FLY_THROUGH = 1  # a movement type: flies through the blocks
# Key indices of a key step: the directions, then any button and buttons 1..8.
KEY_LEFT, KEY_RIGHT, KEY_DOWN, KEY_DOWN_LEFT, KEY_DOWN_RIGHT = 1, 2, 4, 6, 8
KEY_BUTTON1, KEY_BUTTON2, KEY_BUTTON3, KEY_BUTTON4 = 11, 12, 13, 14
KEY_ALL, KEY_ANY = 0, 1  # a key step holds when all its keys do, or any one
# Flow command types.
CMD_WAIT, CMD_LINEAR, CMD_GROUND_TURN, CMD_CIRCLE, CMD_JUMP, CMD_WARP = 1, 2, 3, 4, 10, 20
CMD_SHOT, CMD_SWORD, CMD_SUMMON_CHARA, CMD_SUMMON_ITEM, CMD_FLOW = 11, 12, 14, 15, 16
CMD_STATUS2 = 23
# The same commands in the item numbering (flow type - 15).
ITEM_CMD_FLOW_CHANGE, ITEM_CMD_STAGE_CLEAR, ITEM_CMD_STATUS2 = 1, 2, 8
STATUS2_INVINCIBLE = 4
# Shot formations and movement types.
LINE_A, FAN, BURST, SURROUND = 0, 2, 4, 5
AIM_AT_HERO = 1
AIM_SUBJECT_HERO = 1
# Shot chips of bmp\Shot.bmp (tools/q4assets/pictures/shots.cpp).
SHOT_BALL, SHOT_FIRE, SHOT_STAR, SHOT_ORB, SHOT_FLAME = 1, 2, 4, 5, 8
SWORD = 1  # game/default/database/SwordType.dat.json
HIT_EFFECT = 1  # game/default/database/Effect.dat.json
TRIGGER_DIED = 3
# Move directions.
DIR_FRONT, DIR_BACK, DIR_LEFT, DIR_RIGHT, DIR_DOWN = 0, 1, 2, 3, 7
TRIGGER_BLOCK_LEFT_RIGHT = 10
ANIME_DUCK = 5  # game/default/database/Anime.dat.json

# Inheritance flags of a placement from its palette entry.
BLOCK_INHERIT_COMMON = [0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0]  # picture, kind
BLOCK_INHERIT_STAGE = [1, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0]  # memo, picture, kind, floor effect, held item
CHARA_INHERIT = [0 if group == 5 else 1 for group in range(37)]  # all but the start facing
ITEM_INHERIT = [1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1]


def keys(*held, mode=KEY_ALL):
    k = [0] * 19
    for i in held:
        k[i] = 1
    return [{"anyDuration": 1, "mode": mode, "keys": k}]


def keys_any(*held):
    return keys(*held, mode=KEY_ANY)


def move_cmd(kind, time, **move):
    return {"type": kind, "time": time, "hasMove": 1, "move": move}


def shot_cmd(kind, time=0, **shot):
    return {"type": kind, "time": time, "hasShot": 1, "shot": shot}


def enemy_shot(formation, graphic, speed, range_hbl, count=1, **more):
    """`count` shots of the enemies: they fly `range_hbl` half blocks and hurt by 1."""
    return shot_cmd(CMD_SHOT, count=count, formation=formation, graphic=graphic, speed=speed, rangeLimited=1,
                    range=range_hbl, power=1, hitEffect=HIT_EFFECT, z=3, **more)


# --- The stage's own block palette: the floor effects --------------------------
BLOCK_PALETTE = [
    {},
    {"graphic": CHIP_BELT_RIGHT, "kind": 1, "floorEffect": 5, "floorValue": 20, "memo": "ベルトコンベア：右へ運ぶ"},
    {"graphic": CHIP_BELT_LEFT, "kind": 1, "floorEffect": 4, "floorValue": 20, "memo": "ベルトコンベア：左へ運ぶ"},
    {"graphic": CHIP_SPRING, "kind": 1, "floorEffect": 1, "floorValue": 12, "memo": "バネ：乗ると高く跳ねる"},
    {"graphic": CHIP_ICE, "kind": 1, "floorEffect": 3, "floorValue": 160, "memo": "氷：よく滑って速く進む（移動速度160％）"},
    {"graphic": CHIP_STONE, "kind": 1, "memo": "石の壁"},
    {"graphic": CHIP_DOOR, "kind": 0, "memo": "扉（飾り）"},
    {"graphic": CHIP_DIRT, "kind": 1, "floorEffect": 2, "memo": "ぬかるみ：ジャンプできない"},
    # The heart of the common item list sits on this block: standing on it heals.
    {"graphic": CHIP_STONE, "kind": 1, "itemTable": 1, "itemIndex": 2, "memo": "回復の台：乗るとHP＋5"},
]
BELT_RIGHT, BELT_LEFT, SPRING, ICE, STONE, DOOR, MUD, HEAL = 1, 2, 3, 4, 5, 6, 7, 8

# --- The stage's character palette: the enemies --------------------------------
# A patrolling walker also turns back when it runs into a wall.
TURN_AT_WALLS = {"memo": "壁に当たったら折り返す", "trigger": TRIGGER_BLOCK_LEFT_RIGHT,
                 "cmds": [move_cmd(CMD_LINEAR, 1, dir=DIR_BACK, speed=10)]}


def patroller(picture, speed, memo):
    return {"graphic": picture, "animeSet": SET_WALKER, "memo": memo, "maxHp": 3, "tacklePower": 1, "score": 100,
            "facingFixed": 0,
            "flows": [{"memo": "地上折り返し移動", "cmds": [move_cmd(CMD_GROUND_TURN, 600, speed=speed)]}, TURN_AT_WALLS]}


def flyer(variant, memo, cmds):
    return {"graphic": PIC_BAT, "graphicSub": variant, "animeSet": SET_FLYER, "movementType": FLY_THROUGH, "memo": memo,
            "maxHp": 1, "tacklePower": 1, "score": 200, "facingFixed": 0, "flows": [{"memo": memo, "cmds": cmds}]}


CHARA_PALETTE = [
    {},
    patroller(PIC_BEETLE, 10, "歩く敵：足場の端と壁で折り返す"),
    patroller(PIC_RUNNER, 25, "走る敵：速く歩いて端と壁で折り返す"),
    flyer(0, "円を描いて飛ぶ敵", [move_cmd(CMD_CIRCLE, 40, dir=0, radius=4, distance=360, mirrorX=0)]),
    flyer(1, "左右に往復して飛ぶ敵", [move_cmd(CMD_LINEAR, 30, dir=DIR_LEFT, speed=15),
                                move_cmd(CMD_LINEAR, 30, dir=DIR_RIGHT, speed=15)]),
    flyer(2, "ワープする敵：4ブロック左右に瞬間移動", [
        {"type": CMD_WAIT, "time": 10}, move_cmd(CMD_WARP, 1, dir=DIR_LEFT, distance=8),
        {"type": CMD_WAIT, "time": 10}, move_cmd(CMD_WARP, 1, dir=DIR_RIGHT, distance=8)]),
    # One piece of the moving platform: a block character that flies through
    # the blocks; the pieces share an activation group so that they start
    # together and move as one.
    {"graphic": PIC_LIFT, "memo": "動く足場：9ブロック右へ行って戻る", "blockChara": 1, "movementType": FLY_THROUGH,
     "facingFixed": 1, "activationGroupOn": 1, "activationGroup": 1, "maxHp": 1,
     "flows": [{"memo": "往復", "cmds": [move_cmd(CMD_LINEAR, 30, dir=DIR_RIGHT, speed=16, keepFacing=1),
                                       move_cmd(CMD_LINEAR, 30, dir=DIR_LEFT, speed=16, keepFacing=1)]}]},
]
BEETLE, RUNNER, CIRCLER, SWEEPER, WARPER, LIFT = 1, 2, 3, 4, 5, 6


def shooter(picture, memo, shot, every, **more):
    """A character that stands and fires `shot` every `every` tenths of a second."""
    chara = {"graphic": picture, "animeSet": SET_WALKER, "memo": memo, "maxHp": 3, "tacklePower": 1, "score": 300,
             "facingFixed": 0, "flows": [{"memo": memo, "cmds": [{"type": CMD_WAIT, "time": every}, shot]}]}
    chara.update(more)
    return chara


CHARA_PALETTE += [
    shooter(PIC_BEETLE, "砲台：主人公を狙って撃つ",
            enemy_shot(LINE_A, SHOT_FIRE, 40, 30, dir=DIR_FRONT, moveType=AIM_AT_HERO), 20, graphicSub=1),
    shooter(PIC_BAT, "拡散弾を下へ撃つ敵", enemy_shot(FAN, SHOT_STAR, 30, 20, count=3, dir=DIR_DOWN,
                                                formationParam=[30, 0, 0]), 30,
            animeSet=SET_FLYER, movementType=FLY_THROUGH, graphicSub=1),
    shooter(PIC_BAT, "爆発弾：八方向に撃つ敵", enemy_shot(BURST, SHOT_ORB, 25, 12, count=8), 40,
            animeSet=SET_FLYER, movementType=FLY_THROUGH, graphicSub=2),
    shooter(PIC_RUNNER, "召喚する敵：コウモリを呼ぶ（8秒で消える）",
            shot_cmd(CMD_SUMMON_CHARA, count=1, palette=1, summonIndex=CIRCLER, noScore=1, rangeLimited=1,
                     range=80, offsetY=-48), 50),
    # The boss: twice the size, walks its arena, and fires a ring around the
    # hero and a burst in turn; its defeat leaves the goal.
    {"graphic": PIC_BEETLE, "graphicSub": 2, "animeSet": SET_WALKER, "memo": "ボス：倒すとゴールが現れる", "scale": 2,
     "maxHp": 20, "tacklePower": 2, "score": 5000, "facingFixed": 0,
     "flows": [{"memo": "歩いて撃つ", "cmds": [
         move_cmd(CMD_GROUND_TURN, 30, speed=15),
         enemy_shot(SURROUND, SHOT_FLAME, 30, 10, count=8, aimSubject=AIM_SUBJECT_HERO, formationParam=[5, 0, 0]),
         move_cmd(CMD_GROUND_TURN, 30, speed=15),
         enemy_shot(BURST, SHOT_ORB, 30, 16, count=12)]},
               TURN_AT_WALLS,
               {"memo": "倒されたらゴールを出す", "trigger": TRIGGER_DIED,
                "cmds": [shot_cmd(CMD_SUMMON_ITEM, count=1, palette=1, summonIndex=2)]}]},
]
TURRET, SPREADER, BURSTER, SUMMONER, BOSS = 7, 8, 9, 10, 11

# --- The stage's item palette --------------------------------------------------------
ITEM_STAR, ITEM_GEM = 4, 7  # chips of bmp\Item.bmp
ITEM_PALETTE = [
    {},
    {"graphic": ITEM_STAR, "memo": "スター：10秒間無敵", "commands": [
        {"listKind": 1, "type": ITEM_CMD_STATUS2, "param": [0, STATUS2_INVINCIBLE, 1]},
        {"listKind": 1, "type": ITEM_CMD_FLOW_CHANGE, "param": [0, 0], "flows": [
            {"memo": "無敵の終わり", "cmds": [{"type": CMD_WAIT, "time": 100},
                                          {"type": CMD_STATUS2, "param": [0, STATUS2_INVINCIBLE, 0]},
                                          {"type": CMD_FLOW, "param": [4, 0, 0, 0]}]}]}]},
    {"graphic": ITEM_GEM, "memo": "ゴール：ステージクリア",
     "commands": [{"listKind": 1, "type": ITEM_CMD_STAGE_CLEAR, "param": [3, 0, 0, 0, 0, 0, 0, 0, 0]}]},
]
STAR, GOAL = 1, 2

# --- The hero ----------------------------------------------------------------------
HERO_FLOWS = [
    {"memo": "右へ歩く：→キーを押している間", "keyLevel": 1, "keys": keys(KEY_RIGHT),
     "cmds": [move_cmd(CMD_LINEAR, 1, dir=DIR_RIGHT, speed=30)]},
    {"memo": "左へ歩く：←キーを押している間", "keyLevel": 1, "keys": keys(KEY_LEFT),
     "cmds": [move_cmd(CMD_LINEAR, 1, dir=DIR_LEFT, speed=30)]},
    {"memo": "右へ走る：Xキーと→キー（歩きに速さを足す）", "keyLevel": 1, "keys": keys(KEY_RIGHT, KEY_BUTTON2),
     "cmds": [move_cmd(CMD_LINEAR, 1, dir=DIR_RIGHT, speed=30)]},
    {"memo": "左へ走る：Xキーと←キー（歩きに速さを足す）", "keyLevel": 1, "keys": keys(KEY_LEFT, KEY_BUTTON2),
     "cmds": [move_cmd(CMD_LINEAR, 1, dir=DIR_LEFT, speed=30)]},
    # The hold time is counted in sub-steps: released within 15 frames (the
    # stage plays 10 sub-steps a frame), the rise is cut short.
    {"memo": "ジャンプ：Zキー（長く押すと高く跳ぶ）", "keys": keys(KEY_BUTTON1),
     "cmds": [{"type": CMD_JUMP, "param": [1, 150, 4, 0, 0]}]},
    # The direction keys are exclusive (down-right is not right), so the walk
    # flows stop while a down direction is held. A command's animation leads
    # in to the command: the crouch starts with the flow, holds through the
    # second wait in its loop and ends with the flow.
    {"memo": "しゃがむ：↓（↙↘）を押している間は止まってしゃがむ", "keyLevel": 1,
     "keys": keys_any(KEY_DOWN, KEY_DOWN_LEFT, KEY_DOWN_RIGHT),
     "cmds": [{"type": CMD_WAIT, "time": 1}, {"type": CMD_WAIT, "time": 1, "anime": ANIME_DUCK}]},
    {"memo": "ショット：Cキー（前へ、8ブロック飛ぶ）", "keys": keys(KEY_BUTTON3),
     "cmds": [shot_cmd(CMD_SHOT, count=1, formation=LINE_A, dir=DIR_FRONT, graphic=SHOT_BALL, speed=80, rangeLimited=1,
                       range=16, power=1, hitEffect=HIT_EFFECT, z=3, offsetY=4)]},
    {"memo": "剣：Vキー", "keys": keys(KEY_BUTTON4),
     "cmds": [shot_cmd(CMD_SWORD, moveType=SWORD, power=2, hitEffect=HIT_EFFECT, z=3)]},
]


class Stage:
    def __init__(self):
        self.cells = {}
        self.charas = []
        self.items = []

    def common(self, block, column, row):
        self.cells[(column, row)] = {"paletteKind": 1, "paletteIndex": block, "inherit": BLOCK_INHERIT_COMMON}

    def own(self, block, column, row):
        self.cells[(column, row)] = {"paletteKind": 2, "paletteIndex": block, "inherit": BLOCK_INHERIT_STAGE}

    def ground(self, first, last):
        for column in range(first, last + 1):
            for row in range(GROUND, HEIGHT):
                self.common(GROUND_BLOCK, column, row)

    def floor(self, block, first, last):
        for column in range(first, last + 1):
            self.own(block, column, GROUND)

    def ledge(self, first, last, row, block=BRICK):
        for column in range(first, last + 1):
            self.common(block, column, row)

    def wall(self, column, top):
        for row in range(top, GROUND):
            self.own(STONE, column, row)

    def enemy(self, kind, column, row, facing=0):
        self.charas.append({"paletteKind": 2, "paletteIndex": kind, "column": column, "row": row, "heldItem": -1,
                            "startFacing": facing, "inherit": CHARA_INHERIT})

    def coin(self, column, row, item=1, kind=1):
        self.items.append({"paletteKind": kind, "paletteIndex": item, "column": column, "row": row,
                           "inherit": ITEM_INHERIT})

    def item(self, item, column, row):
        self.coin(column, row, item=item, kind=2)

    def blocks(self):
        out = []
        for (column, row), cell in sorted(self.cells.items(), key=lambda kv: (kv[0][1], kv[0][0])):
            out.append({"paletteKind": cell["paletteKind"], "paletteIndex": cell["paletteIndex"], "column": column,
                        "row": row, "inherit": cell["inherit"]})
        return out


# Effect commands and the entries of game/default/database/CharaEffect.dat.json
# and ScrEffect.dat.json they start.
CMD_CHARA_EFFECT, CMD_SCREEN_EFFECT, CMD_SCREEN_COLOUR = 30, 31, 33
ITEM_CMD_SCREEN_EFFECT = CMD_SCREEN_EFFECT - 15
CHARA_EFFECT_NONE, CHARA_EFFECT_BLINK, CHARA_EFFECT_RED = 0, 1, 7
SCREEN_EFFECT_SHAKE_UP_DOWN, SCREEN_EFFECT_CIRCLE = 2, 4
RUN_ONCE, RUN_THERE_AND_BACK = 0, 2
TRIGGER_DAMAGED = 1


def effect_cmd(kind, number, mode=RUN_ONCE, repeat=0):
    return {"type": kind, "param": [number, mode, repeat]}


def add_presentation_effects():
    """The effects of the stage: the boss jumps and shakes the screen as it
    lands and flushes red when hit, the hero blinks while the star keeps it
    invincible, and taking the goal closes the screen in a circle on the
    hero."""
    boss = CHARA_PALETTE[BOSS]
    # The wait lets the boss come down from its jump of two blocks.
    boss["flows"][0]["cmds"] += [{"type": CMD_JUMP, "param": [0, 0, 2, 0, 0]}, {"type": CMD_WAIT, "time": 4},
                                 effect_cmd(CMD_SCREEN_EFFECT, SCREEN_EFFECT_SHAKE_UP_DOWN)]
    boss["flows"].append({"memo": "やられたら赤く光る", "trigger": TRIGGER_DAMAGED,
                          "cmds": [effect_cmd(CMD_CHARA_EFFECT, CHARA_EFFECT_RED, RUN_THERE_AND_BACK)]})
    star_end = ITEM_PALETTE[STAR]["commands"][1]["flows"][0]["cmds"]
    star_end.insert(0, effect_cmd(CMD_CHARA_EFFECT, CHARA_EFFECT_BLINK, repeat=1))
    star_end.insert(3, effect_cmd(CMD_CHARA_EFFECT, CHARA_EFFECT_NONE))
    goal = ITEM_PALETTE[GOAL]["commands"]
    goal.insert(0, {"listKind": 1, "type": ITEM_CMD_SCREEN_EFFECT, "param": [SCREEN_EFFECT_CIRCLE, RUN_ONCE, 0]})


def build():
    add_presentation_effects()
    s = Stage()
    # Start: walk, run and jump over low walls; a beetle patrols between them
    # and another walks a brick ledge, turning at its edges.
    s.ground(0, 21)
    s.wall(7, 17)
    s.wall(18, 17)
    s.enemy(BEETLE, 12, 17)
    s.ledge(10, 15, 14)
    s.enemy(BEETLE, 13, 13, facing=1)
    for column in range(11, 15):
        s.coin(column, 12)
    # A pit crossed on the moving platform (three pieces moving as one).
    for column in (22, 23, 24):
        s.charas.append({"paletteKind": 2, "paletteIndex": LIFT, "column": column, "row": GROUND, "heldItem": -1,
                         "startFacing": 0, "inherit": CHARA_INHERIT})
    s.enemy(CIRCLER, 29, 12)
    for column in range(27, 30):
        s.coin(column, 15)
    # Floor effects: conveyors each way, a spring up to a high ledge, ice.
    s.ground(34, WIDTH - 1)
    s.floor(BELT_RIGHT, 36, 40)
    s.floor(BELT_LEFT, 43, 45)
    s.floor(SPRING, 48, 48)
    s.ledge(50, 54, 13)
    for column in range(50, 55):
        s.coin(column, 12)
    s.floor(ICE, 52, 58)
    # Flyers above a running patroller between two walls, and a patch of mud
    # that holds the hero down.
    s.wall(62, 17)
    s.wall(78, 17)
    s.floor(MUD, 71, 73)
    s.enemy(RUNNER, 70, 17)
    s.enemy(SWEEPER, 68, 13)
    s.enemy(WARPER, 74, 12)
    s.enemy(CIRCLER, 66, 10)
    # The climb: steps, then a spring on a pillar up to the top ledge; the
    # camera scrolls up with the hero. A beetle guards the ledge.
    for step, first in enumerate(range(85, 97, 3)):
        for column in range(first, first + 3):
            for row in range(GROUND - 1 - step, GROUND):
                s.common(GROUND_BLOCK, column, row)
    for row in range(15, GROUND):
        s.own(STONE, 97, row)
    s.own(SPRING, 97, 14)
    s.ledge(100, 109, 9)
    s.enemy(BEETLE, 104, 8)
    s.coin(102, 8, item=3)
    # The fights: down from the ledge onto a healing block, past a turret, a
    # star on a ledge under a fan-shooter, a summoner, a burster and an extra
    # life, to the boss between two walls.
    s.floor(HEAL, 114, 115)
    s.enemy(TURRET, 120, 17)
    s.ledge(123, 126, 14)
    s.item(STAR, 124, 13)
    s.enemy(SPREADER, 128, 9)
    for column in range(129, 133):
        s.coin(column, 17)
    s.enemy(SUMMONER, 137, 17)
    s.enemy(BURSTER, 143, 12)
    s.ledge(145, 147, 14)
    s.coin(146, 13, item=3)
    s.wall(150, 17)
    s.enemy(BOSS, 162, 16)
    s.wall(WIDTH - 1, 0)
    stage = {
        "width": WIDTH, "height": HEIGHT,
        "scrollLeftOn": 1, "scrollRightOn": 1, "scrollTopOn": 1, "scrollBottomOn": 1,
        "scrollLeft": 0, "scrollRight": WIDTH - 1, "scrollTop": 0, "scrollBottom": HEIGHT - 1,
        "timeLimitOn": 1, "timeLimit": 300,
        "showStageCaption": 1, "showReadyCaption": 1,
        # Flyers fill their cell, so that the pieces of the moving platform
        # join into one surface level with the ground.
        "charaBodyFlyWidth": 32, "charaBodyFlyHeight": 32,
        "note": "最初のステージ：歩く・走る・しゃがむ・ジャンプ、見回る敵と飛ぶ敵、動く足場、"
                "コンベア・バネ・氷、上へのスクロール",
        "blockPalette": BLOCK_PALETTE,
        "charaPalette": CHARA_PALETTE,
        "itemPalette": ITEM_PALETTE,
        "blocks": [],
        "charas": [],
        "items": [],
        # A day sky that drifts slowly behind the blocks.
        "backgrounds": [{"fillColour": 0, "layer": 0, "rateX": 0.25, "rateY": 0.25,
                         "picture": "bmp\\back\\Sky.bmp"}],
    }
    stage["blocks"] = s.blocks()
    set_stage_music(stage)
    # The hero stands in front of the other characters (depth 4; theirs is 3).
    hero = {"control": 0, "playerSlot": 0, "graphic": PIC_HERO, "animeSet": SET_HERO, "memo": "主人公", "maxHp": 5, "z": 4,
            "faction": 0, "startFacing": 1, "facingFixed": 0, "column": 2, "row": GROUND - 1, "heldItem": -1,
            "flows": HERO_FLOWS}
    stage["charas"] = [hero] + s.charas
    stage["items"] = s.items
    add_clear_card(stage)
    add_effects(stage)
    add_messages(stage)
    return {"type": "Stage", "version": 808, "data": stage}


def set_stage_music(stage):
    """The stage plays the music database's entry 1, the stage theme (Ogg
    Vorbis), looping."""
    stage["bgm"] = 1


# "ピクチャーの表示" in the item numbering, and the picture it shows
# (game/default/database/Picture.dat.json).
ITEM_CMD_PICTURE = 17
PICTURE_CLEAR = 4


def add_clear_card(stage):
    """The goal first shows the "STAGE CLEAR" card in front of the stage, fixed in
    the middle of the screen, and holds the game for two seconds; then the stage
    is cleared."""
    card = {"listKind": 1, "type": ITEM_CMD_PICTURE,
            # picture, mode (screen centre), block X/Y, offset X/Y, layer (front),
            # scale %, duration (by time), time (1/10 s), wait, fixed, addressable, id, one frame
            "param": [PICTURE_CLEAR, 0, 0, 0, 0, -40, 1, 100, 2, 20, 1, 1, 0, 0, 0]}
    stage["itemPalette"][GOAL]["commands"].insert(0, card)


# --- Effects: sparks on body contacts, the boss's explosion, a red flash on hits ---
CMD_EFFECT, CMD_SCREEN_COLOUR = 29, 33
EXPLOSION_EFFECT = 2  # game/default/database/Effect.dat.json
EFFECT_AT_CHARACTER = 1  # placed on the commanding character's centre
TRIGGER_DAMAGED = 1


def add_effects(stage):
    """Body contacts spark like shots do, the boss bursts into an explosion
    twice its size when it falls, and the screen flashes red when the hero is
    hurt."""
    for chara in stage["charaPalette"]:
        if chara.get("tacklePower"):
            chara["effect"] = HIT_EFFECT
    boss = stage["charaPalette"][BOSS]
    died = next(flow for flow in boss["flows"] if flow.get("trigger") == TRIGGER_DIED)
    died["cmds"].insert(0, {"type": CMD_EFFECT, "param": [EXPLOSION_EFFECT, EFFECT_AT_CHARACTER, 0, 0, 0, 0, 200, 0]})
    hero = stage["charas"][0]
    hero["flows"] = hero["flows"] + [
        {"memo": "ダメージを受けたら画面が赤く光る", "trigger": TRIGGER_DAMAGED,
         "cmds": [{"type": CMD_SCREEN_COLOUR, "param": [255, 32, 32, 50, 0, 2, 1, 1]}]}]


# --- Messages: the intro window, a signboard, the combo counter, the boss's HP -------
CMD_MESSAGE, CMD_CODE = 19, 37
TRIGGER_ALWAYS = 0
KEY_UP = 3
COND_CHARA_VAR, COND_DISTANCE = 3, 7
DISTANCE_HORIZONTAL, WITHIN = 0, 0
PIC_SIGNBOARD = PIC_LIFT  # a wooden plank
SIGNBOARD_COLUMN = 5
# Common variable 1 counts the hero's hits; stage variable 1 holds the boss's HP.
COMBO_VARIABLE, BOSS_HP_VARIABLE = 1, 1
COMBO_MESSAGE_ID, BOSS_HP_MESSAGE_ID = 1, 2
# The display's position modes and duration modes.
AT_SCREEN_CENTRE, ABOVE_ITSELF, AT_SCREEN_BLOCKS = 0, 1, 7
UNTIL_KEY, UNTIL_STAGE_ENDS, FOR_A_TIME = 0, 1, 2
SIGN_MESSAGE_ID = 3
REFRESH_FRAMES = 6


def message_cmd(text, position=AT_SCREEN_CENTRE, column=0, row=0, offset_x=0, offset_y=0, duration=UNTIL_KEY,
                wait=1, references=0, fixed=0, message_id=None, windowed=1, delete=0, tenths=0):
    """"メッセージ"; with `references` the text's variable references are
    written out and rewritten every REFRESH_FRAMES frames."""
    addressable = 0 if message_id is None else 1
    return {"type": CMD_MESSAGE, "text": text,
            # position, block X/Y, offset X/Y, keep on screen, duration, time, wait,
            # references, fixed, refresh, addressable, ID, windowed, delete, interval, one frame
            "param": [position, column, row, offset_x, offset_y, 1, duration, tenths, wait,
                      references, fixed, references, addressable, message_id or 0, windowed, delete,
                      REFRESH_FRAMES if references else 0, 0]}


def code_cmd(text):
    return {"type": CMD_CODE, "text": text}


def chara_var_is(index, value):
    return {"kind": COND_CHARA_VAR, "index": index, "compare": 0, "value": value}


def once(memo, cmds):
    """A flow that runs once: it marks character variable 8 before its commands."""
    return {"memo": memo, "trigger": TRIGGER_ALWAYS, "conds": [chara_var_is(8, 0)],
            "cmds": [code_cmd("my.v8 = 1")] + cmds}


def value_display(text, column, row, message_id):
    """A value display in a window fixed on the screen at a block of it, until the stage ends."""
    return message_cmd(text, AT_SCREEN_BLOCKS, column, row, duration=UNTIL_STAGE_ENDS, wait=0, references=1,
                       fixed=1, message_id=message_id)


def add_messages(stage):
    """A signboard at the start opens the stage with a window that introduces
    it, and explains the keys when the hero stands at it and presses up (the
    arena, cut from the fights, has neither); the hero's hits count in a combo
    shown at the top left until the hero is hurt; and the boss's HP shows at
    the top of the screen while the boss lives."""
    hero = stage["charas"][0]
    hero["flows"] = hero["flows"] + [
        once("コンボの表示", [code_cmd(f"C{COMBO_VARIABLE} = 0"),
                             value_display(f"COMBO #{COMBO_VARIABLE}C_3", 0, 1, COMBO_MESSAGE_ID)]),
        {"memo": "ダメージを受けたらコンボが途切れる", "trigger": TRIGGER_DAMAGED,
         "cmds": [code_cmd(f"C{COMBO_VARIABLE} = 0")]}]

    sign_keys = keys(KEY_UP)
    signboard = {"graphic": PIC_SIGNBOARD, "memo": "看板：前で↑を押すと読める", "maxHp": 1, "invincibility": 1,
                 "faction": 0, "facingFixed": 1,
                 "flows": [once("ステージの紹介", [message_cmd("はじめのステージへようこそ！\n"
                                                             "敵を倒しながら進み、奥のボスを倒そう。\n"
                                                             "（Zキーで進む）")]),
                           {"memo": "主人公が前で↑を押したら読む", "trigger": TRIGGER_ALWAYS,
                            "conds": [{"kind": COND_DISTANCE, "leftSubject": 0, "distanceMode": DISTANCE_HORIZONTAL,
                                       "compare": WITHIN, "value": 0}],
                            "keys": sign_keys,
                            # Shown for four seconds while the play goes on; pressing
                            # again shows it anew in its place.
                            "cmds": [message_cmd("←→で歩く　X＋←→で走る\nZでジャンプ　Cでショット　Vで剣\n"
                                                 "↓でしゃがむ", ABOVE_ITSELF, offset_y=-8, duration=FOR_A_TIME,
                                                 tenths=40, wait=0, message_id=SIGN_MESSAGE_ID)]}]}
    # Every enemy that takes damage counts one more in the combo.
    for enemy in stage["charaPalette"]:
        if "敵" in enemy.get("memo", "") or "ボス" in enemy.get("memo", ""):
            enemy["flows"] = enemy.get("flows", []) + [
                {"memo": "ダメージを受けたらコンボを数える", "trigger": TRIGGER_DAMAGED,
                 "cmds": [code_cmd(f"C{COMBO_VARIABLE} = C{COMBO_VARIABLE} + 1")]}]
    stage["charaPalette"].append(signboard)
    stage["charas"].append({"paletteKind": 2, "paletteIndex": len(stage["charaPalette"]) - 1,
                            "column": SIGNBOARD_COLUMN, "row": GROUND - 1, "heldItem": -1, "startFacing": 0,
                            "inherit": CHARA_INHERIT})

    boss = stage["charaPalette"][BOSS]
    boss["flows"] += [
        once("HPを表示する", [code_cmd(f"S{BOSS_HP_VARIABLE} = my.hp"),
                           value_display(f"BOSS HP #{BOSS_HP_VARIABLE}S_2", 7, 2, BOSS_HP_MESSAGE_ID)]),
        {"memo": "HPを表示用の変数に写す", "trigger": TRIGGER_ALWAYS,
         "cmds": [code_cmd(f"S{BOSS_HP_VARIABLE} = my.hp"), {"type": CMD_WAIT, "time": 1}]}]
    died = next(flow for flow in boss["flows"] if flow.get("trigger") == TRIGGER_DIED)
    died["cmds"].append(message_cmd("", message_id=BOSS_HP_MESSAGE_ID, wait=0, delete=1))


FIGHTS_FROM = 110  # the first column of the fighting section


def crop(full, first, last, note):
    """The columns first..last of a stage, the hero moved to the start."""
    stage = json.loads(json.dumps(full))
    data = stage["data"]
    width = last - first + 1

    def inside(placed):
        return first <= placed["column"] <= last

    def shifted(placed):
        placed["column"] -= first
        return placed

    hero = data["charas"][0]
    data["blocks"] = [shifted(b) for b in data["blocks"] if inside(b)]
    data["charas"] = [hero] + [shifted(c) for c in data["charas"][1:] if inside(c)]
    data["items"] = [shifted(i) for i in data["items"] if inside(i)]
    data["width"] = width
    data["scrollRight"] = width - 1
    data["note"] = note
    return stage


def main():
    folder = pathlib.Path(__file__).resolve().parent.parent / "game/default/stg4"
    full = build()
    arena = crop(full, FIGHTS_FROM, WIDTH - 1, "闘技場：最初のステージの戦いの部分だけ（ショット、剣、召喚、無敵、ボス）")
    for name, stage in (("Default", full), ("Arena", arena)):
        out = folder / f"{name}.stg4_000.json"
        out.write_text(json.dumps(stage, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
