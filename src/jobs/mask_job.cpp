/*
 * Runs a masking job from its source to a MaskResult. mask_file vets the path and branches on the
 * lower-case suffix: plain text goes through mask_text, while a PDF and a Word file each go to a
 * format module, which calls back into the hub through the function that masker_of builds. Writing
 * the output is the last step of each branch, so an exception from reading or masking comes before
 * any output exists.
 */
#include "jobs/mask_job.h"

#include <typeinfo>

#include "base/error.h"
#include "base/log.h"
#include "core/text_loading.h"
#include "doc/pdf/masker.h"
#include "doc/wordml/wordml_keeper.h"
#include "jobs/intake.h"

namespace velmora::jobs {
namespace {

using records::JobKind;

constexpr std::string_view OUTPUT_TAG = "_脱敏";
constexpr double CONVERSION_SHARE = 0.2;

// It reports within the stretch that both formats leave to it.
Masker masker_of(const MaskingHub& hub, MaskOptions options, const Progress& progress) {
  // For a .doc the caller passes the stretch from 0.2 to 1, so the hub reports between 0.2 + 0.1 ×
  // 0.8 = 0.28 and 0.2 + 0.85 × 0.8 = 0.88.
  options.progress = progress_between(progress, 0.1, 0.85);
  // Holds the hub by reference and the options by copy, so the returned function must not outlive
  // the hub.
  return [&hub, options](const FlatText& text) { return hub.mask(text, options); };
}

MaskResult deliver(JobKind kind, const Path& source, std::string_view extension, MaskedDocument masked) {
  return {kind, write_beside(source, OUTPUT_TAG, extension, masked.bytes), std::nullopt,
          std::move(masked.mapping), std::move(masked.warnings)};
}

MaskResult mask_word_file(const MaskingHub& hub, const Path& source, MaskOptions options,
                          const Machine& machine) {
  // Only a .doc has to be converted first; for a .docx the share is 0 and masking gets the whole
  // bar.
  const double converted = lower_case_suffix(source) == ".doc" ? CONVERSION_SHARE : 0;
  const std::string bytes = read_as_docx(source, machine, progress_between(options.progress, 0, converted));
  const Progress progress = progress_between(options.progress, converted, 1);
  options.pause_between_blocks = true;
  // The extension is fixed, because a .doc has become a .docx by now.
  return deliver(JobKind::Word, source, ".docx",
                 wordml::mask_docx(bytes, masker_of(hub, options, progress), progress));
}

}  // namespace

MaskResult mask_file(const MaskingHub& hub, const Path& source, const MaskOptions& options,
                     const Machine& machine) {
  std::vector<std::string> extensions = document_upload_extensions();
  extensions.emplace_back(".txt");
  vet_source(source, extensions, machine);

  const std::string suffix = lower_case_suffix(source);
  if (suffix == ".txt") {
    MaskResult result = mask_text(hub, read_txt_with_fallback(source), options);
    // Written as UTF-8, however the source was encoded. The text stays in the result beside the
    // path.
    result.output_path = write_beside(source, OUTPUT_TAG, suffix, to_utf8(result.text.value_or(Text())));
    return result;
  }
  if (suffix == ".pdf") {
    const Masker masker = masker_of(hub, options, options.progress);
    return deliver(JobKind::Pdf, source, suffix, pdf::mask_pdf(read_file(source), masker, options.progress));
  }
  // Takes whatever the branches above leave, so an extension added to the list needs a branch of
  // its own.
  return mask_word_file(hub, source, options, machine);
}

MaskResult mask_text(const MaskingHub& hub, Text text, const MaskOptions& options) {
  MaskedText masked = hub.mask({std::move(text)}, options);
  return {JobKind::Text, std::nullopt, std::move(masked.text), std::move(masked.mapping),
          std::move(masked.warnings)};
}

// Call it only from within a catch block: without an exception in flight, the bare throw ends the
// program. The handler for std::exception has to come after that for std::bad_alloc, which derives
// from it.
std::string current_failure_message() {
  try {
    throw;
  } catch (const Error& error) {
    return error.what();
  } catch (const std::bad_alloc&) {
    return "内存不足，无法完成处理。";
  } catch (const std::exception& error) {
    // Logs the type alone, since what() may quote a document.
    qCWarning(log_jobs) << "A job ended with" << typeid(error).name();
    return "处理时发生内部错误，未生成结果。";
  }
}

}  // namespace velmora::jobs
