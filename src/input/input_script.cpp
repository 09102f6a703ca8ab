// Scripted input. A script is plain text, one line per stretch of frames,
// played in order, one frame per poll:
//
//   COUNT keys [KEY ...]             hold these keys for COUNT frames
//                                    (no key: nothing held)
//   COUNT words DIRECTIONS BUTTONS   give the record these two words for
//                                    COUNT frames, as a replay does
//
// COUNT is a whole number from 1 to 100000000. KEY is a virtual-key name as
// the VK_ constants are written, with or without "VK_" and in any case
// (LEFT, RIGHT, UP, DOWN, Z, SPACE, RETURN, F1, NUMPAD0, LSHIFT, OEM_1, ...;
// also ENTER, ESC, PAGEUP, PAGEDOWN, CTRL, ALT, BACKSPACE), or a code from 1 to
// 255, decimal or hexadecimal with "0x". A key that starts with a digit is
// always a code, so the digit keys are written by code ("0x31" is the key
// "1"). Keys go through the key mapping like real ones. DIRECTIONS and BUTTONS are numbers from 0 to 65535
// (decimal or "0x" hexadecimal): direction bits 1 left, 2 right, 4 up,
// 8 down; button bits 1, 2, 4, ..., 128 for buttons 1 to 8.
//
// "#" starts a comment that runs to the end of the line; blank lines are
// ignored. After the last line nothing is held. Example:
//
//   60 keys                # stand still for a second
//   30 keys RIGHT          # walk right
//   1  keys RIGHT Z        # and jump
//   10 words 0x2 0         # right, given as words
#include "input/input_script.h"

#include "platform/files.h"
#include "platform/virtual_keys.h"

namespace input {
namespace {

constexpr int64_t kMaxCount = 100000000;

std::vector<std::string_view> Tokens(std::string_view line) {
  if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  std::vector<std::string_view> tokens;
  size_t i = 0;
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
  while (i < line.size()) {
    while (i < line.size() && blank(line[i])) ++i;
    size_t start = i;
    while (i < line.size() && !blank(line[i])) ++i;
    if (i > start) tokens.push_back(line.substr(start, i - start));
  }
  return tokens;
}

// A number from 0 to `max`, decimal or "0x" hexadecimal; false otherwise.
bool ParseNumber(std::string_view text, int64_t max, int64_t& value) {
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return false;
  value = 0;
  for (char c : text) {
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else return false;
    value = value * base + digit;
    if (value > max) return false;
  }
  return true;
}

// Quotes a token for a message, cut short so a binary file cannot flood it.
std::string Quoted(std::string_view token) {
  std::string out = "\"";
  for (char c : token.substr(0, 40)) out += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
  if (token.size() > 40) out += "...";
  return out + "\"";
}

bool ParseLine(const std::vector<std::string_view>& tokens, InputScript::Step& step, std::string& error) {
  if (!ParseNumber(tokens[0], kMaxCount, step.frames) || step.frames < 1) {
    error = "frame count " + Quoted(tokens[0]) + " is not a whole number from 1 to 100000000";
    return false;
  }
  if (tokens.size() < 2) {
    error = "\"keys\" or \"words\" expected after the frame count";
    return false;
  }
  if (tokens[1] == "words") {
    if (tokens.size() != 4) {
      error = "\"words\" takes two numbers (directions and buttons), found " +
              std::to_string(tokens.size() - 2);
      return false;
    }
    int64_t value[2];
    for (int i = 0; i < 2; ++i) {
      if (!ParseNumber(tokens[2 + i], 65535, value[i])) {
        error = Quoted(tokens[2 + i]) + " is not a number from 0 to 65535";
        return false;
      }
    }
    step.givesWords = true;
    step.words = {static_cast<uint16_t>(value[0]), static_cast<uint16_t>(value[1])};
    return true;
  }
  if (tokens[1] != "keys") {
    error = "\"keys\" or \"words\" expected after the frame count, found " + Quoted(tokens[1]);
    return false;
  }
  for (size_t i = 2; i < tokens.size(); ++i) {
    int64_t code;
    const bool numeric = tokens[i][0] >= '0' && tokens[i][0] <= '9';
    if (numeric) {
      if (!ParseNumber(tokens[i], 255, code) || code < 1) {
        error = "key code " + Quoted(tokens[i]) + " is not a number from 1 to 255";
        return false;
      }
    } else {
      code = platform::VirtualKeyFromName(tokens[i]);
      if (code < 0) {
        error = "unknown key name " + Quoted(tokens[i]);
        return false;
      }
    }
    step.keys.set(static_cast<size_t>(code));
  }
  return true;
}

}  // namespace

int64_t InputScript::TotalFrames() const {
  int64_t total = 0;
  for (const Step& step : steps) total += step.frames;
  return total;
}

bool ParseInputScript(std::string_view text, InputScript& script, std::string& error) {
  InputScript parsed;
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    std::vector<std::string_view> tokens = Tokens(line);
    if (tokens.empty()) continue;
    InputScript::Step step;
    if (!ParseLine(tokens, step, error)) {
      error = "line " + std::to_string(lineNumber) + ": " + error;
      return false;
    }
    parsed.steps.push_back(step);
  }
  script = std::move(parsed);
  return true;
}

bool LoadInputScript(const std::filesystem::path& path, InputScript& script, std::string& error) {
  auto text = platform::ReadWholeFile(path);
  if (!text) {
    error = "cannot read the input script " + path.string();
    return false;
  }
  if (!ParseInputScript(*text, script, error)) {
    error = path.string() + ": " + error;
    return false;
  }
  return true;
}

void ScriptedInput::BeginFrame() {
  ++frame_;
  while (step_ < script_.steps.size() && frame_ >= stepStart_ + script_.steps[step_].frames) {
    stepStart_ += script_.steps[step_].frames;
    ++step_;
  }
}

const InputScript::Step* ScriptedInput::Current() const {
  if (frame_ < 0 || step_ >= script_.steps.size()) return nullptr;
  return &script_.steps[step_];
}

bool ScriptedInput::KeyDown(int virtualKey) {
  const InputScript::Step* step = Current();
  if (!step || step->givesWords) return false;
  return KeyHeld(virtualKey, [step](int vk) { return vk >= 0 && vk < 256 && step->keys.test(vk); });
}

bool ScriptedInput::FrameWords(InputWords& words) {
  const InputScript::Step* step = Current();
  if (!step || !step->givesWords) return false;
  words = step->words;
  return true;
}

}  // namespace input
