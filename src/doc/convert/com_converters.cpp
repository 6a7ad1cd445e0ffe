/*
 * Converts a document by driving an installed office program through COM automation. Both public
 * converters only describe their server and leave the work to convert_with, which starts COM,
 * creates the server, silences it, opens the input and saves it in the first format that works.
 * Scope guards undo these steps in reverse on success and on failure alike. The registration
 * checks allow for a null `com`, but the converters dereference it, so a converter may run only
 * after its check has returned true.
 */
#include "doc/convert/com_converters.h"

#include <QScopeGuard>

#include "base/error.h"

namespace velmora::convert {
namespace {

constexpr int FORMAT_DEFAULT = 16;
constexpr int FORMAT_OOXML = 12;
constexpr int MACROS_FORCE_DISABLED = 3;

struct Server {
  std::string name;
  std::string prog_id;
  std::vector<AutomationArgument> open_options;
  // Tried in order until one leaves an output. It needs at least one entry, since convert_with
  // would return without saving anything.
  std::vector<int> save_formats;
};

template <class Step>
bool succeeds(const Step& step) {
  try {
    step();
    return true;
  } catch (const Error&) {
    return false;
  }
}

// Some servers reject these, and convert all the same.
void configure_com_app_silent(AutomationObject& app) {
  succeeds([&] { app.set("Visible", false); });
  // The number is tried first, and the boolean only where the server refuses it.
  if (!succeeds([&] { app.set("DisplayAlerts", 0); })) succeeds([&] { app.set("DisplayAlerts", false); });
}

std::unique_ptr<AutomationObject> open_document(AutomationObject& app, const Server& server,
                                                const Path& input) {
  // Under automation a document's macros run unasked. A server that will not forbid them gets no file.
  app.set("AutomationSecurity", MACROS_FORCE_DISABLED);
  // An empty name makes the path a positional argument. It has to stand before the named options.
  std::vector<AutomationArgument> arguments{{"", input}};
  arguments.insert(arguments.end(), server.open_options.begin(), server.open_options.end());
  const auto documents = app.call("Documents", {});
  auto document = documents ? documents->call("Open", arguments) : nullptr;
  if (!document) throw Error(server.name + " 无法打开该文件。");
  return document;
}

void convert_with(ComRuntime& com, const Server& server, const Conversion& conversion) {
  com.initialize();
  // Locals die in reverse order: Close, release of the document, Quit, release of the server, and
  // COM last. Moving this guard below `app` would shut COM down while objects are still held.
  const auto uninitialize = qScopeGuard([&] { com.uninitialize(); });
  const auto app = com.create(server.prog_id);
  // The guard may run while an Error is already on its way out, so a failing Quit must not throw.
  const auto quit = qScopeGuard([&] { succeeds([&] { app->call("Quit", {}); }); });
  configure_com_app_silent(*app);
  const auto document = open_document(*app, server, conversion.input);
  const auto close = qScopeGuard([&] {
    succeeds([&] { document->call("Close", {{"SaveChanges", false}}); });
  });

  for (const int format : server.save_formats) {
    try {
      // Clears what a failed format left behind, so that the check below judges this attempt
      // alone.
      remove_output(conversion.output);
      document->call("SaveAs", {{"", conversion.output}, {"FileFormat", format}});
      require_output(server.name, conversion.output);
      return;
    } catch (const Error&) {
      // With the formats 16 and 12, a failure of 16 is dropped and 12 is tried; a failure of 12
      // reaches the caller. The test compares values, so the last format must not also stand
      // earlier in the list.
      if (format == server.save_formats.back()) throw;
    }
  }
}

}  // namespace

bool word_registered(const Machine& machine) {
  return machine.com && machine.com->is_registered("Word.Application");
}

bool wps_registered(const Machine& machine) {
  return machine.com && machine.com->is_registered("kwps.application");
}

void convert_with_word(const Machine& machine, const Conversion& conversion) {
  const Server word{"Microsoft Word",
                    "Word.Application",
                    {{"ConfirmConversions", false}, {"ReadOnly", true}, {"AddToRecentFiles", false}},
                    {FORMAT_DEFAULT, FORMAT_OOXML}};
  convert_with(*machine.com, word, conversion);
}

void convert_with_wps(const Machine& machine, const Conversion& conversion) {
  convert_with(*machine.com, {"WPS Office", "Kwps.Application", {{"ReadOnly", 1}}, {FORMAT_OOXML}},
               conversion);
}

}  // namespace velmora::convert
