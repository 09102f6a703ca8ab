#include "data/media_data.h"

namespace data {

void CharaBitmapData::RegisterMembers(uint32_t version) {
  if (version >= 152) AddMember("bitmapValue", bitmapValue);
  if (version >= 172) {
    AddMember("cellSizeOn", cellSizeOn);
    AddMember("cellSize", cellSize);
  }
  AddString("name", name);
  AddString("file", file);
}

void CharaBitmapData::Migrate(uint32_t fileVersion) {
  // Files before version 153 give this value as 0, whatever they store.
  if (fileVersion < 153) bitmapValue = 0;
}

void MediaData::RegisterMembers(uint32_t version) {
  if (version >= 151) AddMember("mediaValue", mediaValue);
  AddString("name", name);
  AddString("file", file);
}

void MediaData::Migrate(uint32_t fileVersion) {
  // Files before version 153 give this value as 0, whatever they store.
  if (fileVersion < 153) mediaValue = 0;
}

}  // namespace data
