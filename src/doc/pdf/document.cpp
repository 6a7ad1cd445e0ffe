#include "doc/pdf/document.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <thread>

#include "base/error.h"
#include "base/waiting.h"

namespace velmora::pdf {
namespace {

constexpr std::size_t CACHE_BYTES = std::size_t{64} << 20;

// Stands before each block, so that releasing it can be booked.
struct alignas(std::max_align_t) BlockHeader {
  std::size_t size;
};

const unsigned char* unsigned_data(std::string_view bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.data());
}

void drop_page(fz_context* context, pdf_page* page) {
  fz_drop_page(context, &page->super);
}

}  // namespace

// Stops a page that takes too long. MuPDF's interpreter polls the cookie, which is meant to be set from
// another thread.
class Document::Watchdog {
public:
  fz_cookie* start_page() {
    seconds_left_ = MAX_SECONDS_PER_PAGE;
    cookie_ = {};
    return &cookie_;
  }

  // False when the page was stopped.
  bool finish_page() {
    seconds_left_ = 0;
    return !cookie_.abort;
  }

private:
  fz_cookie cookie_{};
  std::atomic<int> seconds_left_ = 0;
  std::jthread timer_{[this](const std::stop_token& stop) {
    while (sleep_unless_stopped(std::chrono::seconds(1), stop)) {
      if (--seconds_left_ == 0) cookie_.abort = 1;
    }
  }};
};

void refuse_as_damaged() {
  throw InputError("无法读取该 PDF 文件：文件已损坏，或不是有效的 PDF。");
}

void refuse_as_too_complex() {
  throw InputError("该 PDF 文件过大或过于复杂，无法处理，请拆分后再试。");
}

void refuse_unreadable_font() {
  throw InputError("无法读取该 PDF 文件中的字体，其文字无法识别；请改用 Word 原件，或重新导出 PDF。");
}

// As realloc, within MAX_MEMORY_BYTES; a size of 0 frees.
void* Document::reallocate(void* memory, void* block, std::size_t size) {
  Memory& account = *static_cast<Memory*>(memory);
  BlockHeader* header = block ? static_cast<BlockHeader*>(block) - 1 : nullptr;
  const std::size_t others = account.used - (header ? header->size : 0);
  if (size == 0) {
    std::free(header);
    account.used = others;
    return nullptr;
  }
  if (size > MAX_MEMORY_BYTES - others) {
    account.exhausted = true;
    return nullptr;
  }
  auto* moved = static_cast<BlockHeader*>(std::realloc(header, sizeof(BlockHeader) + size));
  if (!moved) return nullptr;
  moved->size = size;
  account.used = others + size;
  return moved + 1;
}

Document::Document(std::string_view bytes) {
  const fz_alloc_context allocator{
      &memory_, [](void* memory, std::size_t size) { return reallocate(memory, nullptr, size); }, reallocate,
      [](void* memory, void* block) { reallocate(memory, block, 0); }};
  context_.reset(fz_new_context(&allocator, nullptr, CACHE_BYTES));
  if (!context_) throw Error("内存不足，无法打开 PDF 文件。");
  fz_set_error_callback(context(), nullptr, nullptr);
  fz_set_warning_callback(context(), nullptr, nullptr);

  const auto stream = open_bytes(bytes);
  document_ = make(pdf_drop_document, pdf_open_document_with_stream, stream.get());
  if (call(pdf_needs_password, get())) throw InputError("该 PDF 文件已加密，请先去除密码后再试。");
  page_count_ = call(pdf_count_pages, get());
  if (page_count_ > MAX_PAGES) refuse_as_too_complex();
}

Document::~Document() = default;

bool Document::run_guarded(void (*body)(const void*), const void* state) const {
  fz_try(context()) {
    body(state);
  }
  fz_catch(context()) {
    if (memory_.exhausted) refuse_as_too_complex();
    return false;
  }
  return true;
}

std::vector<std::pair<std::string_view, pdf_obj*>> Document::members(pdf_obj* dictionary) const {
  std::vector<std::pair<std::string_view, pdf_obj*>> members(call(pdf_dict_len, dictionary));
  for (int i = 0; i < std::ssize(members); ++i) {
    members[i] = {call(pdf_to_name, call(pdf_dict_get_key, dictionary, i)),
                  call(pdf_dict_get_val, dictionary, i)};
  }
  return members;
}

std::vector<pdf_obj*> Document::elements(pdf_obj* array) const {
  std::vector<pdf_obj*> elements(call(pdf_array_len, array));
  for (int i = 0; i < std::ssize(elements); ++i) elements[i] = call(pdf_array_get, array, i);
  return elements;
}

Owned<pdf_obj> Document::parse(std::string_view source) const {
  const auto stream = open_bytes(source);
  pdf_lexbuf buffer;
  pdf_lexbuf_init(context(), &buffer, PDF_LEXBUF_SMALL);
  const Owned<pdf_lexbuf> scratch(&buffer, {context(), pdf_lexbuf_fin});
  return make(pdf_drop_obj, pdf_parse_stm_obj, get(), stream.get(), &buffer);
}

Owned<fz_stream> Document::open_bytes(std::string_view bytes) const {
  return make(fz_drop_stream, fz_open_memory, unsigned_data(bytes), bytes.size());
}

std::string Document::read_stream(pdf_obj* stream) const {
  const auto input = make(fz_drop_stream, pdf_open_contents_stream, get(), stream);
  std::string bytes;
  std::array<unsigned char, 16384> chunk;
  while (const std::size_t count = call(fz_read, input.get(), chunk.data(), chunk.size())) {
    bytes.append(reinterpret_cast<const char*>(chunk.data()), count);
    if (bytes.size() > MAX_STREAM_BYTES) refuse_as_too_complex();
  }
  return bytes;
}

void Document::write_stream(pdf_obj* stream, std::string_view bytes) {
  const auto buffer =
      make(fz_drop_buffer, fz_new_buffer_from_copied_data, unsigned_data(bytes), bytes.size());
  call(pdf_update_stream, get(), stream, buffer.get(), 0);
}

Owned<pdf_obj> Document::add_stream(std::string_view bytes) {
  auto stream = make(pdf_drop_obj, pdf_add_new_dict, get(), 2);
  write_stream(stream.get(), bytes);
  return stream;
}

Owned<pdf_page> Document::load_page(int index) const {
  return make(drop_page, pdf_load_page, get(), index);
}

void Document::run_page(int index, fz_device* device, Layers layers) const {
  const auto page = load_page(index);
  if (!watchdog_) watchdog_ = std::make_unique<Watchdog>();
  fz_cookie* const cookie = watchdog_->start_page();
  if (layers == Layers::Shown) {
    call(pdf_run_page, page.get(), device, fz_identity, cookie);
  } else {
    call(pdf_run_page_contents_with_usage, page.get(), device, fz_identity, nullptr, cookie);
  }
  // The interpreter goes on after an error, and would leave out text unnoticed.
  if (!watchdog_->finish_page() || memory_.exhausted) refuse_as_too_complex();
  call(fz_close_device, device);
}

Owned<fz_stext_page> Document::structured_text(int index) const {
  auto text = make(fz_drop_stext_page, fz_new_stext_page, call(pdf_bound_page, load_page(index).get()));
  run_page(index, make(fz_drop_device, fz_new_stext_device, text.get(), nullptr).get());
  return text;
}

std::string Document::save() {
  pdf_write_options options = pdf_default_write_options;
  options.do_garbage = 2;
  options.do_compress = 1;
  options.do_encrypt = PDF_ENCRYPT_NONE;
  const auto buffer = make(fz_drop_buffer, fz_new_buffer, std::size_t{1} << 16);
  const auto output = make(fz_drop_output, fz_new_output_with_buffer, buffer.get());
  call(pdf_write_document, get(), output.get(), &options);
  call(fz_close_output, output.get());
  return {reinterpret_cast<const char*>(buffer->data), buffer->len};
}

}  // namespace velmora::pdf
