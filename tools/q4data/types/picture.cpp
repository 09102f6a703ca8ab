// "data\database\Picture.dat": the pictures.
#include "data/media_data.h"
#include "q4data/file_types.h"

namespace q4data {
namespace {
const RegisterFileType<RecordListFileType<data::PictureData>> kType("Picture", {"Picture.dat"});
}  // namespace
}  // namespace q4data
