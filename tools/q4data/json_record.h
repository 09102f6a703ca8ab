#pragma once
// Records as JSON: every member and string registered at the current data
// version and every item of the record's content, under the names the record
// declares, in file order.
//
// Numbers are JSON numbers (a fixed array or a sequence is an array); a
// double that is not finite is the string "0x" + its 16 hex digits. Texts are
// UTF-8; a text whose bytes do not survive the CP932 round trip (invalid or
// duplicate codes) is the object {"cp932": "<hex bytes>"}, so every stored
// text comes back byte for byte.

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "data/record.h"
#include "flow/flow_record.h"

namespace q4data {

using Json = nlohmann::ordered_json;

// Each carried flow is four levels of a document (the flow, its commands, a
// command, its flows); a few more hold the file's own records.
inline constexpr size_t kMaxJsonDepth = 4 * flow::kMaxFlowNesting + 64;

// Parses a document, refusing one nested deeper than kMaxJsonDepth before
// anything is built from it; false with `error` set.
bool ParseDocument(std::string_view text, Json& document, std::string& error);

Json RecordToJson(data::DataRecord& record);
// Sets the record's fields from `json` (an object). Missing names keep the
// record's values (its defaults); an unknown name, a wrong type, a number
// out of the field's range or flows carried deeper than a file may carry
// them (flow::kFlowsTooDeep) fails with a message naming the field. Carriage
// returns are removed from the string-table texts, as a read does.
bool RecordFromJson(const Json& json, data::DataRecord& record, std::string& error);

Json TextToJson(const std::string& cp932);
bool TextFromJson(const Json& json, std::string& cp932);

}  // namespace q4data
