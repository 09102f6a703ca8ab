#pragma once
// The built-in table of face names the project settings choose from, and the
// installed family that stands in for each face.

#include <string>
#include <string_view>

namespace render {

inline constexpr int kFontNameCount = 123;
// The face name at `index` (Shift-JIS); outside the table the empty name.
std::string FontName(int index);

// The fontconfig family to ask for a face name (Shift-JIS). Japanese gothic
// faces become IPAGothic, mincho and brush faces IPAMincho, proportional
// ones ("Ｐ", "HGP", "UI") the IPAP families; other names are asked for as they are.
// `fixedStandIn` tells whether the result is one of the IPA stand-ins.
struct FaceRequest {
  std::string familyUtf8;
  bool fixedStandIn = false;
};
FaceRequest FaceRequestFor(std::string_view faceSjis);

inline constexpr const char* kFallbackFamily = "IPAGothic";

}  // namespace render
