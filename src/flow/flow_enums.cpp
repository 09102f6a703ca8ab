/*
 * Holds label and range tables indexed directly by enum value, and evaluates the comparisons of
 * conditions. Row order carries the meaning: a row inserted or moved without the same change to
 * the enum gives later values the wrong entry.
 */
#include "flow/flow_enums.h"

namespace flow {

// One entry too few would still compile and leave a null pointer at the end.
const char* const kTriggerLabels[kTriggerCount] = {
    "常時",
    "ダメージを受けた時",
    "衝撃を受けた時",
    "死亡した時",
    "キャラに当たった時",
    "ブロックキャラに当たった時",
    "ブロックキャラに乗っている時",
    "ショットに当たった時",
    "アイテムに当たった時",
    "ブロックに当たった時",
    "自分の左右にブロックが当たった時",
    "自分の左にブロックが当たった時",
    "自分の右にブロックが当たった時",
    "自分の上下にブロックが当たった時",
    "自分の上にブロックが当たった時",
    "自分の下にブロックが当たった時",
    "主人公に乗られている時",
    "キャラに乗られている時",
    "アタックでダメージを与えた時",
    "アタックで衝撃を与えた時",
    "アタックを当てた時",
    "ステージ開始前",
    "なし（フローの操作コマンドで実行）",
};

// Five entries to a row, so the second row starts at status 5 and {0, 40} belongs to status 8.
const StatusRange kCharStatusRanges[kCharStatusCount] = {
    {-999999, 999999}, {0, 999999}, {0, 999999}, {0, 999999}, {0, 999999},
    {0, 99},           {0, 8},      {0, 119},    {0, 40},     {-999999, 999999},
    {-20, 20},         {0, 999999}, {0, 20},     {0, 200},    {-999999, 999999},
};

const StatusRange kSystemStatusRanges[kSystemStatusCount] = {
    {0, 999}, {-480, 480}, {-480, 480}, {0, 999999}, {0, 99},
};

// Status 0 ("消滅") has no value range of its own.
const StatusRange kCharStatus2Ranges[kCharStatus2Count] = {
    {0, 0}, {0, 1}, {0, 1}, {0, 3}, {0, 2}, {1, 10}, {0, 1},
};

bool CompareValues(int8_t compare, int64_t left, int64_t right) {
  const int64_t magnitude = left < 0 ? -left : left;
  switch (compare) {
    case kCompareEqual: return left == right;
    case kCompareNotEqual: return left != right;
    case kCompareAtLeast: return left >= right;
    case kCompareAtMost: return left <= right;
    case kCompareAbove: return left > right;
    case kCompareBelow: return left < right;
    // The test for 0 comes first because % by 0 is undefined; every value counts as a multiple of
    // 0. For -6 and 3, the magnitude 6 leaves 0: true.
    case kCompareMultiple: return right == 0 || magnitude % right == 0;
    // The exact opposite of the case above, so a right value of 0 gives false.
    case kCompareNotMultiple: return right != 0 && magnitude % right != 0;
    default: return false;
  }
}

}  // namespace flow
