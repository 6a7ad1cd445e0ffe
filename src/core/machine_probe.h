// Whether this machine can run the local language model, and in which mode. Thread-safe; nothing here fails
// or logs. MB is 1,048,576 bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>

namespace velmora {

constexpr std::int64_t GPU_VRAM_MIN_MB = 8192;
constexpr int CPU_CORES_MIN = 4;
constexpr std::int64_t RAM_MIN_GPU_MB = 8192;
constexpr std::int64_t RAM_MIN_CPU_MB = 15360;  // what a machine of 16 GB reports at least

struct HardwareInfo {
  bool has_gpu = false;
  std::string gpu_name;
  std::int64_t vram_mb = 0;
  int cpu_count = 1;                       // logical processors
  std::int64_t total_ram_mb = 0;           // 0 when unknown
  std::optional<int> recommended_num_gpu;  // nothing for GPU mode, 0 for pure CPU
  int physical_cores = 0;
  int recommended_num_thread = 0;
  bool supported = true;
  std::string unsupported_reason;

  // Both in Chinese; the summary has four lines.
  std::string mode_label() const;
  std::string summary() const;
};

// Probes once in a process, or again when forced; that can take seconds. A probe that was stopped knows of no
// GPU, and is not remembered.
HardwareInfo detect_hardware(bool force = false, const std::stop_token& stop = {});

// `measured` with the verdicts filled in from its GPU name, memory sizes and processor counts.
HardwareInfo assess_hardware(HardwareInfo measured);

// The same as the record's, but cheap: no program is run.
int recommended_num_thread();

}  // namespace velmora
