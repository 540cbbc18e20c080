// SPDX-License-Identifier: MIT
#include "host/transfer/file_kind.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <string>

#include "gk/text/text.h"
#include "pc/memory.h"
#include "tools/convert/errors.h"
#include "tools/convert/icon_file.h"
#include "tools/convert/page_file.h"
#include "tools/convert/screen_file.h"

namespace transfer {
namespace {

// Tells what a file is by a chain of tests that stops at the first that fits: picture signatures,
// then the page and icon readers and the font check, and only then the extension of the name. The
// readers are run just to see whether they refuse the bytes; what they read is dropped. Contents
// thus win over the name, so a PNG called NOTES.TXT is still a Png. A file that fits nothing is
// Other, which is an answer and not an error.
constexpr std::array<uint8_t, 8> PNG_SIGNATURE = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::array<uint8_t, 3> JPEG_SIGNATURE = {0xFF, 0xD8, 0xFF};
// The largest font image the program loads (its elected font buffer).
constexpr std::size_t FONT_MAX_BYTES = 24000;

template <std::size_t N>
bool starts_with(std::span<const uint8_t> bytes, const std::array<uint8_t, N>& signature) {
  // The size test comes first, as std::equal would otherwise read past the end of a file shorter
  // than the signature.
  return bytes.size() >= N && std::equal(signature.begin(), signature.end(), bytes.begin());
}

std::string extension_of(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  std::string ext(dot == std::string_view::npos ? "" : name.substr(dot + 1));
  // The cast matters: toupper is undefined for a negative char, which a host name with bytes above
  // 127 can hold.
  for (char& c : ext) c = char(std::toupper(static_cast<unsigned char>(c)));
  return ext;
}

// Whether the program's own reader takes the bytes.
template <class Read>
bool reads(Read read) {
  // Only a FileError means no; any other exception goes on to the caller.
  try {
    read();
    return true;
  } catch (const convert::FileError&) {
    return false;
  }
}

bool is_page(std::span<const uint8_t> bytes) {
  // The size is tested first, so a larger file never reaches the reader.
  return bytes.size() <= convert::PAGE_FILE_MAX_BYTES + convert::PAGE_BLOCK_BYTES &&
         reads([&] { convert::read_page_file(bytes); });
}

bool is_icon(std::span<const uint8_t> bytes) {
  return reads([&] { convert::read_icon_file(bytes); });
}

// The kernel's own font check, on the bytes laid in a scratch memory.
FileKind font_kind(std::span<const uint8_t> bytes) {
  // Sizes are settled before the scratch memory is made, so an empty or oversized file costs
  // nothing here.
  if (bytes.empty() || bytes.size() > FONT_MAX_BYTES) return FileKind::Other;
  const auto memory = std::make_unique<pc::Memory>();
  constexpr uint32_t AT = 0x10000;
  for (std::size_t i = 0; i < bytes.size(); ++i) memory->write8(AT + uint32_t(i), bytes[i]);
  // The far pointer names the place the bytes were laid: 0x10000 >> 4 is segment 0x1000, and
  // 0x1000 * 16 + 0 is 0x10000 again.
  switch (gk::text::check_font(*memory, pc::FarPtr{0, AT >> 4}, uint32_t(bytes.size()))) {
    case gk::text::FontKind::Bitmapped: return FileKind::BitmapFont;
    case gk::text::FontKind::Stroked: return FileKind::StrokedFont;
    case gk::text::FontKind::None: break;
  }
  return FileKind::Other;
}

bool is_screen(std::string_view ext, std::span<const uint8_t> bytes) {
  // The contents are not looked at, so both the extension and a size within the two limits are
  // required.
  return ext == "SCN" && bytes.size() >= convert::SCREEN_FILE_BYTES &&
         bytes.size() <= convert::SCREEN_READ_LIMIT;
}

// Compares with capitals only, so `ext` must come from extension_of.
bool is_text(std::string_view ext) { return ext == "T80" || ext == "120" || ext == "TXT"; }

}  // namespace

FileKind kind_of(std::string_view host_name, std::span<const uint8_t> bytes) {
  if (starts_with(bytes, PNG_SIGNATURE)) return FileKind::Png;
  if (starts_with(bytes, JPEG_SIGNATURE)) return FileKind::Jpeg;
  if (is_page(bytes)) return FileKind::Page;
  if (is_icon(bytes)) return FileKind::Icon;
  if (const FileKind font = font_kind(bytes); font != FileKind::Other) return font;
  const std::string ext = extension_of(host_name);
  if (is_screen(ext, bytes)) return FileKind::Screen;
  if (is_text(ext)) return FileKind::Text;
  return FileKind::Other;
}

// The words include their article because arrival_note puts them into its line as they are.
const char* kind_text(FileKind kind) {
  switch (kind) {
    case FileKind::Page: return "a page";
    case FileKind::Screen: return "a screen";
    case FileKind::Icon: return "an icon";
    case FileKind::BitmapFont: return "a bit-mapped font";
    case FileKind::StrokedFont: return "a stroked font";
    case FileKind::Text: return "a text";
    case FileKind::Png: return "a PNG picture";
    case FileKind::Jpeg: return "a JPEG picture";
    case FileKind::Other: break;
  }
  return "a file";
}

}  // namespace transfer
