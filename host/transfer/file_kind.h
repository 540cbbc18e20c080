// SPDX-License-Identifier: MIT
#pragma once
// What a file brought in from the host is, told by its contents where they
// say it (pictures, pages, icons, fonts) and by its name where only the
// name can (screens, text files). Pictures are made page files on the way
// in; everything else goes in as it is.

#include <cstdint>
#include <span>
#include <string_view>

namespace transfer {

enum class FileKind { Page, Screen, Icon, BitmapFont, StrokedFont, Text, Png, Jpeg, Other };

// `bytes` is the whole file.
FileKind kind_of(std::string_view host_name, std::span<const uint8_t> bytes);

// "a page", "a screen", "an icon", "a bit-mapped font", "a stroked font",
// "a text", "a PNG picture", "a JPEG picture", "a file".
const char* kind_text(FileKind kind);

// A picture the host decodes and brings in as a page.
constexpr bool is_picture(FileKind kind) { return kind == FileKind::Png || kind == FileKind::Jpeg; }

}  // namespace transfer
