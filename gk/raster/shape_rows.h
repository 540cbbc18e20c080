// SPDX-License-Identifier: MIT
#pragma once
// A shape's runs for a band of rows, worked out together before any is
// drawn: each is exactly the shape's own row (`Shape::row`), but an oval's
// square roots go through one loop the compiler does two or four rows at a
// time, and once for each pair of rows mirrored about its middle.

#include <vector>

#include "gk/raster/shapes.h"

namespace gk {

class ShapeRows {
 public:
  // Rows first..last; rows of that band outside the shape are empty.
  ShapeRows(const Shape& shape, int first, int last);

  int first() const { return first_; }
  int last() const { return last_; }
  // Row y's run, empty outside the band.
  Run operator()(int y) const {
    return y < first_ || y > last_ ? Run{} : rows_[size_t(y - first_)];
  }

 private:
  int first_, last_;
  std::vector<Run> rows_;
};

// The oval inscribed in `box`, its rows first..last (all inside the box)
// into out[0..last - first]: exactly its `Shape::row`s.
void oval_rows(const Box& box, int first, int last, Run* out);

}  // namespace gk
