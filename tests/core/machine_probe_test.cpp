/*
 * Checks how hardware figures become a run mode and a thread count, then how the figures are read
 * from a scripted nvidia-smi. assess_hardware gets its numbers straight from the tests, while
 * detect_hardware runs the program and remembers the result until it is forced to look again.
 */
#include "core/machine_probe.h"

#include <gmock/gmock.h>

#include "support/fake_programs.h"

namespace velmora {
namespace {

TEST(MachineProbe, ChoosesTheMode) {
  const struct {
    std::int64_t vram_mb;
    int cpu_count;
    std::int64_t ram_mb;
    const char* verdict;
  } cases[] = {
      {8192, 4, 8192, "GPU"},
      {8191, 4, 15360, "纯 CPU"},
      {0, 8, 15359, "不满足运行要求内存不足（15359 MB < 需 15360 MB）"},
      {12288, 8, 8000, "不满足运行要求内存不足（8000 MB < 需 8192 MB）"},
      {0, 2, 0, "不满足运行要求CPU 逻辑核心不足（2 < 4）；无法读取内存容量"},
  };
  for (const auto& [vram_mb, cpu_count, ram_mb, verdict] : cases) {
    const HardwareInfo info = assess_hardware(
        {.gpu_name = "G", .vram_mb = vram_mb, .cpu_count = cpu_count, .total_ram_mb = ram_mb});
    EXPECT_EQ(info.mode_label() + info.unsupported_reason, verdict);
    EXPECT_EQ(info.recommended_num_gpu == 0, info.mode_label() != "GPU");
  }
  // One core is left free at 3 and 5, two at 6 and 16, and a single core still gets one thread.
  for (const auto& [cores, threads] : {std::pair{1, 1}, {3, 2}, {5, 4}, {6, 4}, {16, 14}}) {
    EXPECT_EQ(assess_hardware({.physical_cores = cores}).recommended_num_thread, threads);
  }
  EXPECT_EQ(assess_hardware({.cpu_count = 4, .total_ram_mb = 16000}).summary(),
            "显卡：未检测到独立显卡\nCPU 逻辑核心：4\n内存：16000 MB\n"
            "运行模式：纯 CPU（显存不足 8192 MB，自动切纯 CPU）");
}

TEST(MachineProbe, ReadsTheFirstGpuOnceUnlessForced) {
  const test::FakePrograms programs;
  programs.add("nvidia-smi", R"(printf 'Fake 3060 , 12288 MiB\nOther, 1\n')");
  EXPECT_THAT(detect_hardware(true).summary(), testing::StartsWith("显卡：Fake 3060（12288 MB 显存）\n"));

  for (const char* failing : {"echo 'Fake 3060, [N/A]'", "echo 'Fake 3060, 12288'; exit 9", "true"}) {
    // Without a memory size there is no usable GPU, but the name is kept. It shows below that the
    // unforced call returns the remembered result although the program has changed.
    programs.add("nvidia-smi", "echo 'Fake 3060,'");
    EXPECT_FALSE(detect_hardware(true).has_gpu);
    programs.add("nvidia-smi", failing);
    EXPECT_EQ(detect_hardware().gpu_name, "Fake 3060");
    EXPECT_NE(detect_hardware(true).gpu_name, "Fake 3060") << failing;
  }
}

}  // namespace
}  // namespace velmora
