/*
 * Measures the GPU, the memory and the processor, and derives from them whether the machine meets
 * the requirements and with which settings to run. The graphics card is asked for first through
 * the vendor's tool and then, if that names none, through its driver library. The raw numbers go
 * to a separate assessment that touches no hardware, so it can be run on made-up values. The
 * result is kept for the whole process behind a mutex, while the thread count alone can be had
 * without looking for a GPU.
 */
#include "core/machine_probe.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <array>
#include <mutex>
#include <set>
#include <thread>

#include "base/process.h"
#include "base/text.h"

#ifdef Q_OS_WIN
#include <qt_windows.h>
#else
#include <unistd.h>
#endif
#ifdef Q_OS_MACOS
#include <sys/sysctl.h>
#endif

namespace velmora {
namespace {

using std::to_string;

constexpr std::int64_t MB = 1 << 20;

struct Gpu {
  std::string name;
  std::int64_t vram_mb = 0;
};

// The first line is the first GPU: "NVIDIA GeForce RTX 3060, 12288".
Gpu query_nvidia_smi(const std::stop_token& stop) {
  const ProcessResult result =
      run_program({.program = "nvidia-smi",
                   .arguments = {"--query-gpu=name,memory.total", "--format=csv,noheader,nounits"},
                   .timeout = std::chrono::seconds(8)},
                  stop);
  if (!result.succeeded()) return {};
  const Text output = from_utf8(result.output);
  const std::vector<TextView> fields = split(split(trim(output), U"\r\n").front(), U",");
  const std::string name = to_utf8(trim(fields.front()));
  // A card without a memory field keeps its name but has 0 MB, which assess_hardware counts as no
  // GPU.
  if (fields.size() < 2 || trim(fields[1]).empty()) return {name};

  // Only the digits are kept, so the space after the comma does no harm: " 12288" is read as
  // 12288. If no number comes out, the empty result sends detect_hardware on to the driver.
  Text digits(fields[1]);
  std::erase_if(digits, [](char32_t c) { return !is_digit(c); });
  const auto vram_mb = parse_integer(digits);
  return vram_mb ? Gpu{name, *vram_mb} : Gpu{};
}

// The driver may be there without its tool. Each of its calls returns 0 for success.
Gpu query_cuda_driver() {
#ifdef Q_OS_WIN
  QLibrary driver("nvcuda");
#else
  QLibrary driver("cuda", 1);
#endif
  // The function's type is made from the types of the arguments as passed, so these must match the
  // driver's signature exactly; hence 0U and the cast to int. A library or symbol that cannot be
  // found resolves to null and counts as a failed call.
  const auto call = [&]<class... Arguments>(const char* symbol, Arguments... arguments) {
    const auto function = reinterpret_cast<int (*)(Arguments...)>(driver.resolve(symbol));
    return function && function(arguments...) == 0;
  };
  int device = 0;
  std::array<char, 256> name{};
  std::size_t bytes = 0;
  // The chain stops at the first failure, and its order is needed: cuInit comes before all other
  // calls, and cuDeviceGet fills the `device` that the last two use. The name gets one byte less
  // than the array has, so a zero always ends it.
  const bool found = call("cuInit", 0U) && call("cuDeviceGet", &device, 0) &&
                     call("cuDeviceGetName", name.data(), static_cast<int>(name.size() - 1), device) &&
                     call("cuDeviceTotalMem_v2", &bytes, device);
  return found ? Gpu{name.data(), static_cast<std::int64_t>(bytes / MB)} : Gpu{};
}

std::int64_t total_ram_mb() {
#ifdef Q_OS_WIN
  // The system call demands that the size of the structure is filled in beforehand.
  MEMORYSTATUSEX status{.dwLength = sizeof(MEMORYSTATUSEX)};
  GlobalMemoryStatusEx(&status);
  return static_cast<std::int64_t>(status.ullTotalPhys / MB);
#else
  const std::int64_t pages = sysconf(_SC_PHYS_PAGES);
  const std::int64_t page_size = sysconf(_SC_PAGE_SIZE);
  // sysconf gives -1 for what it does not know, which ends as 0, meaning unknown. 4194304 pages of
  // 4096 bytes make 16384 MB.
  return pages > 0 && page_size > 0 ? pages * page_size / MB : 0;
#endif
}

// 0 when the system does not say.
int reported_physical_cores() {
#if defined(Q_OS_WIN)
  DWORD bytes = 0;
  // The first call has no buffer and only reports the size needed; the second fills the records,
  // one of which stands for each physical core.
  GetLogicalProcessorInformation(nullptr, &bytes);
  std::vector<SYSTEM_LOGICAL_PROCESSOR_INFORMATION> parts(bytes /
                                                          sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION));
  if (!GetLogicalProcessorInformation(parts.data(), &bytes)) return 0;
  return static_cast<int>(
      std::ranges::count(parts, RelationProcessorCore, &SYSTEM_LOGICAL_PROCESSOR_INFORMATION::Relationship));
#elif defined(Q_OS_MACOS)
  int cores = 0;
  std::size_t size = sizeof cores;
  return sysctlbyname("hw.physicalcpu", &cores, &size, nullptr, 0) == 0 ? cores : 0;
#else
  const QDir processors("/sys/devices/system/cpu");
  std::set<QByteArray> cores;
  // The digit in the pattern leaves out neighbours such as "cpufreq". Threads of one core have the
  // same sibling list: cpu0 and cpu4 may both read "0,4", which the set counts once.
  for (const QString& processor : processors.entryList({"cpu[0-9]*"}, QDir::Dirs, QDir::Unsorted)) {
    QFile siblings(processors.filePath(processor + "/topology/thread_siblings_list"));
    if (siblings.open(QIODevice::ReadOnly)) cores.insert(siblings.readAll());
  }
  return static_cast<int>(cores.size());
#endif
}

int logical_processor_count() {
  // The library may return 0 when the count is unknown.
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

int physical_core_count(int logical) {
  const int reported = reported_physical_cores();
  // Without a reported number, two threads per core are assumed: 8 logical processors count as 4
  // cores, and 1 still as 1.
  return reported > 0 ? reported : std::max(1, logical / 2);
}

// Leaves a core or two to the window and the system.
int recommend_num_thread(int physical) {
  // 8 cores give 6 threads, 6 give 4, 5 also give 4, and a single core still gives 1.
  return std::max(1, physical - (physical >= 6 ? 2 : 1));
}

std::string shortcomings(const HardwareInfo& info, std::int64_t need_ram) {
  std::string reasons;
  const auto add = [&](const std::string& reason) { reasons += (reasons.empty() ? "" : "；") + reason; };
  if (info.cpu_count < CPU_CORES_MIN) {
    add("CPU 逻辑核心不足（" + to_string(info.cpu_count) + " < " + to_string(CPU_CORES_MIN) + "）");
  }
  // 0 means that the memory could not be read, so it gets its own reason instead of a comparison.
  if (info.total_ram_mb == 0) {
    add("无法读取内存容量");
  } else if (info.total_ram_mb < need_ram) {
    add("内存不足（" + to_string(info.total_ram_mb) + " MB < 需 " + to_string(need_ram) + " MB）");
  }
  return reasons;
}

}  // namespace

std::string HardwareInfo::mode_label() const {
  if (!supported) return "不满足运行要求";
  // Tests whether a number is set, not its value: a set 0 means CPU only, and no number leaves the
  // GPU in use.
  return recommended_num_gpu ? "纯 CPU" : "GPU";
}

std::string HardwareInfo::summary() const {
  const std::string gpu = has_gpu ? gpu_name + "（" + to_string(vram_mb) + " MB 显存）" : "未检测到独立显卡";
  const std::string memory = total_ram_mb != 0 ? to_string(total_ram_mb) + " MB" : "未知";
  const std::string tail = supported && recommended_num_gpu == 0
                               ? "（显存不足 " + to_string(GPU_VRAM_MIN_MB) + " MB，自动切纯 CPU）"
                               : "";
  return "显卡：" + gpu + "\nCPU 逻辑核心：" + to_string(cpu_count) + "\n内存：" + memory + "\n运行模式：" +
         mode_label() + tail;
}

HardwareInfo assess_hardware(HardwareInfo measured) {
  HardwareInfo info = std::move(measured);
  info.has_gpu = !info.gpu_name.empty() && info.vram_mb > 0;
  const bool gpu_ok = info.has_gpu && info.vram_mb >= GPU_VRAM_MIN_MB;
  // The order of these steps counts: the GPU decides how much memory is needed, an empty list of
  // reasons means supported, and only a supported machine with enough video memory is left without
  // the 0 that forces the CPU.
  info.unsupported_reason = shortcomings(info, gpu_ok ? RAM_MIN_GPU_MB : RAM_MIN_CPU_MB);
  info.supported = info.unsupported_reason.empty();
  info.recommended_num_gpu = gpu_ok && info.supported ? std::nullopt : std::optional(0);
  info.recommended_num_thread = recommend_num_thread(info.physical_cores);
  return info;
}

HardwareInfo detect_hardware(bool force, const std::stop_token& stop) {
  static std::mutex mutex;
  static std::optional<HardwareInfo> cache;
  // The lock is held only to read the cache, not while measuring, which can take seconds. Two
  // callers may therefore measure at the same time, and the later one's result stays.
  if (const std::scoped_lock lock(mutex); cache && !force) return *cache;

  Gpu gpu = query_nvidia_smi(stop);
  if (gpu.name.empty() && !stop.stop_requested()) gpu = query_cuda_driver();
  const int logical = logical_processor_count();
  HardwareInfo info = assess_hardware({.gpu_name = gpu.name,
                                       .vram_mb = gpu.vram_mb,
                                       .cpu_count = logical,
                                       .total_ram_mb = total_ram_mb(),
                                       .physical_cores = physical_core_count(logical)});
  // A stopped run may have missed the GPU, so its result is returned but not kept for later
  // callers.
  if (const std::scoped_lock lock(mutex); !stop.stop_requested()) cache = info;
  return info;
}

int recommended_num_thread() {
  // Computed once, at the first call, and without the GPU queries, so no other program is started
  // for it.
  static const int count = recommend_num_thread(physical_core_count(logical_processor_count()));
  return count;
}

}  // namespace velmora
