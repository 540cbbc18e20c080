// SPDX-License-Identifier: MIT
#include "host/window/presenter.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "host/window/picture/renderer_kind.h"
#include "host/window/window.h"

namespace host {
namespace {

// True when the renderer draws on the processor: SDL's own software
// renderer, or OpenGL on a software rasterizer (it calls itself
// accelerated, but redraws the whole window on the host every frame).
bool drawn_in_software(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  // A renderer that cannot be described counts as software, so Automatic tries the surface first.
  if (SDL_GetRendererInfo(renderer, &info) != 0) return true;
  if (info.flags & SDL_RENDERER_SOFTWARE) return true;
  if (std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  // glGetString answers for the context current on this thread, so this check belongs right after
  // the renderer is created. With no answer the renderer counts as accelerated.
  const auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* said = get ? get(GL_RENDERER) : nullptr;
  return said && software_gl_renderer(reinterpret_cast<const char*>(said));
}

// The part of the picture's `rows` that a target of `width` x `height`
// pixels holds when the picture is at `place` (less than all of them only
// for the moment between a change of the window's size and the new fit).
struct Visible {
  int x = 0, y = 0, w = 0, first = 0, end = 0;
  bool empty() const { return w <= 0 || end <= first; }
};
Visible visible(const PictureScaler& picture, const PictureRect& place, RowSpan rows, int width,
                int height) {
  // A negative origin shows nothing. Otherwise the rows are clipped at the bottom: with place.y 0
  // and a target 700 high, rows 650 to 720 end at 700, while rows 800 to 900 become empty.
  if (place.x < 0 || place.y < 0) return Visible{};
  return Visible{place.x, place.y, std::min({place.w, picture.width(), width - place.x}),
                 rows.first, std::min({rows.end, picture.height(), height - place.y})};
}

struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, RendererDeleter>;

class TexturePresenter : public Presenter {
 public:
  explicit TexturePresenter(RendererPtr renderer) : renderer_(std::move(renderer)) {}

  SDL_Point output_size() override {
    SDL_Point size{0, 0};
    SDL_GetRendererOutputSize(renderer_.get(), &size.x, &size.y);
    return size;
  }

  void show(const PictureScaler& picture, const PictureRect& place, RowSpan rows,
            bool all) override {
    // size_ starts at 0 x 0, so the first call makes the texture. A new texture has undefined
    // contents, hence the upload of every row.
    if (size_.x != picture.width() || size_.y != picture.height()) {
      make_texture(picture.width(), picture.height());
      all = true;
    }
    if (all) rows = RowSpan{0, picture.height()};
    if (!rows.empty()) {
      const SDL_Rect changed{0, rows.first, picture.width(), rows.end - rows.first};
      SDL_UpdateTexture(texture_.get(), &changed,
                        picture.pixels() + size_t(rows.first) * size_t(picture.pitch()),
                        picture.pitch() * 4);
    }
    // The back buffer's contents are not kept after a present, so each frame clears and copies the
    // whole texture even when few or no rows were uploaded.
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    const SDL_Rect to{place.x, place.y, place.w, place.h};
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &to);
    SDL_RenderPresent(renderer_.get());
  }

  std::string name() const override {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_.get(), &info);
    return std::string("texture (") + (info.name ? info.name : "?") + ")";
  }

 private:
  void make_texture(int width, int height) {
    texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, width, height));
    if (!texture_) throw WindowError(std::string("cannot make the screen texture: ") + SDL_GetError());
    SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
    // Recorded only after creation succeeded, since show() compares it to decide whether the
    // texture still matches.
    size_ = SDL_Point{width, height};
  }

  // Declared before texture_ so that it is destroyed after it: a texture must not outlive its
  // renderer.
  RendererPtr renderer_;
  TexturePtr texture_;
  SDL_Point size_{0, 0};
};

class SurfacePresenter : public Presenter {
 public:
  // Fetching the surface here makes a window without one fail during construction, where
  // make_presenter can still catch the error and fall back.
  explicit SurfacePresenter(SDL_Window* window) : window_(window) { surface(); }

  SDL_Point output_size() override {
    const SDL_Surface* s = surface();
    return SDL_Point{s->w, s->h};
  }

  Target target(const PictureRect& place) override {
    SDL_Surface* s = surface();
    const Uint32 format = s->format->format;
    const bool same_pixels = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
    // Direct drawing needs 32-bit pixels in the scaler's layout, memory usable without a lock, a
    // pitch that is a whole number of pixels, and the entire picture inside the surface. Otherwise
    // the empty target sends the scaler to its own buffer and show() copies.
    if (!same_pixels || SDL_MUSTLOCK(s) || s->pitch % 4 != 0 || place.x < 0 || place.y < 0 ||
        place.x + place.w > s->w || place.y + place.h > s->h)
      return {};
    auto* at = static_cast<uint8_t*>(s->pixels) + size_t(place.y) * size_t(s->pitch);
    return Target{reinterpret_cast<uint32_t*>(at) + place.x, s->pitch / 4};
  }

  void show(const PictureScaler& picture, const PictureRect& place, RowSpan rows,
            bool all) override {
    SDL_Surface* s = surface();
    if (all) {
      black_around(s, place);
      rows = RowSpan{0, picture.height()};
    }
    const Visible v = visible(picture, place, rows, s->w, s->h);
    // Equal pointers mean the scaler already wrote into this surface, so copying would be
    // redundant.
    if (!v.empty() && picture.pixels() != target(place).pixels) copy_rows(picture, v, s);
    if (all) {
      SDL_UpdateWindowSurface(window_);
    } else if (!v.empty()) {
      // v.first counts from the picture's top, so the window row adds v.y: rows 100 to 110 of a
      // picture placed at y 60 become a rectangle at y 160, 10 high.
      const SDL_Rect changed{v.x, v.y + v.first, v.w, v.end - v.first};
      SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
    }
  }

  std::string name() const override { return "surface"; }

 private:
  // SDL makes the surface again after the window's size changed.
  SDL_Surface* surface() {
    // Asked for on every use and not stored, because a resize invalidates the earlier pointer.
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s) throw WindowError(std::string("cannot draw in the window: ") + SDL_GetError());
    return s;
  }

  // The bars beside, above and below the picture.
  static void black_around(SDL_Surface* s, const PictureRect& p) {
    const Uint32 black = SDL_MapRGB(s->format, 0, 0, 0);
    // For an 800 x 600 picture at x 100 in a 1000 x 600 window, the top and bottom bars have
    // height 0 and are skipped; the side bars are 100 wide each.
    const SDL_Rect bars[] = {{0, 0, s->w, p.y},
                             {0, p.y + p.h, s->w, s->h - p.y - p.h},
                             {0, p.y, p.x, p.h},
                             {p.x + p.w, p.y, s->w - p.x - p.w, p.h}};
    for (const SDL_Rect& bar : bars)
      if (bar.w > 0 && bar.h > 0) SDL_FillRect(s, &bar, black);
  }

  static void copy_rows(const PictureScaler& picture, const Visible& v, SDL_Surface* s) {
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    const uint32_t* from = picture.pixels() + size_t(v.first) * size_t(picture.pitch());
    auto* to = static_cast<uint8_t*>(s->pixels) + size_t(v.y + v.first) * size_t(s->pitch) +
               size_t(v.x) * s->format->BytesPerPixel;
    const Uint32 format = s->format->format;
    if (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888) {
      // The same bytes (the alpha byte is not shown): row by row.
      for (int y = v.first; y < v.end; ++y, from += picture.pitch(), to += s->pitch)
        std::memcpy(to, from, size_t(v.w) * 4);
    } else {
      // Other formats are converted in one call; both pitches are in bytes.
      SDL_ConvertPixels(v.w, v.end - v.first, SDL_PIXELFORMAT_ARGB8888, from,
                        picture.pitch() * 4, format, to, s->pitch);
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  }

  // Not owned: the window must outlive the presenter.
  SDL_Window* window_;
};

// The surface way with SDL's own framebuffer (on X11 a shared-memory
// image), not one SDL would itself draw through a renderer.
std::unique_ptr<Presenter> surface_presenter(SDL_Window* window) {
  // Must be set before the window's surface is first requested, since SDL decides then how to back
  // it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return std::make_unique<SurfacePresenter>(window);
}

}  // namespace

namespace {

// Whether the machine has a graphics device a renderer could draw on. On
// Linux one shows as a DRM node (or NVIDIA's own); without any, every
// OpenGL renderer is a software one, and starting one only to find that out
// costs tens of megabytes and a few dozen threads that the surface way
// never uses.
bool has_graphics_device() {
#if defined(__linux__)
  std::error_code ec;
  for (const char* device : {"/dev/dri", "/dev/nvidia0"})
    if (std::filesystem::exists(device, ec)) return true;
  return false;
#else
  return true;
#endif
}

}  // namespace

std::unique_ptr<Presenter> make_presenter(SDL_Window* window, Presentation way) {
  if (way == Presentation::Surface) return surface_presenter(window);
  if (way == Presentation::Automatic && !has_graphics_device()) {
    try {
      return surface_presenter(window);
    } catch (const WindowError&) {
      // No surface of its own on this display: a renderer after all.
    }
  }
  RendererPtr renderer(SDL_CreateRenderer(window, -1, 0));
  if (!renderer) {
    if (way == Presentation::Texture)
      throw WindowError(std::string("cannot draw in the window: ") + SDL_GetError());
    return surface_presenter(window);
  }
  if (way == Presentation::Automatic && drawn_in_software(renderer.get())) {
    renderer.reset();
    try {
      return surface_presenter(window);
    } catch (const WindowError&) {
      // No surface of its own on this display (Wayland has none): the
      // software renderer it is.
      renderer.reset(SDL_CreateRenderer(window, -1, 0));
      if (!renderer) throw WindowError(std::string("cannot draw in the window: ") + SDL_GetError());
    }
  }
  return std::make_unique<TexturePresenter>(std::move(renderer));
}

}  // namespace host
