// The music files of the default game: each theme as a MIDI file, and the
// stage theme also as Ogg Vorbis, played by the sound-effect synthesiser.
#include "q4assets/music/music_registry.h"
#include "q4assets/music/ogg_writer.h"
#include "q4assets/music/themes.h"
#include "q4assets/sounds/synth.h"

namespace assets {
namespace {

std::string MidiFileOf(const Theme& theme) {
  return MidiFileBytes(theme.title, theme.tempos, theme.parts, theme.length);
}

// The stage theme through the sound-effect synthesiser, cut at the theme's
// length so that it loops on the beat.
std::string StageOgg() {
  const Theme theme = StageTheme();
  std::vector<int16_t> samples = Render(ThemeAsSound(theme));
  samples.resize(static_cast<size_t>(SecondsAt(theme, theme.length) * kSampleRate), 0);
  std::vector<float> floats(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) floats[i] = samples[i] / 32768.0f;
  return EncodeOggVorbis(floats, 1, kSampleRate);
}

const RegisterMusic kTitle("bgm\\Title.mid", [] { return MidiFileOf(TitleTheme()); });
const RegisterMusic kStage("bgm\\Stage.mid", [] { return MidiFileOf(StageTheme()); });
const RegisterMusic kBoss("bgm\\Boss.mid", [] { return MidiFileOf(BossTheme()); });
const RegisterMusic kMap("bgm\\Map.mid", [] { return MidiFileOf(MapTheme()); });
const RegisterMusic kClear("bgm\\Clear.mid", [] { return MidiFileOf(ClearTheme()); });
const RegisterMusic kStageOgg("bgm\\Stage1.ogg", StageOgg);

}  // namespace
}  // namespace assets
