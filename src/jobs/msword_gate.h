// Which files may be chosen, dropped and worked on. Nothing is cached, and any thread may call.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "doc/convert/machine.h"

namespace velmora::jobs {

using convert::Machine;
using convert::this_machine;

constexpr int DOCUMENT_MAX_UPLOAD_MB = 50;
constexpr std::uintmax_t DOCUMENT_MAX_UPLOAD_BYTES = std::uintmax_t{DOCUMENT_MAX_UPLOAD_MB} * 1024 * 1024;

bool word97_to_ooxml_supported(const Machine& machine = this_machine());

// For the three kinds of upload area: Word files alone, contracts to review, and documents to mask.
std::string word_open_file_filter(const Machine& machine = this_machine());
std::string review_open_file_filter(const Machine& machine = this_machine());
std::string document_open_file_filter(const Machine& machine = this_machine());

std::string word_formats_hint(const Machine& machine = this_machine());
std::string review_formats_hint(const Machine& machine = this_machine());
std::string document_formats_hint(const Machine& machine = this_machine());

// With ".doc" on every platform, so that dropping one gets an answer.
std::vector<std::string> word_upload_extensions();
std::vector<std::string> review_upload_extensions();
std::vector<std::string> document_upload_extensions();

std::string unsupported_doc_message(const Machine& machine = this_machine());

// These return the message for the user, or nothing when the file may go on.
std::optional<std::string> reject_doc_if_unsupported(const Path& path,
                                                     const Machine& machine = this_machine());
std::optional<std::string> reject_if_file_too_large(const Path& path,
                                                    std::uintmax_t max_bytes = DOCUMENT_MAX_UPLOAD_BYTES,
                                                    int max_mb = DOCUMENT_MAX_UPLOAD_MB);

}  // namespace velmora::jobs
