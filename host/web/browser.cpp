// SPDX-License-Identifier: MIT
#include "host/web/browser.h"

#include <emscripten.h>

#include <array>
#include <cstdlib>

namespace host::web {
namespace {

// The page's half of these calls is `vello` in host/web/host.js.

EM_JS(int, js_take_event, (double* numbers, char* text, int text_size), {
  const e = vello.take();
  if (!e) return 0;
  HEAPF64[numbers >> 3] = e.a || 0;
  HEAPF64[(numbers >> 3) + 1] = e.b || 0;
  stringToUTF8(e.text || "", text, text_size);
  return e.kind;
});

// The page sends a longer paste in pieces of at most PASTE_PIECE characters,
// each a Paste event of its own, so that a piece always fits (4 bytes a
// character at most in UTF-8).
constexpr int TEXT_SIZE = 4096;

EM_ASYNC_JS(void, js_wait_for_event, (int timeout_ms), { await vello.wait(timeout_ms); });
EM_ASYNC_JS(void, js_yield, (), { await vello.yield(); });
EM_JS(void, js_set_canvas_size, (int width, int height), { vello.setCanvasSize(width, height); });
EM_JS(void, js_show_rows, (const uint32_t* pixels, int width, int first, int end), {
  vello.showRows(pixels, width, first, end);
});
EM_JS(void, js_say, (const char* text), { vello.say(UTF8ToString(text)); });
EM_ASYNC_JS(char*, js_mount_saved_folder, (const char* folder), {
  const note = await vello.mountSavedFolder(UTF8ToString(folder));
  if (note === "") return 0;
  const size = lengthBytesUTF8(note) + 1;
  const text = _malloc(size);
  stringToUTF8(note, text, size);
  return text;
});
EM_JS(void, js_save_folder_now, (), { vello.saveFolderNow(); });

}  // namespace

std::optional<PageEvent> take_event() {
  double numbers[2] = {};
  std::array<char, TEXT_SIZE> text;
  const int kind = js_take_event(numbers, text.data(), TEXT_SIZE);
  if (kind == 0) return std::nullopt;
  return PageEvent{PageEvent::Kind(kind), numbers[0], numbers[1], std::string(text.data())};
}

void wait_for_event(int timeout_ms) { js_wait_for_event(timeout_ms); }
void yield_to_page() { js_yield(); }
void set_canvas_size(int width, int height) { js_set_canvas_size(width, height); }
void show_rows(const uint32_t* pixels, int width, int first, int end) {
  js_show_rows(pixels, width, first, end);
}
void say(const std::string& text) { js_say(text.c_str()); }

bool mount_saved_folder(const std::string& folder, std::string& note) {
  char* text = js_mount_saved_folder(folder.c_str());
  if (!text) return true;
  note = text;
  std::free(text);
  return false;
}

void save_folder_now() { js_save_folder_now(); }

}  // namespace host::web
