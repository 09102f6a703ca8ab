/*
 * Runs a stage as a state machine in which `phase` names the current step: fade in, captions,
 * play, menus, stage end, waiting and leaving. Init builds the simulation over the shared
 * `world_`, SetStage puts the stage into it, and the steps pass control on through GoToStep. Play
 * alone advances the simulation; the other steps redraw a standing world. During a hold the pause
 * worker calls back into this scene to poll and draw, while the game thread waits. Lives, totals
 * and the stage itself come from `session_`.
 */
#include "play/scene/stage_play_scene.h"

#include <algorithm>

#include "core/messages.h"
#include "core/scene_manager.h"
#include "core/shell.h"
#include "data/databases.h"
#include "data/game_system.h"
#include "data/system_data.h"
#include "input/input_system.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/text.h"
#include "render/colour_animation.h"
#include "render/drawing.h"
#include "render/screen_colour.h"
#include "render/system_pictures.h"
#include "play/pictures/picture_display.h"
#include "play/scene/effect_animation_view.h"
#include "play/scene/screen_effect_view.h"
#include "play/scene/status_bar.h"
#include "play/scene/text_display_view.h"
#include "play/state_trace.h"
#include "play/text_displays/text_display.h"

namespace play {
namespace {

constexpr int kCaptionFrames = 80;
constexpr int kClearColour = 16;
constexpr int kVirtualKeySpace = 0x20;

// System sounds of the stage.
constexpr int kSoundDecide = 1;
constexpr int kSoundPause = 4;
constexpr int kSoundHeroDies = 8;
constexpr int kSoundTimeWarning = 13;
constexpr int kSoundStageEnds = 14;
constexpr int kSoundExtraLife = 15;

// The game holds this long for each extra life.
constexpr int kExtraLifeHoldFrames = 30;

// System texts.
constexpr int kTextPauseFirst = 19;  // 19..22: leave, continue, retry, to the map
constexpr int kTextRetry = 23;       // 23, 24: retry, to the map

// An index outside the project's messages gives an empty text, which OpenPauseMenu relies on to
// switch off its last entry.
std::string SystemText(int index) {
  const std::vector<std::string>& messages = data::GameSystemData().messages;
  return index >= 0 && static_cast<size_t>(index) < messages.size() ? messages[index] : std::string();
}

}  // namespace

StagePlayScene::StagePlayScene(core::SceneManager& manager, StageSession& session)
    : Scene(manager, core::kStagePlayScene, 15), session_(session) {
  // The order of this list has to agree with the step numbers given to GoToStep (kReady, kPlay and
  // so on).
  SetSteps({[this] { Enter(); }, [this] { Ready(); }, [this] { Play(); }, [this] { PauseMenu(); },
            [this] { StageEnd(); }, [this] { RetryMenu(); }, [this] { WaitKey(); }, [this] { Leave(); }});
  world_.system = &data::GameSystemData();
  world_.databases = &data::GameDatabases();
  world_.sound = session_.sound;
  world_.holder = this;
  UseTextDisplayMeasure(world_.textDisplays);
  world_.progress = &session_.progress;
}

StagePlayScene::~StagePlayScene() = default;

void StagePlayScene::Step() {
  // The play step reads the polled input as it is; the menus read it after
  // the key repeat and the one-shot buttons.
  playInput_ = input::GetInputWords(input::PlayerRecord(input::Input()));
  Scene::Step();
}

// The order matters: the world gets its stage and lives before the view loads pictures for it, and
// the flows exist before the simulation that refers to them. A picture that fails ends Init before
// either is made.
void StagePlayScene::Init() {
  std::string failed;
  world_.stage = session_.loaded;
  world_.lives = session_.lives;
  if (!view_.LoadPictures(world_, failed)) {
    platform::ReportError("%s%s", failed.c_str(), platform::Sjis(" の読み込みに失敗しました！").c_str());
    core::PostMainWindow(core::WM_CLOSE);
    return;
  }
  // The database pictures stay loaded while stages follow each other.
  const bool followsItself = manager_.previousScene == core::kStagePlayScene && databasePictures_.loaded();
  // Coming from another scene loads the pictures anew even when a set is in memory, and a load
  // that failed is tried again.
  if (!followsItself && !databasePictures_.Load(data::GameDatabases())) return;
  view_.SetSwordPictures(&databasePictures_.swords());
  flows_ = session_.makeFlows ? session_.makeFlows(world_) : nullptr;
  if (!flows_) throw core::SceneError("no flow runtime");
  simulation_ = std::make_unique<Simulation>(world_, *flows_);
  SetStage(true);
}

// Puts the stage at its start, on entering and on each restart. A seed set in the session is used
// as it is; otherwise the clock's milliseconds, cut to 32 bits, supply one. When memory runs out,
// the music, the frame rate and the counters below are left alone and the program is asked to
// close.
void StagePlayScene::SetStage(bool restartMusic) {
  const uint32_t seed = session_.seed ? *session_.seed : static_cast<uint32_t>(manager_.Clock().NowMs());
  try {
    simulation_->SetStage(session_.loaded, seed);
  } catch (const std::bad_alloc&) {
    platform::ReportError("%s", platform::Sjis("メモリ不足により、ステージの初期設定に失敗しました！").c_str());
    core::PostMainWindow(core::WM_CLOSE);
    return;
  }
  StartStageMusic(restartMusic);
  manager_.targetFps = world_.stage.framesPerSecond;
  // Key colour 0 is the one Draw hands to Follow; a different one here would make Follow build the
  // cover a second time.
  if (Character* hero = world_.Hero1()) limitedView_.Build(*hero, 0);
  heroDying_ = false;
  stepFrames_ = 0;
}

void StagePlayScene::StartStageMusic(bool restart) {
  const defs::StageData& stage = world_.stage;
  // With `restart` a stage that has keepBgm set keeps whatever is playing, provided something is;
  // without it the music goes on only when it is already the stage's own. If 3 is playing and the
  // stage has bgm 5 with keepBgm set, 3 goes on with `restart` and 5 starts without it.
  const bool keepPlaying = restart ? stage.keepBgm != 0 && world_.stageMusicPlaying != 0
                                   : stage.bgm == world_.stageMusicPlaying;
  if (keepPlaying) return;
  // Set before the call, since PlayMusic is handed only the slot and the number.
  world_.stageMusicParam = stage.bgmOption;
  world_.PlayMusic(kStageMusicSlot, stage.bgm);
  // The screens start their own music again afterwards.
  manager_.currentMusic = -1;
}

// Clears the sub-step and the frame count as well, so that a step begins counting at zero. The
// rest of the calling step still runs in this frame.
void StagePlayScene::GoToStep(int step) {
  phase = step;
  subState = 0;
  stepFrames_ = 0;
}

void StagePlayScene::PlaySound(int number) { world_.PlaySound(number); }

// Asks the devices for the space bar directly instead of reading the player's record, so the pause
// key does not depend on the key configuration.
bool StagePlayScene::PauseKeyDown() const {
  input::InputSystem& in = input::Input();
  input::InputDevices& devices = in.devices ? *in.devices : input::MachineDevices();
  return devices.KeyDown(kVirtualKeySpace);
}

void StagePlayScene::Enter() {
  Draw(false, true, false, true);
  // The fade is carried on by one call per frame, and the step changes when the call reports its
  // end.
  if (render::DDFadeIn(manager_.fadeSpeed, false)) GoToStep(kReady);
}

void StagePlayScene::DrawCaption(int sourceX, int sourceY, int width, int height, int x, int y) {
  render::DDSURFACEDATA& picture = render::SystemPicture(render::SystemPictureId::System);
  render::DDBlt(render::DDBackBuffer(), x, y, &picture, sourceX, sourceY, width, height, true);
}

void StagePlayScene::Ready() {
  Draw(false, true, false, true);
  // The stage caption with the stage number, then the ready caption, each
  // for 80 frames; none when the editor plays a single stage.
  const bool stageCaption = world_.stage.showStageCaption && !session_.editorTestPlay;
  const bool readyCaption = world_.stage.showReadyCaption && !session_.editorTestPlay;
  const int captionCount = (stageCaption ? 1 : 0) + (readyCaption ? 1 : 0);
  // Whole spans of 80 frames number the caption: frames 0 to 79 are caption 0, frames 80 to 159
  // caption 1. Without the stage caption, the ready caption takes number 0.
  const int shown = stepFrames_ / kCaptionFrames;
  if (shown < captionCount) {
    if (stageCaption && shown == 0) {
      DrawCaption(0, 0, 128, 32, 256, 224);
      const int number = std::clamp(session_.stageNumber, 0, 99);
      const std::string digits = std::to_string(number);
      for (size_t i = 0; i < digits.size(); ++i) {
        // The digits stand in a row of 32-dot cells at y = 128: stage 12 takes the cells at x = 32
        // and 64 and puts them at 384 and 416.
        DrawCaption((digits[i] - '0') * 32, 128, 32, 32, 384 + static_cast<int>(i) * 32, 224);
      }
    } else {
      DrawCaption(160, 0, 80, 32, 280, 224);
    }
    ++stepFrames_;
    return;
  }
  if (Character* hero = world_.Hero1()) hero->flows.basePlayer.Play(kAnimeStand, true);
  GoToStep(kPlay);
}

void StagePlayScene::Play() {
  if (core::Shell().quitRequested) {
    core::PostMainWindow(core::WM_CLOSE);
    return;
  }
  // Tested before the frame is played, so opening the menu leaves the simulation and the trace as
  // they were.
  if (PauseKeyDown()) {
    OpenPauseMenu();
    return;
  }
  // The replay hot keys come here once replays are played and recorded.
  const FrameEnd end = simulation_->PlayFrame(playInput_);
  // Taken straight after the simulated frame, before Draw moves gauges, displays and other
  // counters of its own.
  WriteTrace();
  if (end == FrameEnd::Cleared) {
    EndStage();
    return;
  }
  if (end == FrameEnd::HeroDied || end == FrameEnd::TimeUp) {
    PlaySound(kSoundHeroDies);
    // The flag carries the death over the following frames: play goes on until the death animation
    // has ended or the hero is gone, and only then is a life counted.
    heroDying_ = true;
  }
  Draw(true, false, true, true);
  const Character* hero = world_.Hero1();
  if (heroDying_ && (!hero || hero->deathAnimationEnded)) AfterDeathAnimation();
}

void StagePlayScene::OpenPauseMenu() {
  PlaySound(kSoundPause);
  // Saved before GoToStep overwrites both, because the menu opens from play, from the stage end
  // and from the wait for a key, and resuming returns to the one it came from.
  resumeStep_ = phase;
  resumeSubStep_ = subState;
  std::vector<StageMenu::Entry> entries;
  for (int i = 0; i < 4; ++i) entries.push_back({SystemText(kTextPauseFirst + i), session_.pauseEntries[i]});
  // An entry without a label cannot be seen, so it cannot be chosen either.
  entries[3].enabled = entries[3].enabled && !entries[3].label.empty();
  // The cursor starts on entry 1, resume.
  menu_.Open(entries, 1);
  GoToStep(kPauseMenu);
}

// Hero 1's death has played out: a life is used and the stage starts again,
// or the game is over.
void StagePlayScene::AfterDeathAnimation() {
  heroDying_ = false;
  int32_t& lives = world_.lives;
  // A count of kUnlimitedLives or more works like livesInfinite, and nothing is taken from it.
  // Otherwise 1 life becomes 0 and the stage starts again, while a death at 0 ends the game.
  const bool unlimited = world_.livesInfinite || lives >= kUnlimitedLives;
  if (!unlimited && lives <= 0) {
    GoToStep(kWaitKey);
    return;
  }
  if (!unlimited) lives -= 1;
  // Init reads the lives from the session, so the new count has to be stored there to last beyond
  // this run of the scene.
  session_.lives = lives;
  if (!session_.retryMenuAfterDeath) {
    RestartStage();
    return;
  }
  std::vector<StageMenu::Entry> entries = {{SystemText(kTextRetry), true},
                                           {SystemText(kTextRetry + 1), !session_.singleStage}};
  menu_.Open(entries, 0);
  GoToStep(kRetryMenu);
}

void StagePlayScene::RestartStage() {
  SetStage();
  GoToStep(kReady);
}

void StagePlayScene::EndStage() {
  PlaySound(kSoundStageEnds);
  // The extra-life holds run inside this call, so the stage-end step begins only after they are
  // over.
  AddStageResults();
  // StageEnd adds 4 a frame up to 200, which gives the caption 50 frames; starting at 200 skips
  // that time.
  endCounter_ = world_.stage.showEndCaption ? 0 : 200;
  GoToStep(kStageEnd);
}

void StagePlayScene::AddStageResults() {
  const int32_t extraLives = AddStageToTotals(session_.totals, world_, session_.extraLifeEvery, world_.lives);
  session_.lives = world_.lives;
  const Character* hero = world_.Hero1();
  for (int32_t i = 0; i < extraLives; ++i) {
    PlaySound(kSoundExtraLife);
    // Added before the hold, whose frames draw it. The flag below lets the text displays run
    // although Draw is told not to advance. Two extra lives make two holds, one after the other.
    if (hero) world_.textDisplays.AddBack(ExtraLifeIcon(hero->id));
    // The icon runs its 30 frames in the frames of the hold.
    announcingExtraLife_ = true;
    HoldGameUntil(0, 0, false, kExtraLifeHoldFrames);
    announcingExtraLife_ = false;
  }
}

void StagePlayScene::PauseMenu() {
  Draw(false, true, false, true);
  menu_.Draw(render::DDBackBuffer(), 240);
  const int choice = menu_.Update(input::PlayerRecord(input::Input()));
  if (choice == -1) return;
  PlaySound(kSoundDecide);
  // Cancel and resume both restore the saved step directly, since GoToStep would clear the
  // sub-step. The buttons are suppressed until released, so that the press that chose the entry
  // does not act in play.
  if (choice == -2 || choice == 1) {
    phase = resumeStep_;
    subState = resumeSubStep_;
    simulation_->SuppressButtonsUntilReleased();
  } else if (choice == 0) {
    // Leaving a single stage has to close the program here, because the Leave step would start
    // that stage anew.
    if (session_.singleStage) {
      core::PostMainWindow(core::WM_CLOSE);
      return;
    }
    // `result_` is 0 for leaving and for a lost game, 1 for a finished stage and for going back to
    // the map.
    result_ = 0;
    GoToStep(kLeave);
  } else if (choice == 2) {
    // Unlike a restart after a death, this one takes no life.
    RestartStage();
  } else if (choice == 3) {
    result_ = 1;
    GoToStep(kLeave);
  }
}

void StagePlayScene::StageEnd() {
  // With noResultDisplay the step ignores the pause key and leaves by itself once the counter is
  // full; otherwise it waits for the first button.
  if (!world_.stage.noResultDisplay && PauseKeyDown()) {
    OpenPauseMenu();
    return;
  }
  Draw(false, true, false, true);
  endCounter_ = std::min(endCounter_ + 4, 200);
  if (world_.stage.showEndCaption) {
    render::DDSURFACEDATA& picture = render::SystemPicture(render::SystemPictureId::System);
    if (endCounter_ < 96) {
      // The caption slides together from strips shifted apart.
      const int shift = 96 - endCounter_;
      // Eight strips of 4 dots are shifted left and right in turn. At a counter of 40 the shift is
      // 56, so even strips stand at x = 200 and odd ones at 312; at 96 they meet at 256.
      for (int strip = 0; strip < 32; strip += 4) {
        const int dx = (strip / 4) % 2 == 0 ? -shift : shift;
        render::DDBlt(render::DDBackBuffer(), 256 + dx, 192 + strip, &picture, 0, 64 + strip, 128, 4, true);
      }
    } else {
      DrawCaption(0, 64, 128, 32, 256, 192);
    }
  }
  if (endCounter_ < 200) return;
  const bool leave = world_.stage.noResultDisplay || (input::PlayerRecord(input::Input()).buttons & 1);
  if (!leave) return;
  if (!world_.stage.noResultDisplay) PlaySound(kSoundDecide);
  result_ = 1;
  GoToStep(kLeave);
}

void StagePlayScene::RetryMenu() {
  Draw(false, true, false, true);
  menu_.Draw(render::DDBackBuffer(), 240);
  const int choice = menu_.Update(input::PlayerRecord(input::Input()));
  // Passes over -2 as well as -1: this menu cannot be cancelled.
  if (choice < 0) return;
  PlaySound(kSoundDecide);
  if (choice == 0) {
    RestartStage();
  } else {
    result_ = 1;
    GoToStep(kLeave);
  }
}

void StagePlayScene::WaitKey() {
  if (PauseKeyDown()) {
    OpenPauseMenu();
    return;
  }
  Draw(false, true, false, true);
  if (world_.stage.showWaitCaption) DrawCaption(0, 96, 144, 32, 248, 224);
  if (input::PlayerRecord(input::Input()).buttons & 1) {
    PlaySound(kSoundDecide);
    result_ = 0;
    GoToStep(kLeave);
  }
}

void StagePlayScene::Leave() {
  Draw(false, true, false, true);
  if (!render::DDFadeOut(manager_.fadeSpeed, false)) return;
  render::DDFillAllPal(render::DDBackBuffer(), kClearColour);
  // Ends the stage's own frame rate; SetStage sets it again when a single stage goes round.
  manager_.targetFps = 60;
  if (session_.singleStage) {
    // A single stage is played anew, the hero where the stage places it.
    session_.progress.nextStartOn = 0;
    SetStage();
    GoToStep(kFadeIn);
    return;
  }
  manager_.nextScene = core::kTitleScene;
  phase = -1;
  FinishLeave();
}

// Draws a frame from back to front, so the order of the calls is the order of stacking, and moves
// on the counters tied to drawing. `noAdvance` stops the stage's counters, but three flags let a
// group run during a hold: gameHeld_ the pictures, holdingForEffect_ the effect animations,
// announcingExtraLife_ the text displays. Without such an exception a hold waiting for one of them
// would show it standing still.
void StagePlayScene::Draw(bool showStage, bool noAdvance, bool playWarningSound,
                          [[maybe_unused]] bool drawCaption) {
  render::DDSURFACEDATA* back = render::DDBackBuffer();
  view_.Advance(world_, noAdvance);
  // The pixels only for a frame somebody sees; the counters move on always.
  const bool seen = render::FrameSeen();
  // A hidden stage returns early, so displays, gauges and the screen effect are neither drawn nor
  // counted on.
  if (!showStage && phase == kPauseMenu && session_.hideStageWhilePaused) {
    if (seen) view_.DrawBackgroundsOnly(world_, back);
    render::DrawScreenColour(world_.screenColour, noAdvance);
    return;
  }
  render::BeginScreenEffectFrame(world_.screenEffect);
  if (seen && ShowsBackgroundOnly(world_.screenEffect)) view_.DrawBackgroundsOnly(world_, back);
  else if (seen) view_.Draw(world_, back);
  const bool cycles = render::PaletteCycles(*render::CurrentDisplay(), world_.Setting(34) != 0);
  if (seen) DrawRangeMarkers(world_, back, session_.editorTestPlay, markerColours_, cycles);
  markerColours_.Step();
  Character* hero = world_.Hero1();
  if (seen && hero) {
    limitedView_.Follow(*hero, 0);
    limitedView_.Draw(world_, back);
  }
  if (seen) DrawPictureDisplays(world_, back, kPictureInFront);
  // The timed pictures run down on every drawn frame; while the game is held
  // only those that hold it.
  if (!noAdvance || gameHeld_) world_.pictureDisplays.CountDown(gameHeld_);
  RunEffectAnimations(world_, databasePictures_.effects(), seen ? back : nullptr, !noAdvance || holdingForEffect_);
  RunTextDisplays(world_, view_, seen ? back : nullptr, !noAdvance || announcingExtraLife_);
  if (hero && !noAdvance) CountDownGauges(*hero);
  if (seen && world_.stage.showStatusBar) DrawStatusBar(back, world_, session_.totals.totalScore);
  if (world_.counters.timeCounting) {
    if (seen) DrawTimeLeft(back, world_.counters.timeLeft);
    // Only Play passes playWarningSound, and it is tested first, so TimeWarningTick is not called
    // in paused or held frames.
    if (playWarningSound && TimeWarningTick(world_, session_.timeWarningInterval)) PlaySound(kSoundTimeWarning);
  }
  // The bottom caption of replays draws here once replays exist.
  render::AnimateColours(world_.Setting(33), world_.Setting(34));
  // Stepped with this frame's camera and hero, so the centre follows the hero as the stage
  // scrolls.
  render::StepScreenEffect(world_.screenEffect, ScreenCentreOf(world_, hero));
  // Last, over everything: the screen colour.
  render::DrawScreenColour(world_.screenColour, noAdvance);
}

// Blocks the game thread until the pause worker has ended. The held flag is raised before the
// worker starts, because the worker's frames read it in Draw. After an end by key the button may
// still be down, so it is suppressed until released.
HoldEnd StagePlayScene::HoldGameUntil(int32_t mode, int32_t delayFrames, bool waitForKey, int32_t frameCount) {
  holdState_ = {mode, delayFrames, waitForKey, frameCount};
  gameHeld_ = true;
  const HoldEnd end = HoldOnWorker(core::thPause(), holdState_, *this, input::PlayerRecord(input::Input()));
  gameHeld_ = false;
  if (end == HoldEnd::Key) simulation_->SuppressButtonsUntilReleased();
  return end;
}

// True only when a key ended the hold; a run-out frame count, a quit and a worker that did not
// start give false alike.
bool StagePlayScene::HoldGame(int32_t mode, int32_t delayFrames, bool waitForKey, int32_t frameCount) {
  holdingForEffect_ = mode == kEffectHoldMode;
  const bool byKey = HoldGameUntil(mode, delayFrames, waitForKey, frameCount) == HoldEnd::Key;
  holdingForEffect_ = false;
  return byKey;
}

void StagePlayScene::HoldForFrames(int32_t frames) {
  // An empty display stands at the front of the stage's text displays for
  // the time of the wait.
  TextDisplay wait = ScreenText("", 0, 0, frames);
  wait.holdsGame = true;
  world_.textDisplays.AddFront(std::move(wait));
  HoldGameUntil(0, 0, false, frames);
  auto& displays = world_.textDisplays.displays();
  // Looked up by its mark after the hold instead of being remembered, since the list is worked on
  // by the held frames and the display may be gone.
  const auto it = std::find_if(displays.begin(), displays.end(), [](const TextDisplay& d) { return d.holdsGame; });
  if (it != displays.end()) displays.erase(it);
}

bool StagePlayScene::AppActive() { return core::Shell().appActive != 0; }
bool StagePlayScene::QuitRequested() { return core::Shell().quitRequested; }

void StagePlayScene::BeginFrame() {
  manager_.PaceFrame();
  if (!manager_.RestoreDisplay()) core::PostMainWindow(core::WM_CLOSE);
}

void StagePlayScene::Poll(input::InputRecord& record) {
  input::InputSystem& in = input::Input();
  // Fills the hold's own record through the usual key configuration, from the input system's
  // devices or, when it has none, the machine's.
  input::PollInput(record, in.devices ? *in.devices : input::MachineDevices(), in.keyConfig, 60);
}

void StagePlayScene::DrawAndPresent() {
  // The stage is shown but stands still, and no time warning sounds.
  Draw(true, true, false, true);
  manager_.PresentFrame();
  manager_.HeldFramePresented();
}

platform::Clock& StagePlayScene::Clock() { return manager_.Clock(); }

void StagePlayScene::WriteTrace() {
  const std::string body = StateJsonBody(world_, *simulation_);
  // The hash is made from the body on each played frame, also when no trace is written, so the
  // session holds the state of the last one. The written line reuses the same body and hash.
  session_.lastHash = StateHashOf(body);
  session_.anyFramePlayed = true;
  if (session_.traceState) {
    const std::string line = StateJsonLine(body, session_.lastHash);
    std::fputs(line.c_str(), session_.traceState);
    std::fputc('\n', session_.traceState);
  }
}

// One session serves the whole program: it is made on the first call, and later callers get the
// same object with whatever earlier ones left in it.
StageSession& CurrentStageSession() {
  static StageSession session;
  return session;
}

}  // namespace play
