/*
 * Fills three picture vectors in step with the entry lists of the project's databases, so that the
 * index of an entry is also the index of its picture. Load starts from empty sets and stops at the
 * first file that fails. Release serves both Load and the destructor.
 */
#include "play/scene/database_pictures.h"

#include <string>

#include "core/messages.h"
#include "core/shell.h"
#include "data/databases.h"
#include "platform/log.h"
#include "platform/text.h"

namespace play {
namespace {

// Loads one picture per entry; on a failure reports "<kind> <file> 読み込み失敗！".
template <class Entry>
bool LoadSet(const std::vector<Entry>& entries, const char* kindUtf8, bool mirror, DatabasePictures::Pictures& out) {
  for (const Entry& entry : entries) {
    // The slot is added before the file name is looked at, so an entry without a file still takes
    // its place and later indices do not shift.
    out.push_back(std::make_unique<render::DDSURFACEDATA>());
    if (entry.file.empty()) continue;
    if (render::DDCreateSurfaceFromFile(out.back().get(), entry.file, 0, true, false, mirror, false) != 0) {
      platform::ReportError("%s", (platform::Sjis(kindUtf8) + " " + entry.file + " " +
                                   platform::Sjis("読み込み失敗！"))
                                      .c_str());
      core::PostMainWindow(core::WM_CLOSE);
      return false;
    }
  }
  return true;
}

}  // namespace

DatabasePictures::~DatabasePictures() { Release(); }

void DatabasePictures::Release() {
  for (Pictures* set : {&charaBitmaps_, &swords_, &effects_}) {
    for (auto& picture : *set) render::DDReleaseSurface(picture.get());
    set->clear();
  }
  loaded_ = false;
}

bool DatabasePictures::Load(const data::ProjectDatabases& databases) {
  Release();
  // The && chain leaves the later sets empty after a failure; pictures loaded before it stay until
  // the next Release.
  loaded_ = LoadSet(databases.charaBitmaps, "専用bmp", true, charaBitmaps_) &&
            LoadSet(databases.swordTypes, "ソード", true, swords_) &&
            LoadSet(databases.effects, "エフェクト", false, effects_);
  return loaded_;
}

}  // namespace play
