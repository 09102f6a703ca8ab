#pragma once
// A world for the status and attack tests: characters placed by their
// top-left in stage dots, hit with their whole box, and a flow side and a
// sound output that record what they were asked.

#include <memory>
#include <vector>

#include "play/play_fixture.h"
#include "play/shots/shot.h"

namespace play::test {

struct Firing {
  int32_t chara = 0;
  int trigger = 0;
  int32_t partner = 0;  // 0 none
  int selector = 0;
  bool operator==(const Firing&) const = default;
};

// Records every trigger fired and every death flow pass.
struct RecordingFlows : NoFlows {
  std::vector<Firing> fired;
  std::vector<int32_t> deathPasses;
  void FireTrigger(Character& c, int trigger, Character* partner, int selector) override {
    fired.push_back({c.id, trigger, partner ? partner->id : 0, selector});
  }
  bool StepFlows(Character& c, bool dying) override {
    if (dying) deathPasses.push_back(c.id);
    return c.hp <= 0;
  }
  int Count(int32_t chara, int trigger) const {
    int n = 0;
    for (const Firing& f : fired) n += f.chara == chara && f.trigger == trigger;
    return n;
  }
};

// The effect number that sound database entry `entry` plays as.
constexpr int DatabaseSound(int entry) { return entry + 16; }

struct RecordingSound : SoundOut {
  std::vector<int> played;
  void PlaySound(int number) override { played.push_back(number); }
  int Count(int number) const {
    int n = 0;
    for (int p : played) n += p == number;
    return n;
  }
};

// An empty open stage at hit-test level `level` (S = level for 1..10).
struct StatusWorld {
  std::unique_ptr<World> world;
  RecordingFlows flows;
  RecordingSound sound;

  explicit StatusWorld(int level = 1) {
    world = WorldFromRows({"..........", "..........", "..........", ".........."}, level);
    world->sound = &sound;
  }

  Character& Add(std::unique_ptr<Character> c) {
    Character* raw = c.get();
    if (c->isHero) {
      c->id = world->nextCharacterId++;
      world->heroes.push_back(std::move(c));
    } else {
      world->AddCharacter(std::move(c));
    }
    world->factionLists[static_cast<size_t>(raw->faction & 7)].push_back(raw);
    return *raw;
  }
  // A character of `faction` with `hp` of `maxHp`, its box at stage dot (x, y).
  Character& Chara(double x, double y, int32_t faction, int32_t hp = 10, int32_t maxHp = 10) {
    auto c = std::make_unique<Character>(CharaAt(x, y));
    c->faction = faction;
    c->hp = hp;
    c->maxHp = maxHp;
    c->wholeBoxHits = true;
    c->RefreshBox();
    return Add(std::move(c));
  }
  Character& Hero(double x, double y, int32_t hp = 10) {
    auto c = std::make_unique<Character>(CharaAt(x, y, true));
    c->def.control = 0;
    c->hp = hp;
    c->maxHp = 10;
    c->wholeBoxHits = true;
    c->RefreshBox();
    return Add(std::move(c));
  }
  // A 16 x 16 shot of `faction` owned by `owner`, its box at stage dot (x, y).
  Shot& ShotAt(double x, double y, int32_t faction, const Character& owner, int32_t power = 1) {
    Shot s;
    s.faction = faction;
    s.owner = owner.id;
    s.power = power;
    s.width = s.height = 16;
    s.wholeBoxHits = true;
    s.left = x + kMapMargin * kBlockDots;
    s.top = y + kMapMargin * kBlockDots;
    s.RefreshBox();
    return world->AddShot(std::move(s));
  }
};

}  // namespace play::test
