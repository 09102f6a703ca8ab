#pragma once
// The pictures of the project's databases that a stage draws from: the
// dedicated character bitmaps, the sword pictures and the effect pictures,
// one per database entry (an entry without a file has an empty picture).
// They are loaded when the stage-play scene starts after another scene and
// kept while stages follow each other.

#include <memory>
#include <vector>

#include "render/picture.h"

namespace data {
class ProjectDatabases;
}

namespace play {

class DatabasePictures {
 public:
  using Pictures = std::vector<std::unique_ptr<render::DDSURFACEDATA>>;

  DatabasePictures() = default;
  ~DatabasePictures();
  DatabasePictures(const DatabasePictures&) = delete;
  DatabasePictures& operator=(const DatabasePictures&) = delete;

  // Loads the three sets in turn. A picture that cannot be loaded is
  // reported with its set and file ("ソード bmp\sword\X.bmp 読み込み失敗！"),
  // the program is asked to close and false is returned.
  bool Load(const data::ProjectDatabases& databases);
  void Release();
  bool loaded() const { return loaded_; }

  const Pictures& charaBitmaps() const { return charaBitmaps_; }
  const Pictures& swords() const { return swords_; }
  const Pictures& effects() const { return effects_; }

 private:
  Pictures charaBitmaps_;
  Pictures swords_;
  Pictures effects_;
  bool loaded_ = false;
};

}  // namespace play
