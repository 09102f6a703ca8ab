/*
 * Holds the command type table and converts between the two stored numberings. A flow command's
 * stored type is the row number itself, while an item command's type is shifted by
 * kItemTypeOffset, with 0 meaning no command in both. The parameter count and label lookups
 * convert first and then read the row, apart from one row that item commands treat differently.
 */
#include "flow/cmd_types.h"

namespace flow {

// A row's position is the number stored in files, so inserting a row renumbers those after it and
// needs an upgrade rule, as "消滅" at 24 has in UpgradeCommand.
const CmdTypeInfo kCmdTypes[kCmdTypeCount] = {
    {"", 0, ParamList::None},
    {"ウエイト", 0, ParamList::None},
    {"直線移動", 0, ParamList::None},
    {"地上折り返し移動", 0, ParamList::None},
    {"円移動", 0, ParamList::None},
    {"突撃移動", 0, ParamList::None},
    {"誘導移動", 0, ParamList::None},
    {"画面外回避移動", 0, ParamList::None},
    {"移動の無効化", 0, ParamList::None},
    {"向き変更", 1, ParamList::None},
    {"ジャンプ", 5, ParamList::None},
    {"ショット", 0, ParamList::None},
    {"ソード", 0, ParamList::None},
    {"ブロック召喚", 0, ParamList::None},
    {"キャラ召喚", 0, ParamList::None},
    {"アイテム召喚", 0, ParamList::None},
    {"フローの操作", 4, ParamList::None},
    {"ステージクリア", 9, ParamList::None},
    {"ゲームウエイト", 1, ParamList::None},
    {"メッセージ", 18, ParamList::None},
    {"ワープ", 0, ParamList::None},
    {"ターゲットの設定", 16, ParamList::None},
    {"ステータスの操作", 18, ParamList::None},
    {"ステータスの操作2", 3, ParamList::None},
    {"消滅", 3, ParamList::None},
    {"アイテムの取得", 2, ParamList::None},
    {"グラフィックの変更", 3, ParamList::None},
    {"基本アニメセットの変更", 1, ParamList::AnimeSets},
    {"アニメの実行", 1, ParamList::Animations},
    {"エフェクトの実行", 8, ParamList::Effects},
    {"キャラエフェクトの実行", 3, ParamList::CharaEffects},
    {"画面エフェクトの実行", 3, ParamList::ScreenEffects},
    {"ピクチャーの表示", 15, ParamList::Pictures},
    {"画面の色を変更", 8, ParamList::None},
    {"背景の変更", 2, ParamList::None},
    {"効果音の再生", 1, ParamList::Sounds},
    {"BGMの再生", 2, ParamList::Music},
    {"コードの実行", 0, ParamList::None},
    {"アレンジ", 5, ParamList::None},
    {"ループ", 2, ParamList::None},
};

int FlowTypeOf(int8_t listKind, int8_t type) {
  if (listKind == 0) return type >= 0 && type < kCmdTypeCount ? type : -1;
  if (type == 0) return 0;
  // With the offset of 15, item type 1 gives row 16 and item type 9 gives row 24.
  return type > 0 && type < kItemTypeCount ? type + kItemTypeOffset : -1;
}

int8_t StoredTypeOf(int8_t listKind, int flowType) {
  if (listKind == 0 || flowType == 0) return static_cast<int8_t>(flowType);
  // Undoes FlowTypeOf without a range check: 24 becomes 9, but a row below 16 has no item type and
  // must not be passed with an item list.
  return static_cast<int8_t>(flowType - kItemTypeOffset);
}

int32_t ParamCountOf(int8_t listKind, int8_t type) {
  const int flowType = FlowTypeOf(listKind, type);
  if (flowType < 0) return -1;
  // Tested after the conversion, so it catches item type 1, which keeps 2 parameters where the row
  // says 4. CmdLabelOf makes the same exception.
  if (listKind != 0 && flowType == kCmdFlowControl) return 2;  // "フローの変更"
  return kCmdTypes[flowType].paramCount;
}

const char* CmdLabelOf(int8_t listKind, int8_t type) {
  const int flowType = FlowTypeOf(listKind, type);
  if (flowType < 0) return "";
  if (listKind != 0 && flowType == kCmdFlowControl) return "フローの変更";
  return kCmdTypes[flowType].label;
}

}  // namespace flow
