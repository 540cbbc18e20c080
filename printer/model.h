// SPDX-License-Identifier: MIT
#pragma once
// The printer models the emulator knows, and their names on command lines.
//
//   name         model                    ESC "3" n   ESC "A" n            ESC "2"
//   ibm          IBM graphics printer     n/216 in    stored, for ESC "2"  the stored ESC "A"
//   epson-960    Epson, 960 dots a line   n/216 in    n/72 in at once      1/6 in
//   epson-1920   Epson, 1920 dots a line  n/216 in    n/72 in at once      1/6 in
//   gemini-10x   Gemini 10X               n/144 in    n/72 in at once      1/6 in

#include <optional>
#include <string_view>

namespace printer {

enum class Model { Ibm, Epson960, Epson1920, Gemini10x };

inline constexpr Model DEFAULT_MODEL = Model::Epson1920;

std::optional<Model> model_from_name(std::string_view name);
std::string_view model_name(Model model);
// "ibm | epson-960 | epson-1920 | gemini-10x", for usage texts.
std::string_view model_names();

}  // namespace printer
