#pragma once
// The presentation commands that change what a character or the stage shows
// or sounds: "グラフィックの変更", "基本アニメセットの変更", "アニメの実行",
// "背景の変更", "効果音の再生" and "BGMの再生". Each acts once, in the
// sub-step it runs in.

namespace play {

class FlowRuntime;
struct Character;
struct CmdState;

void RunChangeGraphic(FlowRuntime& runtime, Character& chara, CmdState& cmd);
void RunChangeAnimeSet(FlowRuntime& runtime, Character& chara, CmdState& cmd);
void RunPlayAnime(FlowRuntime& runtime, Character& chara, CmdState& cmd);
void RunChangeBackground(FlowRuntime& runtime, Character& chara, CmdState& cmd);
void RunPlaySoundEffect(FlowRuntime& runtime, Character& chara, CmdState& cmd);
void RunPlayMusic(FlowRuntime& runtime, Character& chara, CmdState& cmd);

}  // namespace play
