#include "jobs/weights_provision.h"

#include <gmock/gmock.h>

#include <QCryptographicHash>
#include <QLockFile>

#include "base/qt_text.h"
#include "doc/wordml/zip_archive.h"
#include "support/chat_server.h"

namespace velmora::jobs {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::ThrowsMessage;
using wordml::write_zip;

// With its one entry marked as a symbolic link.
std::string as_link(std::string archive) {
  constexpr std::size_t FILE_MODE = 40;  // in the entry's record in the central directory
  // The upper half of the external attributes holds the Unix mode, stored low byte first: FF A1 is
  // 0xA1FF, a symbolic link with full permissions.
  return archive.replace(archive.rfind("PK\1\2") + FILE_MODE, 2, "\xFF\xA1");
}

class WeightsProvision : public testing::Test {
protected:
  WeightsProvision() {
    ship(ModelId::SpacyEn, write_zip({{"places.txt", "Paris"}}));
    ship(ModelId::HanlpMtl, write_zip({{"config.json", "{}"}, {"layers/", ""}, {"layers/weights", "1234"}}));
  }

  // Writes the archive and its checksum together. To get a mismatch, write the file without
  // calling this.
  void ship(ModelId model, const std::string& archive) {
    config[model] = {
        .archive = model == ModelId::SpacyEn ? "en.zip" : "zh.zip",
        .sha256 = QCryptographicHash::hash(archive, QCryptographicHash::Sha256).toHex().toStdString()};
    write_file_atomically(root.path() / config[model].archive, archive);
  }

  void provision(const ProvisionProgress& progress = {}, const std::stop_token& stop = {}) const {
    ensure_models_ready(root.path(), config, progress, stop);
  }

  void expect_refusal(const std::string& complaint) const {
    EXPECT_THAT([&] { provision(); }, ThrowsMessage<ProvisionError>(HasSubstr(complaint)));
    expect_only_the_word_lists();
  }

  void expect_only_the_word_lists() const {
    // The exact listing also rules out a leftover unpacking folder or lock file.
    EXPECT_THAT(std::vector<Path>(fs::directory_iterator(store), {}), testing::ElementsAre(store / "en"));
  }

  // Declared in order of dependence: `store` is built from `root`, and `weights` from `store`.
  const TemporaryFolder root;
  const Path store = root.path() / "adv_util";
  const Path weights = store / "zh/hanlp_mtl/layers/weights";
  BootstrapConfig config;
};

TEST_F(WeightsProvision, InstallsBothModelsOnce) {
  std::vector<double> overall;
  provision([&](ModelId, ProvisionStage stage, double fraction) {
    if (stage == ProvisionStage::Done) overall.push_back(fraction);
  });
  // The fraction spans both models, so the first ends at 0.5.
  EXPECT_THAT(overall, testing::ElementsAre(0.5, 1.0));
  EXPECT_EQ(read_file(store / "en/spacy_en/places.txt"), "Paris");
  EXPECT_EQ(read_file(weights), "1234");
  // Not in the archive; provisioning adds it.
  EXPECT_EQ(read_file(store / "zh/hanlp_mtl/tier.txt"), "base\n");

  // A second run finds both models intact and reports nothing but Done.
  provision([](ModelId, ProvisionStage stage, double) { EXPECT_EQ(stage, ProvisionStage::Done); });
}

TEST_F(WeightsProvision, ReplacesAModelThatIsIncompleteOrOutOfDate) {
  provision();
  remove(weights);
  provision();
  EXPECT_EQ(read_file(weights), "1234");

  // The file is present but holds two of its four bytes, so looking for its name alone would miss
  // the damage.
  resize_file(weights, 2);
  provision();
  EXPECT_EQ(read_file(weights), "1234");

  create_directories(store / ".unpacking/model/layers");  // as a killed run leaves it
  // A new checksum makes the installed model out of date.
  ship(ModelId::HanlpMtl, write_zip({{"config.json", "{ }"}}));
  provision();
  EXPECT_EQ(read_file(store / "zh/hanlp_mtl/config.json"), "{ }");
  // The new archive has no layers folder; the old one must go, so a model is replaced and not
  // merged.
  EXPECT_FALSE(exists(weights.parent_path()));
}

TEST_F(WeightsProvision, RefusesBadArchivesAndLeavesNothingOfThem) {
  const std::string good = write_zip({{"config.json", "{}"}});
  // ship() gives each of these a matching checksum, so the refusal has to come from the unpacking.
  // The paths try to leave the folder by "..", by a backslash and by being absolute.
  const std::pair<std::string, std::string> cases[] = {
      {good.substr(0, good.size() / 2), "无法解压"},
      {as_link(good), "链接或越界"},
      {write_zip({{"config.json", "{}"}, {"a/../../../escaped", "x"}}), "链接或越界"},
      {write_zip({{"..\\escaped", "x"}}), "链接或越界"},
      {write_zip({{path_to_utf8(store / "escaped"), "x"}}), "链接或越界"},
  };
  for (const auto& [archive, complaint] : cases) {
    ship(ModelId::HanlpMtl, archive);
    expect_refusal(complaint);
  }
  // Written without ship(), so the checksum of the last case still stands and does not match.
  write_file_atomically(root.path() / "zh.zip", good);
  expect_refusal("中文识别组件的安装包未通过校验");
  remove(root.path() / "zh.zip");
  expect_refusal("安装包缺失");
}

TEST_F(WeightsProvision, DownloadsOnlyOverHttps) {
  test::ChatServer server;
  server.serve("/zh.zip", test::ChatAnswer::raw(200, read_file(root.path() / "zh.zip")));
  // The archive served is the right one, and a good copy still lies in the root; the address alone
  // must cause the refusal.
  config[ModelId::HanlpMtl].url = server.url("/zh.zip");
  expect_refusal("不是 HTTPS");
  config[ModelId::HanlpMtl].url = "https://127.0.0.1:" + std::to_string(test::CLOSED_PORT) + "/zh.zip";
  expect_refusal("下载失败");
}

TEST_F(WeightsProvision, StopsWhileUnpackingAndWhileWaitingForAnotherRun) {
  std::stop_source stop;
  const auto stop_half_way = [&](ModelId model, ProvisionStage stage, double) {
    // Requested from within the progress callback, once the English model is in place and the
    // Chinese one is being unpacked.
    if (model == ModelId::HanlpMtl && stage == ProvisionStage::Extract) stop.request_stop();
  };
  EXPECT_THROW(provision(stop_half_way, stop.get_token()), ProvisionError);
  expect_only_the_word_lists();

  // Gives the next run something to install, so that it needs the lock.
  remove_all(store / "en");
  QLockFile other_run(path_to_qstring(store / ".lock"));
  ASSERT_TRUE(other_run.tryLock());
  const auto never = [](ModelId, ProvisionStage, double) { ADD_FAILURE() << "went past the lock"; };
  // The stop was requested above, so the wait for the lock must end in an error instead of lasting
  // as long as the other run.
  EXPECT_THROW(provision(never, stop.get_token()), ProvisionError);
}

}  // namespace
}  // namespace velmora::jobs
