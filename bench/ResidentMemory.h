#pragma once

#include <fstream>
#include <string>

// The process's resident memory now, in megabytes (0 where /proc is missing).
inline double residentMegabytes() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}
