/*
 * Gathers facts about the machine from system calls and /proc/cpuinfo and logs them one line at a
 * time. A source that fails costs only its own figures: the names fall back to "unknown", while
 * memory and disk lines are left out.
 */
#include "app/system_report.h"

#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include <fstream>
#include <string>

#include "app/version.h"
#include "platform/log.h"

namespace app {
namespace {

constexpr double kMiB = 1024.0 * 1024.0;

// The value of the first "key : value" line of /proc/cpuinfo for `key`.
std::string CpuInfo(const std::string& key) {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line)) {
    // rfind from position 0 is a prefix test, so the first processor listed supplies the value.
    if (line.rfind(key, 0) != 0) continue;
    auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    auto start = line.find_first_not_of(" \t", colon + 1);
    return start == std::string::npos ? "" : line.substr(start);
  }
  return "unknown";
}

}  // namespace

void WriteSystemReport() {
  platform::Report("App : ver %s", kVersionText);

  utsname names{};
  std::string os = "unknown";
  if (uname(&names) == 0) os = std::string(names.sysname) + " " + names.release + " " + names.machine;
  platform::Report("OS : %s\n", os.c_str());

  std::string mhz = CpuInfo("cpu MHz");
  // atoi stops at the decimal point, so "2400.123" is logged as 2400.
  platform::Report("CPU : %s %s %d\n", CpuInfo("vendor_id").c_str(), CpuInfo("model name").c_str(),
                   mhz == "unknown" ? 0 : std::atoi(mhz.c_str()));

  struct sysinfo info {};
  if (sysinfo(&info) == 0) {
    // The counts are in units of mem_unit bytes; a double keeps the products from overflowing.
    double unit = info.mem_unit;
    platform::Report("Mem Total : %.3fMB\n", info.totalram * unit / kMiB);
    platform::Report("Mem Free : %3.fMB\n", info.freeram * unit / kMiB);
    platform::Report("Vir Total : %.3fMB\n", info.totalswap * unit / kMiB);
    platform::Report("Vir Free : %3.fMB\n", info.freeswap * unit / kMiB);
  }
  struct statvfs disk {};
  if (statvfs(".", &disk) == 0) platform::Report("HD Free : %3.fMB\n", double(disk.f_bavail) * disk.f_frsize / kMiB);
}

}  // namespace app
