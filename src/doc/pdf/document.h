// MuPDF behind one guard. It reports failures with longjmp, which skips destructors, so every call that can
// fail goes through Document::call, which turns the failure into an exception.
#pragma once

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/handle.h"

namespace velmora::pdf {

constexpr int MAX_PAGES = 5000;
constexpr std::size_t MAX_MEMORY_BYTES = std::size_t{768} << 20;
constexpr std::size_t MAX_STREAM_BYTES = std::size_t{64} << 20;
constexpr int MAX_SECONDS_PER_PAGE = 20;

template <class T>
struct Dropper {
  fz_context* context = nullptr;
  void (*drop)(fz_context*, T*) = nullptr;

  void operator()(T* pointer) const { drop(context, pointer); }
};

// Owns one reference to a MuPDF object. It must not outlive its Document.
template <class T>
using Owned = std::unique_ptr<T, Dropper<T>>;

// These throw the InputError of a file that cannot be read, of one that runs into one of the limits, and of
// one that shows text in a font that says nothing of what its glyphs mean and that MuPDF cannot load.
[[noreturn]] void refuse_as_damaged();
[[noreturn]] void refuse_as_too_complex();
[[noreturn]] void refuse_unreadable_font();

// An open PDF. Whatever is damaged, locked by a password or over a limit throws InputError. MuPDF's own
// messages are dropped, since they can quote the file. One thread at a time; documents are independent.
class Document {
public:
  // `bytes` must outlive the document.
  explicit Document(std::string_view bytes);
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  pdf_document* get() const { return document_.get(); }
  fz_context* context() const { return context_.get(); }
  int page_count() const { return page_count_; }

  // function(context, arguments...). No frame below this one may hold an object with a destructor.
  template <class Function, class... Arguments>
  auto call(Function function, Arguments... arguments) const {
    using Result = decltype(function(context(), arguments...));
    if constexpr (std::is_void_v<Result>) {
      guard([&] { function(context(), arguments...); });
    } else {
      Result result{};
      guard([&] { result = function(context(), arguments...); });
      return result;
    }
  }

  // The same for a function that returns a new reference, which `drop` releases.
  template <class T, class Function, class... Arguments>
  Owned<T> make(void (*drop)(fz_context*, T*), Function function, Arguments... arguments) const {
    return Owned<T>(call(function, arguments...), {context(), drop});
  }

  // As make, but null where MuPDF fails to read what the arguments point to. A limit still throws.
  template <class T, class Function, class... Arguments>
  Owned<T> try_make(void (*drop)(fz_context*, T*), Function function, Arguments... arguments) const {
    T* result = nullptr;
    attempt([&] { result = function(context(), arguments...); });
    return Owned<T>(result, {context(), drop});
  }

  // As call for a function that returns nothing, but false where MuPDF fails. A limit still throws.
  template <class Function, class... Arguments>
  bool try_call(Function function, Arguments... arguments) const {
    return attempt([&] { function(context(), arguments...); });
  }

  // The member `key`; null when there is none, or `dictionary` is no dictionary.
  pdf_obj* member(pdf_obj* dictionary, const char* key) const { return call(pdf_dict_gets, dictionary, key); }
  // The member `key` when that is a name; else empty.
  std::string_view name(pdf_obj* dictionary, const char* key) const {
    return call(pdf_to_name, member(dictionary, key));
  }
  // Empty for any other kind of object. They are valid until the container changes.
  std::vector<std::pair<std::string_view, pdf_obj*>> members(pdf_obj* dictionary) const;
  std::vector<pdf_obj*> elements(pdf_obj* array) const;
  // An object written in PDF syntax: "<</Type/Font>>".
  Owned<pdf_obj> parse(std::string_view source) const;

  // `bytes` must outlive the stream.
  Owned<fz_stream> open_bytes(std::string_view bytes) const;
  // The decoded bytes of a stream, or of a page's array of streams.
  std::string read_stream(pdf_obj* stream) const;
  void write_stream(pdf_obj* stream, std::string_view bytes);
  Owned<pdf_obj> add_stream(std::string_view bytes);

  // Pages count from 0.
  Owned<pdf_page> load_page(int index) const;
  enum class Layers {
    Shown,    // as a viewer shows the page, with its annotations and fields
    Content,  // without those, but with the layers that are switched off
  };
  // Draws a page on `device`, and closes the device.
  void run_page(int index, fz_device* device, Layers layers = Layers::Shown) const;
  // Blocks, lines and characters with their geometry, in points from the top left of the page as shown.
  Owned<fz_stext_page> structured_text(int index) const;

  // The file written afresh: unencrypted, with no earlier revision and no unused object.
  std::string save();

private:
  class Watchdog;
  struct Memory {
    std::size_t used = 0;
    bool exhausted = false;
  };

  template <class Body>
  void guard(const Body& body) const {
    if (!attempt(body)) refuse_as_damaged();
  }
  template <class Body>
  bool attempt(const Body& body) const {
    return run_guarded([](const void* state) { (*static_cast<const Body*>(state))(); }, &body);
  }
  // False when MuPDF failed.
  bool run_guarded(void (*body)(const void*), const void* state) const;
  static void* reallocate(void* memory, void* block, std::size_t size);

  mutable Memory memory_;
  Handle<fz_context, fz_drop_context> context_;
  Owned<pdf_document> document_;
  int page_count_ = 0;
  mutable std::unique_ptr<Watchdog> watchdog_;
};

}  // namespace velmora::pdf
