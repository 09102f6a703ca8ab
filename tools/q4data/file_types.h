#pragma once
// The registry of file types the data tool knows.
//
// Each file type lives in a file of its own under tools/q4data/types/ and
// registers itself with a static object; nothing else needs editing. For a
// file holding one record after the header:
//
//   #include "data/boot_settings.h"
//   #include "q4data/file_types.h"
//   namespace q4data {
//   namespace { RegisterFileType<RecordFileType<data::BootSettings>> boot("Boot", {"Boot.dat"}); }
//   }
//
// RecordListFileType<T> is a file of an int32 count and that many records (the
// databases). A file with its own layout or its own loader derives from
// FileType and implements Load and Build itself. File names match without
// regard to letter case; a name beginning with "." matches an extension, and
// one ending in "*" matches as a prefix ("stg4_*" style names match with
// Matches overridden).

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/record_io.h"
#include "q4data/json_record.h"

namespace q4data {

class FileType {
 public:
  FileType(std::string name, std::initializer_list<const char*> fileNames);
  virtual ~FileType() = default;

  // The name in the JSON's "type".
  const std::string& Name() const { return name_; }
  // Whether a file of this name (without folders) is of this type.
  virtual bool Matches(std::string_view fileName) const;

  // Loads the whole file as the player does, with `context` (null: no
  // project); on success fills `dataJson` (may be null for a check alone).
  virtual data::LoadResult Load(std::string_view bytes, Json* dataJson,
                                const data::ReadContext* context = nullptr) const = 0;
  // The file's bytes (written at the current data version) from the "data"
  // of a JSON dump; false with `error` set when the JSON does not fit.
  virtual bool Build(const Json& dataJson, std::string& bytes, std::string& error) const = 0;

 private:
  std::string name_;
  std::vector<std::string> fileNames_;
};

// The file a command works on (the data file, or the JSON a build reads);
// empty outside a command. A type whose records link into other files of
// the game (a stage into the common palette) finds them from it.
const std::filesystem::path& CurrentFilePath();
class ScopedCurrentFile {
 public:
  explicit ScopedCurrentFile(std::filesystem::path file);
  ~ScopedCurrentFile();
  ScopedCurrentFile(const ScopedCurrentFile&) = delete;
  ScopedCurrentFile& operator=(const ScopedCurrentFile&) = delete;

 private:
  std::filesystem::path previous_;
};

// Folders where a type looks first for the other files of the game (a
// build's `--game DIR`, the folder of its output); empty outside a command.
const std::vector<std::filesystem::path>& ExtraGameFolders();
class ScopedGameFolders {
 public:
  explicit ScopedGameFolders(std::vector<std::filesystem::path> folders);
  ~ScopedGameFolders();
  ScopedGameFolders(const ScopedGameFolders&) = delete;
  ScopedGameFolders& operator=(const ScopedGameFolders&) = delete;

 private:
  std::vector<std::filesystem::path> previous_;
};

// A line a type adds while it loads or builds a file: a value the load repaired or
// kept although it names nothing. A check prints them under the file.
void AddCheckNote(std::string note);
std::vector<std::string> TakeCheckNotes();

void AddFileType(std::unique_ptr<FileType> type);
const std::vector<std::unique_ptr<FileType>>& FileTypes();
const FileType* FindFileTypeByName(std::string_view name);
const FileType* FindFileTypeForFile(std::string_view fileName);

template <class T>
struct RegisterFileType {
  RegisterFileType(std::string name, std::initializer_list<const char*> fileNames) {
    AddFileType(std::make_unique<T>(std::move(name), fileNames));
  }
};

// One record of type R after the header.
template <class R>
class RecordFileType : public FileType {
 public:
  using FileType::FileType;
  data::LoadResult Load(std::string_view bytes, Json* dataJson, const data::ReadContext* context) const override {
    R record;
    const data::LoadResult result = data::LoadDataFromBytes(record, bytes, context);
    if (result.ok() && dataJson) *dataJson = RecordToJson(record);
    return result;
  }
  bool Build(const Json& dataJson, std::string& bytes, std::string& error) const override {
    R record;
    if (!RecordFromJson(dataJson, record, error)) return false;
    bytes = data::SaveDataToBytes(record);
    return true;
  }
};

// An int32 count and that many records of type R after the header.
template <class R>
class RecordListFileType : public FileType {
 public:
  using FileType::FileType;
  data::LoadResult Load(std::string_view bytes, Json* dataJson, const data::ReadContext* context) const override {
    std::vector<R> records;
    data::Reader in(bytes, 0, context);
    if (data::OpenReadData(in) == data::LoadStatus::Ok) data::ReadRecordArray(records, in);
    if (in.ok() && dataJson) {
      *dataJson = Json::array();
      for (R& r : records) dataJson->push_back(RecordToJson(r));
    }
    return data::ResultOf(in);
  }
  bool Build(const Json& dataJson, std::string& bytes, std::string& error) const override {
    if (!dataJson.is_array()) {
      error = "an array of records is expected";
      return false;
    }
    std::vector<R> records(dataJson.size());
    for (size_t i = 0; i < records.size(); ++i) {
      if (!RecordFromJson(dataJson[i], records[i], error)) {
        error = "[" + std::to_string(i) + "]." + error;
        return false;
      }
    }
    data::Writer out = data::OpenWriteData();
    data::WriteRecordArray(records, out);
    bytes = out.Take();
    return true;
  }
};

}  // namespace q4data
