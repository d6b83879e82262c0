#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kestro_test {

using StoredFile = std::pair<std::string, std::string>;

inline void putLittleEndian(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

/// A pack as tools/assets/pack_assets.py writes it; `offsetShift` moves every offset, to
/// make one that points past its end.
inline std::string packOf(const std::vector<StoredFile>& files, std::uint64_t offsetShift = 0) {
  std::string table = "KSTPACK1";
  putLittleEndian(table, files.size(), 4);
  std::size_t tableSize = table.size();
  for (const auto& [path, bytes] : files) tableSize += 4 + path.size() + 16;
  std::uint64_t offset = tableSize;
  std::string data;
  for (const auto& [path, bytes] : files) {
    putLittleEndian(table, path.size(), 4);
    table += path;
    putLittleEndian(table, offset + offsetShift, 8);
    putLittleEndian(table, bytes.size(), 8);
    offset += bytes.size();
    data += bytes;
  }
  return table + data;
}

}  // namespace kestro_test
