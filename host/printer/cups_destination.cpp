// SPDX-License-Identifier: MIT
#include "host/printer/cups_destination.h"

#include <cups/cups.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>

namespace host {

namespace {

// Sends finished PDF printouts to a CUPS destination, each as a job of its own. CupsDestination
// looks its destination up anew before each check and each send, so a printer stopped or removed
// meanwhile is noticed. A send then creates the job, streams the file into it and finishes it, and
// any step that fails ends in PrintoutRefused with a reason for the user. The small deleters here
// tie CUPS objects to unique_ptr, so the early throws release them.
struct DestFree {
  void operator()(cups_dest_t* d) const { cupsFreeDests(1, d); }
};
struct InfoFree {
  void operator()(cups_dinfo_t* i) const { cupsFreeDestInfo(i); }
};
struct HttpClose {
  void operator()(http_t* h) const { httpClose(h); }
};
using Dest = std::unique_ptr<cups_dest_t, DestFree>;
using Info = std::unique_ptr<cups_dinfo_t, InfoFree>;
using Http = std::unique_ptr<http_t, HttpClose>;

// In milliseconds: server_answers waits at most ten seconds for a connection.
constexpr int CONNECT_MS = 10000;

// The job's options: the sheets are letter size and printed as they are.
constexpr std::array<std::pair<const char*, const char*>, 2> JOB_OPTIONS{{
    {"media", "na_letter_8.5x11in"},
    {"print-scaling", "none"},
}};

// CUPS keeps just the latest error, so this must be read before another CUPS call replaces it.
std::string last_error() { return cupsLastErrorString() ? cupsLastErrorString() : "unknown error"; }

// Opens a connection just to see whether one can be made, and closes it on return. find() uses it
// to tell a missing server from a missing destination.
bool server_answers() {
  Http http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, CONNECT_MS, nullptr));
  return http != nullptr;
}

class CupsDestination final : public PrintoutDestination {
 public:
  CupsDestination(std::string name, std::filesystem::path folder) : name_(std::move(name)), folder_(std::move(folder)) {}

  // Gives nothing when the destination can take a printout, else the reason it cannot.
  std::optional<std::string> trouble() override {
    std::string why;
    return find(why) ? trouble_of(*dest_) : std::optional<std::string>(why);
  }

  std::filesystem::path folder() const override { return folder_; }
  bool keeps_sent() const override { return false; }

  std::string send(const std::filesystem::path& pdf, const std::string& title) override {
    std::string why;
    if (!find(why)) throw PrintoutRefused(why);
    if (auto t = trouble_of(*dest_)) throw PrintoutRefused(*t);
    // Copied for the messages below.
    const std::string name = dest_->name;
    // Through the server's own connection (this thread's), which reaches
    // its queues and sets up one for a printer it only found on the network.
    http_t* const http = CUPS_HTTP_DEFAULT;
    Info info(cupsCopyDestInfo(http, dest_.get()));
    if (!info) throw PrintoutRefused("the CUPS destination " + name + " does not answer (" + last_error() + ")");
    // cupsAddOption allocates and grows this array and returns the new count, so both are carried
    // from call to call and freed together once the job is created.
    cups_option_t* options = nullptr;
    int count = 0;
    for (const auto& [option, value] : JOB_OPTIONS) count = cupsAddOption(option, value, count, &options);
    int job = 0;
    const ipp_status_t created = cupsCreateDestJob(http, dest_.get(), info.get(), &job, title.c_str(), count, options);
    cupsFreeOptions(count, options);
    // IPP success codes run from 0 to 2, the last two meaning that options were substituted or
    // conflicted. Those jobs still print, so just higher codes count as refusal, as does a missing
    // job number.
    if (created > IPP_STATUS_OK_CONFLICTING || job == 0)
      throw PrintoutRefused("the CUPS destination " + name + " refused the printout (" + last_error() + ")");
    if (!send_document(http, info.get(), job, pdf, title)) {
      // Saved before the cancel, which would overwrite it. The job exists already, and cancelling
      // keeps an incomplete one from staying in the queue.
      const std::string reason = last_error();
      cupsCancelDestJob(http, dest_.get(), job);
      throw PrintoutRefused("the CUPS destination " + name + " refused the printout (" + reason + ")");
    }
    return "printout sent to " + name + " (job " + std::to_string(job) + ")";
  }

 private:
  // The destination as CUPS has it now, or why there is none.
  bool find(std::string& why) {
    // A null name asks CUPS for the default destination. reset() also frees the result of the
    // previous lookup.
    dest_.reset(cupsGetNamedDest(CUPS_HTTP_DEFAULT, name_.empty() ? nullptr : name_.c_str(), nullptr));
    if (dest_) return true;
    if (!server_answers())
      why = std::string("no CUPS server answers at ") + cupsServer() + " (" + last_error() + ")";
    else if (name_.empty())
      why = "CUPS has no default destination";
    else
      why = "CUPS has no destination named " + name_;
    return false;
  }

  static std::optional<std::string> trouble_of(const cups_dest_t& d) {
    const char* state = cupsGetOption("printer-state", d.num_options, d.options);
    const char* accepting = cupsGetOption("printer-is-accepting-jobs", d.num_options, d.options);
    const std::string name = d.name;
    // The IPP printer states are 3 idle, 4 processing and 5 stopped. A busy printer is no trouble,
    // as its jobs queue, and an attribute CUPS does not report is taken as no trouble either.
    if (state && std::strcmp(state, "5") == 0) return "the CUPS destination " + name + " is stopped";
    if (accepting && std::strcmp(accepting, "false") == 0)
      return "the CUPS destination " + name + " does not accept printouts";
    return std::nullopt;
  }

  // Streams the PDF as the job's one document. On false the job is still there, and send() cancels
  // it.
  bool send_document(http_t* http, cups_dinfo_t* info, int job, const std::filesystem::path& pdf,
                     const std::string& title) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(pdf.c_str(), "rb"), std::fclose);
    if (!in) return false;
    if (cupsStartDestDocument(http, dest_.get(), info, job, title.c_str(), CUPS_FORMAT_PDF, 0, nullptr, 1) !=
        HTTP_STATUS_CONTINUE)
      return false;
    std::array<char, 1 << 16> buffer;
    // Reads pieces of up to 65536 bytes. A failed write ends the loop, but the document is still
    // finished below, which fetches the server's answer.
    for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), in.get())) > 0;)
      if (cupsWriteRequestData(http, buffer.data(), n) != HTTP_STATUS_CONTINUE) break;
    // fread gives 0 at the end of the file and on an error alike. Without this check a file read
    // halfway would count as sent.
    const bool read_all = !std::ferror(in.get());
    return cupsFinishDestDocument(http, dest_.get(), info) <= IPP_STATUS_OK_CONFLICTING && read_all;
  }

  std::string name_;
  std::filesystem::path folder_;
  Dest dest_;
};

}  // namespace

std::unique_ptr<PrintoutDestination> cups_destination(std::string name, std::filesystem::path folder) {
  return std::make_unique<CupsDestination>(std::move(name), std::move(folder));
}

// False also when the server cannot be reached, so --printer auto then falls back to PDF files.
bool cups_has_default_destination() {
  Dest d(cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr));
  return d != nullptr;
}

}  // namespace host
