// SPDX-License-Identifier: MIT
#include "host/printer/sheet_output.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <system_error>

#include "picture/new_file.h"
#include "printer/pdf_book.h"
#include "printer/render.h"
#include "printer/stale_sheets.h"

namespace host {

namespace {

// A sheet in the printer as last drawn: sheets only ever gain strikes, so
// the same number and count of strikes is the same picture.
struct Drawn {
  size_t number = 0, strikes = 0;
  bool same_as(const NumberedSheet& s) const { return number == s.number && strikes == s.sheet.strikes.size(); }
  static Drawn of(const NumberedSheet& s) { return {s.number, s.sheet.strikes.size()}; }
};

class PdfSheetOutput final : public SheetOutput {
 public:
  explicit PdfSheetOutput(std::filesystem::path file) : file_(std::move(file)) { book_.write(file_); }

  // A sheet shown while in the printer and unchanged since joins the book
  // as it was drawn.
  void add(const NumberedSheet& s) override {
    for (size_t i = 0; i < shown_.size(); ++i)
      if (shown_[i].same_as(s)) {
        book_.add_page(std::move(shown_pages_[i]));
        shown_.erase(shown_.begin() + std::ptrdiff_t(i));
        shown_pages_.erase(shown_pages_.begin() + std::ptrdiff_t(i));
        return;
      }
    book_.add(s.sheet);
    drawn_out_.push_back(s.number);
  }

  std::vector<size_t> write(std::span<const NumberedSheet> in_printer) override {
    std::vector<Drawn> shown;
    std::vector<std::string> pages;
    std::vector<size_t> drawn;
    for (const NumberedSheet& s : in_printer) {
      if (s.number <= book_.pages()) continue;  // out of the printer since
      auto it = std::find_if(shown_.begin(), shown_.end(), [&](const Drawn& d) { return d.same_as(s); });
      if (it != shown_.end()) {
        pages.push_back(std::move(shown_pages_[size_t(it - shown_.begin())]));
      } else {
        pages.push_back(printer::sheet_pdf(s.sheet));
        drawn.push_back(s.number);
      }
      shown.push_back(Drawn::of(s));
    }
    shown_ = std::move(shown);
    shown_pages_ = std::move(pages);
    book_.write(file_, shown_pages_);
    std::vector<size_t> written = std::move(drawn_out_);
    drawn_out_.clear();
    written.insert(written.end(), drawn.begin(), drawn.end());
    return written;
  }

  std::filesystem::path file_of(size_t) const override { return file_; }

 private:
  std::filesystem::path file_;
  printer::PdfBook book_;
  std::vector<size_t> drawn_out_;  // sheets out of the printer, drawn since the last write
  std::vector<Drawn> shown_;  // the sheets in the printer, as last written
  std::vector<std::string> shown_pages_;
};

class PngSheetOutput final : public SheetOutput {
 public:
  explicit PngSheetOutput(std::filesystem::path file) : file_(std::move(file)) {
    // The sheets have names of their own: FILE only shows that the folder
    // can be written, by a new file beside it that goes again unplaced, so
    // a file of that name is left as it was.
    try {
      picture::NewFile probe(file_);
    } catch (const std::system_error& e) {
      throw printer::OutputError("cannot write " + file_.string() + " (" + e.code().message() + ")");
    }
  }

  void add(const NumberedSheet& s) override {
    for (const Drawn& d : shown_)
      if (d.same_as(s)) {
        last_out_ = std::max(last_out_, s.number);  // on disk as it came out
        return;
      }
    waiting_.push_back(s);
  }

  std::vector<size_t> write(std::span<const NumberedSheet> in_printer) override {
    std::vector<size_t> written;
    while (!waiting_.empty()) {
      const NumberedSheet& s = waiting_.front();
      printer::write_png(file_of(s.number), s.sheet);
      written.push_back(s.number);
      last_out_ = s.number;
      waiting_.erase(waiting_.begin());
    }
    std::vector<Drawn> shown;
    for (const NumberedSheet& s : in_printer) {
      if (s.number <= last_out_) continue;
      const bool drawn = std::any_of(shown_.begin(), shown_.end(), [&](const Drawn& d) { return d.same_as(s); });
      if (!drawn) {
        printer::write_png(file_of(s.number), s.sheet);
        written.push_back(s.number);
      }
      shown.push_back(Drawn::of(s));
      highest_ = std::max(highest_, s.number);
    }
    shown_ = std::move(shown);
    highest_ = std::max(highest_, last_out_);
    return written;
  }

  std::string remark() const override { return printer::stale_sheets_note(file_, highest_); }
  std::filesystem::path file_of(size_t number) const override { return printer::sheet_png_file(file_, number); }

 private:
  std::filesystem::path file_;
  std::vector<NumberedSheet> waiting_;  // out of the printer, not yet on disk
  std::vector<Drawn> shown_;
  size_t last_out_ = 0;
  size_t highest_ = 0;  // the last sheet on disk
};

}  // namespace

std::unique_ptr<SheetOutput> pdf_sheet_output(const std::filesystem::path& file) {
  return std::make_unique<PdfSheetOutput>(file);
}

std::unique_ptr<SheetOutput> png_sheet_output(const std::filesystem::path& file) {
  return std::make_unique<PngSheetOutput>(file);
}

}  // namespace host
