// The overlap index answers exactly the held boxes that overlap the asked
// one, each once and in list order, and exactly the overlapping pairs,
// however many cells the boxes fill and wherever they stand: every answer is
// checked against testing all boxes.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "play/status/attacks.h"
#include "play/status/overlap_index.h"

namespace play {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Characters in three lists whose body boxes are given.
struct Crowd {
  std::vector<Character> characters;
  std::vector<std::vector<Character*>> lists{3};

  explicit Crowd(const std::vector<Rect>& boxes) : characters(boxes.size()) {
    for (size_t i = 0; i < boxes.size(); ++i) {
      characters[i].bodyBox = boxes[i];
      lists[i % lists.size()].push_back(&characters[i]);
    }
  }
  OverlapIndex::Lists Lists() const { return {lists.data(), lists.size()}; }

  // Every two places of different lists whose boxes overlap, the earlier
  // list's first, in order.
  std::vector<OverlapIndex::Pair> OverlappingPairs() const {
    std::vector<OverlapIndex::Pair> pairs;
    for (size_t l = 0; l < lists.size(); ++l) {
      for (size_t i = 0; i < lists[l].size(); ++i) {
        const OverlapIndex::Place first{static_cast<int32_t>(l), static_cast<int32_t>(i)};
        for (const OverlapIndex::Place& second : Overlapping(lists[l][i]->bodyBox)) {
          if (second.list > first.list) pairs.push_back({first, second});
        }
      }
    }
    return pairs;
  }

  // Every place whose box overlaps `r`, in list order.
  std::vector<OverlapIndex::Place> Overlapping(const Rect& r) const {
    std::vector<OverlapIndex::Place> places;
    for (size_t l = 0; l < lists.size(); ++l) {
      for (size_t i = 0; i < lists[l].size(); ++i) {
        if (BoxesOverlap(lists[l][i]->bodyBox, r)) places.push_back({static_cast<int32_t>(l), static_cast<int32_t>(i)});
      }
    }
    return places;
  }
};

// Boxes strewn over 600 x 300 dots, `side` dots square or, every fourth,
// `side` times the row's stretch wide and tall.
std::vector<Rect> Strewn(double side, double stretch) {
  std::vector<Rect> boxes;
  for (int i = 0; i < 90; ++i) {
    const double x = (i * 37) % 600;
    const double y = (i * 53) % 300;
    const double grow = i % 4 == 3 ? stretch : 1;
    boxes.push_back({x, y, x + side * grow, y + side * grow});
  }
  return boxes;
}

std::vector<Rect> With(std::vector<Rect> boxes, const std::vector<Rect>& more) {
  boxes.insert(boxes.begin() + 10, more.begin(), more.end());
  return boxes;
}

TEST(OverlapIndex, EveryQuestionIsAnsweredWithTheOverlappingBoxesOnceEachInListOrder) {
  struct Row {
    const char* name;
    std::vector<Rect> held;
  };
  const std::vector<Row> rows = {
      {"boxes of one cell each", Strewn(10, 1)},
      {"boxes over two to four cells", Strewn(60, 1)},
      {"some boxes over more cells than one box may fill", Strewn(30, 12)},
      {"boxes turned inside out", With(Strewn(30, 2), {{200, 100, 120, 40}, {500, 10, 450, 290}})},
      {"a box with an edge that is not a number",
       With(Strewn(30, 2), {{kNaN, 0, 200, 31}, {10, 10, 40, kNaN}, {kNaN, kNaN, kNaN, kNaN}})},
      {"boxes with endless edges", With(Strewn(30, 2), {{60, 0, kInf, 5}, {-kInf, -kInf, 10, 10}})},
      {"a box far beyond the rest", With(Strewn(30, 2), {{1e7, 1e7, 1e7 + 30, 1e7 + 30}})},
      {"every box on one dot", std::vector<Rect>(40, Rect{5, 5, 5, 5})},
  };
  const std::vector<Rect> asked = {
      {0, 0, 600, 300},       {250, 120, 380, 200},   {-500, -500, -10, -10}, {700, 100, 900, 140},
      {100, 400, 140, 800},   {-1e300, 0, 1e300, 0},  {300, 150, 300, 150},   {340, 40, 260, 10},
      {kNaN, 0, 600, 300},    {0, 0, kInf, kInf},     {-kInf, 50, 20, 60},    {5, 5, 5, 5},
      {1e7, 1e7, 1e7, 1e7}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Crowd crowd(row.held);
    std::vector<Rect> questions = asked;
    questions.insert(questions.end(), row.held.begin(), row.held.end());
    // With few askers the index answers without a grid.
    for (const size_t askers : {size_t{1}, size_t{1000}}) {
      OverlapIndex index;
      index.Build(crowd.Lists(), &Character::bodyBox, askers);
      std::vector<OverlapIndex::Pair> pairs;
      index.OverlappingPairs(pairs);
      EXPECT_EQ(pairs, crowd.OverlappingPairs()) << askers << " askers";
      std::vector<OverlapIndex::Place> near;
      for (const Rect& r : questions) {
        SCOPED_TRACE(testing::Message() << askers << " askers, asked " << r.left << ", " << r.top << ", " << r.right
                                        << ", " << r.bottom);
        index.Candidates(r, near);
        EXPECT_EQ(near, crowd.Overlapping(r));
      }
    }
  }
}

TEST(OverlapIndex, AfterARefreshTheAnswersFollowTheListsAsTheyAreNow) {
  Crowd crowd(Strewn(30, 2));
  OverlapIndex index;
  index.Build(crowd.Lists(), &Character::bodyBox, 1000);
  // One character leaves its list, another moves far away, a third onto it.
  crowd.lists[1].erase(crowd.lists[1].begin() + 4);
  crowd.lists[0][7]->bodyBox = {2000, 2000, 2030, 2030};
  crowd.lists[2][3]->bodyBox = {1990, 1990, 2000, 2000};
  index.MarkDoubtful();
  index.Refresh(crowd.Lists(), &Character::bodyBox);
  std::vector<OverlapIndex::Place> near;
  for (const Rect& r : {Rect{0, 0, 600, 300}, Rect{1995, 1995, 1999, 1999}, Rect{0, 0, 2000, 2000}}) {
    SCOPED_TRACE(testing::Message() << "asked " << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom);
    index.Candidates(r, near);
    EXPECT_EQ(near, crowd.Overlapping(r));
  }
}

// An index kept from one step to the next and renewed: the boxes drift a
// few dots a step (less and more than a box may move and keep its cells),
// now and then one leaps, loses or gains a number, or a character leaves.
TEST(OverlapIndex, ARenewedIndexAnswersFromTheBoxesAsTheyAreNow) {
  struct Row {
    const char* name;
    double drift;  // dots a step, alternating in sign by character
    void (*change)(Crowd& crowd, int step);
  };
  const std::vector<Row> rows = {
      {"boxes drifting by a dot", 1, [](Crowd&, int) {}},
      {"boxes drifting further than their reach in a few steps", OverlapIndex::kReach / 3, [](Crowd&, int) {}},
      {"one box leaping away and back",
       1,
       [](Crowd& crowd, int step) {
         Rect& b = crowd.lists[0][5]->bodyBox;
         const double shift = step % 2 == 0 ? 900 : -900;
         b = {b.left + shift, b.top, b.right + shift, b.bottom};
       }},
      {"a box losing a number and getting it back",
       1,
       [](Crowd& crowd, int step) {
         Rect& b = crowd.lists[1][2]->bodyBox;
         b.top = step % 2 == 0 ? kNaN : b.bottom - 30;
       }},
      {"a box becoming endless and finite again",
       1,
       [](Crowd& crowd, int step) {
         Rect& b = crowd.lists[2][8]->bodyBox;
         b.right = step % 2 == 0 ? kInf : b.left + 30;
       }},
      {"a character leaving its list",
       1,
       [](Crowd& crowd, int step) {
         if (step == 2) crowd.lists[1].erase(crowd.lists[1].begin());
       }},
  };
  const std::vector<Rect> asked = {{0, 0, 600, 300}, {250, 120, 380, 200}, {-50, -50, 40, 40}, {890, 0, 1500, 300}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    for (const size_t askers : {size_t{1}, size_t{1000}}) {
      Crowd crowd(Strewn(30, 2));
      OverlapIndex index;
      index.Build(crowd.Lists(), &Character::bodyBox, askers);
      std::vector<OverlapIndex::Place> near;
      for (int step = 0; step < 8; ++step) {
        for (size_t i = 0; i < crowd.characters.size(); ++i) {
          Rect& b = crowd.characters[i].bodyBox;
          const double d = i % 2 == 0 ? row.drift : -row.drift;
          b = {b.left + d, b.top + d / 2, b.right + d, b.bottom + d / 2};
        }
        row.change(crowd, step);
        index.Renew(crowd.Lists(), &Character::bodyBox, askers);
        std::vector<OverlapIndex::Pair> pairs;
        index.OverlappingPairs(pairs);
        ASSERT_EQ(pairs, crowd.OverlappingPairs()) << askers << " askers, step " << step;
        std::vector<Rect> questions = asked;
        for (const Character& c : crowd.characters) questions.push_back(c.bodyBox);
        for (const Rect& r : questions) {
          SCOPED_TRACE(testing::Message() << askers << " askers, step " << step << ", asked " << r.left << ", " << r.top
                                          << ", " << r.right << ", " << r.bottom);
          index.Candidates(r, near);
          ASSERT_EQ(near, crowd.Overlapping(r));
        }
      }
    }
  }
}

}  // namespace
}  // namespace play
