#pragma once
// The objects of the code language over a running stage: the running
// character, its target slots, hero 1 and the game's counters.

#include "play/code/code_objects.h"

namespace play {

class FlowRuntime;
struct Character;

class StageCodeObjects : public CodeObjects {
 public:
  StageCodeObjects(FlowRuntime& runtime, Character& runner) : runtime_(runtime), runner_(runner) {}

  bool Present(CodeObject object) override { return CharacterOf(object) != nullptr; }
  int32_t& Variable(CodeVariableScope scope, long long index) override;
  int32_t ReadChara(CodeObject object, CodeCharaMember member, int32_t variable) override;
  void WriteChara(CodeObject object, CodeCharaMember member, int32_t variable, int32_t value) override;
  int32_t ReadGame(CodeGameMember member) override;
  void WriteGame(CodeGameMember member, int32_t value) override;
  int32_t NextRandom() override;

 private:
  // nullptr for an empty target slot, a stage without heroes, or the game.
  Character* CharacterOf(CodeObject object);

  FlowRuntime& runtime_;
  Character& runner_;
};

}  // namespace play
