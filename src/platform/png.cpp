/*
 * Converts between 32-bit pixels and PNG files with libpng's simplified in-memory interface. Both
 * directions go through a tightly packed buffer of three bytes a pixel. Disk access is left to
 * WriteFileAtomic and ReadWholeFile, so writing starts only after the whole image has been
 * encoded.
 */
#include "platform/png.h"

#include <png.h>

#include <cstring>
#include <string>

#include "platform/files.h"

namespace platform {

bool WritePng(const std::filesystem::path& path, int width, int height, const uint32_t* pixels) {
  if (width <= 0 || height <= 0 || !pixels) return false;
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
    rgb[i * 3] = static_cast<uint8_t>(pixels[i] >> 16);
    rgb[i * 3 + 1] = static_cast<uint8_t>(pixels[i] >> 8);
    rgb[i * 3 + 2] = static_cast<uint8_t>(pixels[i]);
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // Without a buffer this call only works out the size; the second one encodes into a string of
  // that size.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr)) return false;
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), 0, nullptr)) return false;
  bytes.resize(size);
  return WriteFileAtomic(path, bytes);
}

std::optional<RgbImage> ReadPng(const std::filesystem::path& path) {
  std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) return std::nullopt;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes->data(), bytes->size())) return std::nullopt;
  // Set after the header has been read, because that step fills in the file's own format.
  image.format = PNG_FORMAT_RGB;
  // Limits the buffer below to 16384 * 16384 * 3 = 805,306,368 bytes. Giving up here has to free
  // what the begin call allocated; png_image_finish_read does that itself.
  if (image.width > 16384 || image.height > 16384) {
    png_image_free(&image);
    return std::nullopt;
  }
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return std::nullopt;
  RgbImage out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.pixels.resize(static_cast<size_t>(out.width) * out.height);
  for (size_t i = 0; i < out.pixels.size(); ++i)
    out.pixels[i] = 0xFF000000u | uint32_t{rgb[i * 3]} << 16 | uint32_t{rgb[i * 3 + 1]} << 8 | rgb[i * 3 + 2];
  return out;
}

}  // namespace platform
