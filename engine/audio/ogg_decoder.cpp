/*
 * Decodes a whole Ogg Vorbis file held in memory into a clip of interleaved float samples with one
 * or two channels. The vorbisfile library pulls the bytes through callbacks that move a cursor in
 * MemoryFile, and decodeOgg collects block after block until the stream ends. A failure returns a
 * null clip with a message and drops the samples gathered so far.
 */
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/audio/audio_decoder.h"

namespace engine {
namespace {

struct MemoryFile {
  std::span<const std::byte> bytes;
  std::size_t position = 0;
};

// Counts in whole items as fread does: with 10 bytes left, size 4 and count 5, it copies 2 items
// and leaves the cursor 2 bytes before the end. The subtraction cannot wrap, because neither this
// function nor seekMemory moves the cursor past the end.
std::size_t readMemory(void* out, std::size_t size, std::size_t count, void* source) {
  auto& file = *static_cast<MemoryFile*>(source);
  if (size == 0) return 0;
  const std::size_t left = file.bytes.size() - file.position;
  const std::size_t items = std::min(count, left / size);
  std::memcpy(out, file.bytes.data() + file.position, items * size);
  file.position += items * size;
  return items;
}

int seekMemory(void* source, ogg_int64_t offset, int whence) {
  auto& file = *static_cast<MemoryFile*>(source);
  const auto size = static_cast<ogg_int64_t>(file.bytes.size());
  ogg_int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(file.position);
  if (whence == SEEK_END) base = size;
  const ogg_int64_t target = base + offset;
  // A target equal to the size is allowed, since the library seeks to the end to learn the length.
  // A refused seek leaves the cursor where it was.
  if (target < 0 || target > size) return -1;
  file.position = static_cast<std::size_t>(target);
  return 0;
}

long tellMemory(void* source) {
  return static_cast<long>(static_cast<MemoryFile*>(source)->position);
}

std::string vorbisError(long code) {
  switch (code) {
    case OV_ENOTVORBIS:
      return "not an Ogg Vorbis file";
    case OV_EBADHEADER:
      return "damaged Vorbis header";
    case OV_EVERSION:
      return "unsupported Vorbis version";
    case OV_EREAD:
      return "read error";
    case OV_EBADLINK:
      return "damaged Ogg stream";
    case OV_EFAULT:
      return "decoder fault";
    default:
      return "Vorbis error " + std::to_string(code);
  }
}

// Clears the decoder on each return once open is set. A failed ov_open_callbacks has already
// released its own state, so open stays false then.
struct VorbisFile {
  OggVorbis_File file{};
  bool open = false;
  ~VorbisFile() {
    if (open) ov_clear(&file);
  }
};

DecodedClip failure(std::string message) {
  return {nullptr, std::move(message)};
}

}  // namespace

DecodedClip decodeOgg(std::span<const std::byte> bytes, std::string name) {
  MemoryFile memory{bytes};
  // There is no close callback because the bytes belong to the caller.
  const ov_callbacks callbacks{readMemory, seekMemory, nullptr, tellMemory};
  VorbisFile vf;
  if (const int rc = ov_open_callbacks(&memory, &vf.file, nullptr, 0, callbacks); rc != 0) {
    return failure(vorbisError(rc));
  }
  vf.open = true;
  const vorbis_info* info = ov_info(&vf.file, -1);
  if (!info || info->rate <= 0 || info->rate > 1000000 || info->channels <= 0) {
    return failure("damaged Vorbis header");
  }
  const long rate = info->rate;
  const int sourceChannels = info->channels;
  // Channels past the second are dropped, not mixed in: a six-channel file keeps channels 0 and 1.
  const int channels = std::min(sourceChannels, 2);

  std::vector<float> samples;
  // This only saves reallocations; the loop below decides the real length.
  if (const ogg_int64_t total = ov_pcm_total(&vf.file, -1); total > 0) {
    samples.reserve(static_cast<std::size_t>(total) * static_cast<std::size_t>(channels));
  }
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    const long frames = ov_read_float(&vf.file, &pcm, 4096, &section);
    if (frames == 0) break;
    if (frames == OV_HOLE) continue;  // a gap in the data; decoding resumes after it
    if (frames < 0) return failure(vorbisError(frames));
    // A chained file can switch format between sections, but the clip has a single rate and
    // channel count for all its samples.
    const vorbis_info* now = ov_info(&vf.file, section);
    if (!now || now->channels != sourceChannels || now->rate != rate) {
      return failure("chained streams change the channel count or sample rate");
    }
    for (long i = 0; i < frames; ++i) {
      for (int c = 0; c < channels; ++c) samples.push_back(pcm[c][i]);
    }
  }
  return {
      AudioClip::fromSamples(std::move(name), static_cast<int>(rate), channels, std::move(samples)),
      {}};
}

}  // namespace engine
