// SPDX-License-Identifier: MIT
#pragma once
// Puts the scaled picture on the window, two ways:
//
//   texture  an SDL_Renderer with a streaming texture as large as the
//            picture: the changed rows are uploaded and the texture copied
//            one to one. Cheap where the renderer is a graphics card.
//   surface  the window's own surface (on X11 a shared-memory image): the
//            changed rows are copied into it and only they are sent to the
//            display. Cheap where drawing would otherwise go through a
//            renderer in software, which redraws the whole window each frame.
//
// Automatic takes the texture way when the renderer is accelerated and the
// surface way when it is a software one.

#include <SDL.h>

#include <memory>
#include <string>

#include "host/window/picture/picture_scaler.h"
#include "host/window/presentation.h"

namespace host {

class Presenter {
 public:
  virtual ~Presenter() = default;

  // The size in pixels the window has to draw on now.
  virtual SDL_Point output_size() = 0;
  // Where the picture at `place` may be scaled straight into, until the next
  // show: the window's own pixels, when they take the picture's as they are.
  struct Target {
    uint32_t* pixels = nullptr;  // none: scale into the scaler's buffer
    int pitch = 0;               // pixels a row
  };
  virtual Target target(const PictureRect&) { return {}; }
  // Shows the picture at `place`: the rows given (of the picture's own) or,
  // with `all`, the whole window, black around the picture. With `all` the
  // picture holds every row (PictureScaler::forget before its update).
  virtual void show(const PictureScaler& picture, const PictureRect& place, RowSpan rows,
                    bool all) = 0;
  // "texture (opengl)", "surface": for the benchmarks and messages.
  virtual std::string name() const = 0;
};

// Throws WindowError when the window cannot be drawn on either way.
std::unique_ptr<Presenter> make_presenter(SDL_Window* window, Presentation way);

}  // namespace host
