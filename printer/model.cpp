// SPDX-License-Identifier: MIT
#include "printer/model.h"

namespace printer {

namespace {

// Translates between models and their names by searching one table; names must match exactly,
// including case, and an unknown one gives nullopt.
struct ModelName {
  Model model;
  std::string_view name;
};
constexpr ModelName MODEL_NAMES[] = {
    {Model::Ibm, "ibm"},
    {Model::Epson960, "epson-960"},
    {Model::Epson1920, "epson-1920"},
    {Model::Gemini10x, "gemini-10x"},
};

}  // namespace

std::optional<Model> model_from_name(std::string_view name) {
  for (const ModelName& m : MODEL_NAMES)
    if (m.name == name) return m.model;
  return std::nullopt;
}

std::string_view model_name(Model model) {
  for (const ModelName& m : MODEL_NAMES)
    if (m.model == model) return m.name;
  return "?";
}

// This list is written out separately, so a new table row needs adding here too.
std::string_view model_names() { return "ibm | epson-960 | epson-1920 | gemini-10x"; }

}  // namespace printer
