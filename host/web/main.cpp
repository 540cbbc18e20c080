// SPDX-License-Identifier: MIT
// The web page's program: the page's script passes its settings as the
// launcher's options (see web/page.js).
#include <string>
#include <vector>

#include "host/web/web_page.h"

int main(int argc, char** argv) {
  return host::web::run_web_page(std::vector<std::string>(argv + 1, argv + argc));
}
