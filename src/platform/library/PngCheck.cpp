/*
 * Decides whether a file is a complete PNG by walking its chunks, and answers in text, an empty
 * string meaning no problem. read() loads the file under a size cap and hands the bytes to
 * problemIn(), which steps from chunk to chunk by their stated lengths until the first fault or
 * the end chunk. sizeIn() reads fixed offsets, so it relies on problemIn() having accepted the
 * bytes.
 */
#include "platform/library/PngCheck.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace platform {
namespace {

constexpr std::uint64_t kMaxFileBytes = 64ull << 20;

constexpr std::array<std::uint32_t, 256> crcTable() {
  std::array<std::uint32_t, 256> t{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    // One step per bit of the index: entry 128 shifts down to 1 in seven steps, and the eighth
    // turns it into 0xEDB88320.
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[n] = c;
  }
  return t;
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
  static constexpr auto table = crcTable();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::uint32_t bigEndian(const std::uint8_t* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 |
         std::uint32_t(p[3]);
}

}  // namespace

std::string PngCheck::problem(const std::filesystem::path& file) {
  std::vector<std::uint8_t> bytes;
  return read(file, bytes);
}

std::string PngCheck::read(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) return "cannot be read";
  if (size > kMaxFileBytes) return "is larger than 64 MB";
  std::ifstream in(file, std::ios::binary);
  if (!in) return "cannot be read";
  // One read of the size the file has, and one more that finds its end (a
  // file that grew meanwhile is read to its new end).
  bytes.resize(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  // If the file shrank, this drops the unfilled tail; the short read also set the fail state, so
  // the next line is skipped.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (in) bytes.insert(bytes.end(), std::istreambuf_iterator<char>(in), {});
  return problemIn(bytes);
}

PngCheck::Size PngCheck::sizeIn(const std::vector<std::uint8_t>& bytes) {
  // The signature, then the header chunk's length and type, then its body.
  if (bytes.size() < 24) return {};
  // Width starts at 16: 8 signature bytes, 4 of length, 4 of type.
  return {static_cast<int>(bigEndian(&bytes[16])), static_cast<int>(bigEndian(&bytes[20]))};
}

std::string PngCheck::problemIn(const std::vector<std::uint8_t>& bytes) {
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin()))
    return "is not a PNG file";
  std::size_t at = 8;
  bool first = true, sawData = false;
  while (true) {
    // Length, type and checksum take 4 bytes each, so even an empty chunk needs 12. `at` never
    // passes the end, so the subtraction cannot wrap.
    if (bytes.size() - at < 12) return "is cut short (no end chunk)";
    const std::uint32_t length = bigEndian(&bytes[at]);
    const std::string type(bytes.begin() + at + 4, bytes.begin() + at + 8);
    // Comparing with what is left avoids adding an untrusted length to `at`. With 45 bytes, `at` 8
    // and length 13, 25 are left, and the next chunk starts at 33.
    if (length > bytes.size() - at - 12) return "is cut short in a " + type + " chunk";
    const std::uint8_t* body = &bytes[at + 8];
    // The checksum covers type and body but not the length field, hence the start at `at + 4`.
    if (crc32(&bytes[at + 4], length + 4) != bigEndian(body + length))
      return "has a damaged " + type + " chunk (checksum mismatch)";
    if (first) {
      if (type != "IHDR" || length != 13) return "does not start with its header";
      const std::uint32_t width = bigEndian(body), height = bigEndian(body + 4);
      if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
        return "has a size of " + std::to_string(width) + " x " + std::to_string(height);
      first = false;
    }
    if (type == "IDAT") sawData = true;
    if (type == "IEND") return sawData ? std::string() : "holds no picture data";
    at += 12 + std::size_t(length);
  }
}

}  // namespace platform
