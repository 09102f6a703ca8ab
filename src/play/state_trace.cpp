/*
 * Turns the world after a frame into one line of JSON and a hash of it. StateJsonBody fixes the
 * order of the keys and hands each object to a small writer function, and all of them append to
 * one JsonOut, which places the commas. The hash is taken over the finished body, and
 * StateJsonLine then splices it in as the last key, so the hash never covers itself. Since the
 * hash sees bytes, changing the order of two fields changes it even when no value differs.
 */
#include "play/state_trace.h"

#include <charconv>
#include <cstdio>

#include "play/simulation.h"
#include "play/world.h"

namespace play {
namespace {

// Builds the text piece by piece. `fresh_` is true right after a key or an opening bracket, where
// no comma may stand; anything written clears it, and the next piece then starts with a comma.
// Opening a brace and writing fields a = 1 and b = 2 gives {"a":1,"b":2 until Close adds the
// brace. Brackets are not matched and keys are not escaped, so callers must pair the first and
// pass plain names.
class JsonOut {
 public:
  void Key(const char* key) {
    Separate();
    text_ += '"';
    text_ += key;
    text_ += "\":";
    fresh_ = true;
  }
  void Int(long long v) {
    Separate();
    text_ += std::to_string(v);
  }
  // Without a precision, to_chars writes the shortest digits that read back as the same double,
  // independent of the locale: 0.1 stays 0.1 and 2.0 becomes 2. The longest finite result has 24
  // characters, so 32 are enough.
  void Double(double v) {
    Separate();
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    text_.append(buffer, result.ptr);
  }
  void Flag(bool v) { Int(v ? 1 : 0); }
  void Open(char bracket) {
    Separate();
    text_ += bracket;
    fresh_ = true;
  }
  // Whatever follows a closed bracket needs a comma, even after an empty list.
  void Close(char bracket) {
    text_ += bracket;
    fresh_ = false;
  }
  std::string& text() { return text_; }

  // The form is chosen from the member's type at compile time. Integers and enums both go through
  // the cast to long long. Changing a member from int to double keeps whole values the same but
  // lets fractions appear, and a float would be widened first, so 0.1f would print as
  // 0.10000000149011612.
  template <class T>
  void Field(const char* key, T v) {
    Key(key);
    if constexpr (std::is_same_v<T, bool>) {
      Flag(v);
    } else if constexpr (std::is_floating_point_v<T>) {
      Double(v);
    } else {
      Int(static_cast<long long>(v));
    }
  }

 private:
  void Separate() {
    if (!fresh_ && !text_.empty() && text_.back() != '{' && text_.back() != '[') text_ += ',';
    fresh_ = false;
  }
  std::string text_;
  bool fresh_ = true;
};

void Axis(JsonOut& j, const char* key, const ScrollAxis& a) {
  j.Key(key);
  j.Open('{');
  j.Field("position", a.position);
  j.Field("atLimit", a.atLimit);
  j.Field("speed", a.speed);
  j.Field("autoScroll", a.autoScroll);
  j.Field("viewMin", a.viewMin);
  j.Field("viewMax", a.viewMax);
  j.Close('}');
}

// Heroes and other characters share this form, so a field added here appears in both lists.
void Chara(JsonOut& j, const Character& c) {
  j.Open('{');
  j.Field("serial", c.serial);
  j.Field("left", c.left);
  j.Field("top", c.top);
  j.Field("width", c.width);
  j.Field("height", c.height);
  j.Field("scale", c.scale);
  j.Field("facing", c.facing);
  j.Field("moveX", c.moveX);
  j.Field("moveY", c.moveY);
  j.Field("inertiaX", c.inertiaX);
  j.Field("inertiaY", c.inertiaY);
  j.Field("knockbackX", c.knockbackX);
  j.Field("knockbackY", c.knockbackY);
  j.Field("movementType", c.movementType);
  j.Field("airCount", c.airCount);
  j.Field("falling", c.falling);
  j.Field("riding", c.riding);
  j.Field("jumpFrames", c.jumpFrames);
  j.Field("jumpArmed", c.jumpArmed);
  j.Field("jumpRising", c.jumpRising);
  j.Field("jumpDone", c.jumpDone);
  j.Field("pushedLeft", c.pushedLeft);
  j.Field("pushedRight", c.pushedRight);
  j.Field("pushedTop", c.pushedTop);
  j.Field("pushedBottom", c.pushedBottom);
  j.Field("dead", c.dead);
  j.Field("hp", c.hp);
  j.Field("sp", c.sp);
  j.Close('}');
}

void ShotEntry(JsonOut& j, const Shot& s) {
  j.Open('{');
  j.Field("left", s.left);
  j.Field("top", s.top);
  j.Field("moveX", s.moveX);
  j.Field("moveY", s.moveY);
  j.Field("width", s.width);
  j.Field("height", s.height);
  j.Field("facing", s.facing);
  j.Field("flying", s.flying);
  j.Field("free", s.free);
  j.Field("owner", s.owner);
  j.Field("ownerTarget", s.ownerTarget);
  j.Field("ownerIsHero", s.ownerIsHero);
  j.Field("faction", s.faction);
  j.Field("guidance", s.guidance);
  j.Field("cloneIndex", s.cloneIndex);
  j.Field("speed", s.speed);
  j.Field("travelX", s.travelX);
  j.Field("travelY", s.travelY);
  j.Field("accelerating", s.accelerating);
  j.Field("acceleration", s.acceleration);
  j.Field("rangeLimited", s.rangeLimited);
  j.Field("rangeCount", s.rangeCount);
  j.Field("stopAtRange", s.stopAtRange);
  j.Field("lifeLimited", s.lifeLimited);
  j.Field("lifeCount", s.lifeCount);
  j.Field("passesBlocks", s.passesBlocks);
  j.Field("power", s.power);
  j.Field("impact", s.impact);
  j.Field("stepCount", s.stepCount);
  j.Field("guidanceDone", s.guidanceDone);
  j.Field("swordFrame", s.swordFrame);
  j.Field("swordFrameCount", s.swordFrameCount);
  j.Close('}');
}

void ItemEntry(JsonOut& j, const Item& item) {
  j.Open('{');
  j.Field("serial", item.serial);
  j.Field("left", item.left);
  j.Field("top", item.top);
  j.Field("width", item.width);
  j.Field("height", item.height);
  j.Field("active", item.active);
  j.Field("hidden", item.hidden);
  j.Field("pickRule", item.pickRule);
  j.Field("lifetime", item.lifetime);
  j.Field("layer", item.layer);
  j.Close('}');
}

void EffectEntry(JsonOut& j, const EffectAnimation& a) {
  j.Open('{');
  j.Field("effect", a.effect);
  j.Field("x", a.x);
  j.Field("y", a.y);
  j.Field("width", a.width);
  j.Field("height", a.height);
  j.Field("cell", a.player.CurrentCell());
  j.Close('}');
}

// Writes only the variables that are not 0, with the index in the key: prefix C and values 0, 5,
// 0, -2 give "C1":5,"C3":-2. A variable that returns to 0 disappears from the line. The prefix
// keeps common and stage variables of the same index apart.
void Variables(JsonOut& j, const char* prefix, const std::vector<int32_t>& values) {
  for (size_t i = 0; i < values.size(); ++i) {
    if (values[i] == 0) continue;
    const std::string key = prefix + std::to_string(i);
    j.Key(key.c_str());
    j.Int(values[i]);
  }
}

}  // namespace

std::string StateJsonBody(const GameWorld& world, const Simulation& simulation) {
  const StageCounters& k = world.counters;
  JsonOut j;
  j.Open('{');
  j.Field("frame", k.playFrames);
  j.Key("input");
  j.Open('[');
  // Directions first, then buttons, as play used them after masking.
  j.Int(simulation.frameInput().directions);
  j.Int(simulation.frameInput().buttons);
  j.Close(']');
  j.Field("subStepCounter", k.subStepCounter);
  j.Field("timeLeft", k.timeLeft);
  j.Field("playTime", k.playTime);
  j.Field("score", world.score);
  j.Field("lives", world.lives);
  Axis(j, "scrollX", world.scrollX);
  Axis(j, "scrollY", world.scrollY);
  j.Key("heroes");
  j.Open('[');
  // Entries follow the order of the world's lists, so the same characters in another order give
  // another hash.
  for (const auto& h : world.heroes) Chara(j, *h);
  j.Close(']');
  j.Key("charas");
  j.Open('[');
  for (const auto& c : world.charas) Chara(j, *c);
  j.Close(']');
  j.Key("items");
  j.Open('[');
  for (const Item& item : world.items) ItemEntry(j, item);
  j.Close(']');
  j.Key("shots");
  j.Open('[');
  for (const auto& s : world.shots) ShotEntry(j, *s);
  j.Close(']');
  // Only a frame with effect animations has the key, so the traces of runs
  // without any are what they were before effects existed.
  if (!world.effectAnimations.empty()) {
    j.Key("effects");
    j.Open('[');
    for (const EffectAnimation& a : world.effectAnimations) EffectEntry(j, a);
    j.Close(']');
  }
  j.Key("vars");
  j.Open('{');
  Variables(j, "C", world.commonVariables);
  Variables(j, "S", world.stageVariables);
  j.Close('}');
  j.Close('}');
  // text() returns a reference, so without the move the whole string would be copied.
  return std::move(j.text());
}

uint64_t StateHashOf(const std::string& body) {
  uint64_t hash = 1469598103934665603ULL;
  // Read as unsigned char so that bytes from 0x80 up are not sign-extended, which would flip the
  // upper bits of the hash. The multiplication wraps modulo 2^64, as unsigned arithmetic defines.
  for (unsigned char byte : body) {
    hash ^= byte;
    hash *= 1099511628211ULL;
  }
  return hash;
}

std::string HashText(uint64_t hash) {
  // Sixteen digits and the terminating null. Leading zeros are kept, so 255 becomes
  // 00000000000000ff.
  char buffer[17];
  std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(hash));
  return buffer;
}

// Expects a body that ends in its closing brace and has at least one key, as StateJsonBody returns
// it; the added comma relies on that. {"frame":1} with hash 255 becomes
// {"frame":1,"hash":"00000000000000ff"}.
std::string StateJsonLine(const std::string& body, uint64_t hash) {
  std::string line = body;
  line.pop_back();  // the closing brace
  line += ",\"hash\":\"" + HashText(hash) + "\"}";
  return line;
}

}  // namespace play
