/*
 * Brings each configured model into the model store, unless the receipt in its folder shows that
 * it is there already. read_bootstrap_config supplies the sources, and ensure_models_ready runs an
 * Installer for each, which unpacks a verified archive on a Workbench and renames the finished
 * folder into place. The Workbench holds the store's lock, so processes that share a store take
 * turns and look at the receipt again once they have it. needs_provisioning makes the same check
 * without the lock and changes nothing.
 */
#include "jobs/weights_provision.h"

#include <QCryptographicHash>
#include <QLockFile>
#include <algorithm>

#include "base/http.h"
#include "base/json.h"
#include "base/qt_text.h"
#include "base/regex.h"
#include "base/waiting.h"
#include "core/anonymization/recognizers/english_lexicon.h"
#include "core/dir_layout.h"
#include "core/nlp/hanlp_settings.h"
#include "doc/wordml/zip_archive.h"

namespace velmora::jobs {
namespace {

namespace fs = std::filesystem;

// Lies beside a model's files, and says which archive they came from and how long each is.
constexpr std::string_view RECEIPT = "installed.json";
constexpr std::chrono::milliseconds LOCK_POLL(50);

const Regex RE_SHA256(U"[0-9a-f]{64}");

struct Model {
  // Names the model's entry in bootstrap.json, so changing it changes that file's format.
  std::string_view key;
  std::string_view label;
  Path (*folder)(const Path& model_store);
};

// A ModelId without a row here makes at() throw std::out_of_range. A new model needs a row and a
// place in MODEL_ORDER.
const Model& facts_of(ModelId model) {
  static const std::map<ModelId, Model> models{
      {ModelId::SpacyEn, {"spacy_en", "英文识别组件", recognizers::english_lexicon_dir}},
      {ModelId::HanlpMtl, {"hanlp_mtl", "中文识别组件", nlp::hanlp_sidecar_dir}},
  };
  return models.at(model);
}

void throw_if_stopped(const std::stop_token& stop) {
  if (stop.stop_requested()) throw ProvisionError("安装已取消。");
}

// Maps each file's path within the folder to its length, so a lone b.bin of 10 bytes gives
// {"b.bin": 10}. It runs before the receipt is written and so doesn't list it.
Json receipt_for(const Path& folder, const ModelSource& source) {
  Json sizes = Json::object();
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file())
      sizes[path_to_utf8(entry.path().lexically_relative(folder))] = entry.file_size();
  }
  return {{"sha256", source.sha256}, {"files", sizes}};
}

// Compares lengths and reads no model file, which keeps it quick yet finds a missing or truncated
// one. Files that the receipt doesn't name are ignored. An empty list counts as not installed,
// since the loop would otherwise pass it.
bool is_installed(const Path& folder, const ModelSource& source) {
  const Json receipt = read_json_object(folder / RECEIPT).value_or(Json());
  const Json& sizes = member(receipt, "files");
  if (member(receipt, "sha256") != source.sha256 || sizes.empty()) return false;
  for (const auto& [name, size] : sizes.items()) {
    std::error_code missing;
    if (size != file_size(folder / path_from_utf8(name), missing) || missing) return false;
  }
  return true;
}

// "../x" and "/x", and what Windows would take for such: "..\x", "C:x".
bool leaves_its_folder(const std::string& name) {
  const Path path = path_from_utf8(name);
  // Backslash and colon are refused on every platform, because elsewhere than on Windows a path
  // takes "..\x" for one ordinary name. Steps are compared whole: "a/../b" is refused, "a..b"
  // passes.
  return name.empty() || path.has_root_path() || name.find_first_of("\\:") != std::string::npos ||
         std::ranges::any_of(path, [](const Path& step) { return step == ".."; });
}

// An empty folder in the model store, so that what is made in it can be renamed into place. It has the
// store to itself for as long as it lives.
class Workbench {
public:
  Workbench(const Path& store, const std::stop_token& stop)
      : lock_(path_to_qstring(store / ".lock")), path_(store / ".unpacking") {
    // The lock file lies in the store, so the folder must exist before the first attempt to lock.
    create_directories(store);
    while (!lock_.tryLock()) {
      // LockFailedError means that someone else holds the lock, which is worth waiting for.
      // Waiting would not cure the other errors, such as a lack of permission.
      if (lock_.error() != QLockFile::LockFailedError) {
        throw Error("无法写入文件夹，请检查磁盘空间和文件夹权限：" + path_to_utf8(store));
      }
      sleep_unless_stopped(LOCK_POLL, stop);
      throw_if_stopped(stop);
    }
    // Only under the lock, as the folder might otherwise belong to a run still at work.
    remove_all(path_);  // what a killed run has left
    create_directory(path_);
  }

  // The lock is a member and is released after this body, so the next holder never meets a folder
  // that is still being removed. Errors are swallowed because a destructor must not throw.
  ~Workbench() {
    std::error_code ignored;
    remove_all(path_, ignored);
  }

  const Path& path() const { return path_; }

private:
  QLockFile lock_;
  Path path_;
};

// The installing of one model.
struct Installer {
  ModelId model;
  // Borrowed, like the two members below: an Installer must not outlive what it was made from.
  const ModelSource& source;
  const ProvisionProgress& progress;
  const std::stop_token& stop;

  void install(const Path& app_root, const Path& store) const {
    const Path folder = facts_of(model).folder(store);
    // Looks first without the lock, so a model that is in place costs neither a wait nor a write.
    if (is_installed(folder, source)) return;
    const Workbench bench(store, stop);
    if (is_installed(folder, source)) return;  // by the process that we have waited for

    advance(ProvisionStage::Download, 0);
    const wordml::ZipEntries entries =
        checked_entries(source.url.empty() ? app_root / source.archive : download(bench.path() / "archive"));
    advance(ProvisionStage::Download, 1);

    const Path unpacked = bench.path() / "model";
    unpack(entries, unpacked);
    // The marker must be there before the receipt, which then lists it with the other files.
    if (model == ModelId::HanlpMtl) {
      nlp::write_hanlp_sidecar_tier_marker(unpacked, nlp::resolve_hanlp_mtl_model_tier());
    }
    write_file_atomically(unpacked / RECEIPT, dump_json(receipt_for(unpacked, source), 2));
    // The old folder goes only once its successor is complete, so a failed download or check
    // leaves it alone. It has to go, as a folder can't be renamed onto one with files in it. A run
    // killed before the rename leaves no receipt, and the next one installs again.
    remove_all(folder);
    create_directories(folder.parent_path());
    rename(unpacked, folder);
  }

  // Reports first and then throws if a stop was requested, so each call is also a point where the
  // installation can end.
  void advance(ProvisionStage stage, double fraction) const {
    if (progress) progress(model, stage, fraction);
    throw_if_stopped(stop);
  }

  [[noreturn]] void fail(const std::string& complaint) const {
    throw ProvisionError(model_label(model) + complaint);
  }

  Path download(const Path& file) const {
    if (!source.url.starts_with("https://")) fail("的下载地址不是 HTTPS 地址，已拒绝下载。");
    const auto on_data = [&](std::int64_t received, std::int64_t total) {
      // Without a known total there is no fraction to report, and the bar waits for the end of the
      // download.
      if (progress && total > 0) {
        progress(model, ProvisionStage::Download, static_cast<double>(received) / static_cast<double>(total));
      }
    };
    try {
      http_download({.url = source.url}, file, on_data, stop, Redirects::Follow);
    } catch (const HttpError& error) {
      fail(std::string("下载失败：") + error.what());
    }
    return file;
  }

  // The bytes that are checked are the very bytes that are unpacked.
  wordml::ZipEntries checked_entries(const Path& archive) const {
    if (!is_file(archive)) fail("的安装包缺失，请重新安装 Velmora。");
    // Asked before reading, so an oversized archive is never loaded into memory.
    if (file_size(archive) > wordml::MAX_UNPACKED_BYTES) fail("的安装包过大，已拒绝安装。");
    const std::string bytes = read_file(archive);
    // Compares text: toHex gives lower case, and read_bootstrap_config has lowered the configured
    // digest. It comes before read_zip, so only bytes with the right digest are parsed.
    if (QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString() != source.sha256) {
      fail("的安装包未通过校验，请重试或重新安装 Velmora。");
    }
    wordml::ZipEntries entries;
    try {
      entries = wordml::read_zip(bytes);
    } catch (const InputError&) {
      // Its words are about Word documents.
    }
    // Covers both an archive that could not be read, which leaves the entries empty, and one with
    // nothing in it. unpack can thus divide by their number.
    if (entries.empty()) fail("的安装包无法解压，请重新安装 Velmora。");
    // Goes through all the names before unpack writes the first file.
    for (const wordml::ZipEntry& entry : entries) {
      if (entry.is_link || leaves_its_folder(entry.name)) fail("的安装包含有链接或越界路径，已拒绝安装。");
    }
    return entries;
  }

  void unpack(const wordml::ZipEntries& entries, const Path& folder) const {
    double written = 0;
    for (const wordml::ZipEntry& entry : entries) {
      const Path path = folder / path_from_utf8(entry.name);
      create_directories(path.parent_path());
      // An entry such as "vocab/" has no file name; its parent path is the folder itself, which
      // the line above has created.
      if (path.has_filename()) write_file_atomically(path, entry.bytes);
      advance(ProvisionStage::Extract, ++written / static_cast<double>(entries.size()));
    }
  }
};

}  // namespace

std::string model_label(ModelId model) {
  return std::string(facts_of(model).label);
}

BootstrapConfig read_bootstrap_config(const Path& app_root) {
  const Path file = app_root / "bootstrap.json";
  // A missing or unreadable file becomes an empty value, which fails at the digest check below
  // with the same message as a damaged one.
  const Json document = read_json_object(file).value_or(Json());
  BootstrapConfig config;
  for (const ModelId model : MODEL_ORDER) {
    const Json& entry = member(member(document, "models"), facts_of(model).key);
    const Text digest = to_lower(text_member(entry, "sha256"));
    if (!RE_SHA256.matches(digest)) {
      throw ProvisionError("初始化配置缺失或已损坏，请重新安装 Velmora：" + path_to_utf8(file));
    }
    config[model] = {path_from_utf8(text_form(member(entry, "archive"))), text_form(member(entry, "url")),
                     to_utf8(digest)};
  }
  return config;
}

void ensure_models_ready(const Path& app_root, const BootstrapConfig& config,
                         const ProvisionProgress& progress, const std::stop_token& stop) {
  const Path store = writable_model_store(app_root);
  double ready = 0;
  for (const auto& [model, source] : config) {
    const Installer installer{model, source, progress, stop};
    installer.install(app_root, store);
    // Counts models that were already in place too: with two models it reports 0.5 and then 1. A
    // stop noticed here leaves the finished model installed and starts no other.
    installer.advance(ProvisionStage::Done, ++ready / static_cast<double>(config.size()));
  }
}

bool needs_provisioning(const Path& program_dir) {
  if (!is_packaged_build(program_dir)) return false;
  try {
    const Path store = resolve_adv_util_dir(program_dir);
    return !std::ranges::all_of(read_bootstrap_config(resolve_app_root(program_dir)), [&](const auto& entry) {
      return is_installed(facts_of(entry.first).folder(store), entry.second);
    });
  } catch (const Error&) {
    return true;  // provisioning meets the same error, and reports it
  }
}

void provision_silently() {
  if (!is_packaged_build()) return;
  try {
    // Passes neither progress nor a stop token, so it blocks until the models are in place or
    // something fails.
    ensure_models_ready(resolve_app_root(), read_bootstrap_config(resolve_app_root()));
  } catch (const fs::filesystem_error& error) {
    // Turned into Error, the type that callers are promised.
    throw Error(std::string("模型初始化失败：") + error.what());
  }
}

}  // namespace velmora::jobs
