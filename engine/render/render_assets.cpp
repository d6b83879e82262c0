/*
 * Turns stored image bytes into textures, and wraps textures as sprites with optional settings
 * from a JSON sidecar. Loading a texture asset resolves and reads the file, then passes the bytes
 * to the decoder; making a sprite starts from a finished texture. A texture failure comes back as
 * null, while a bad sidecar is logged and still yields a sprite.
 */
#include "engine/render/render_assets.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace engine {

std::shared_ptr<Texture> decodeTexture(std::string_view bytes, const std::string& where, Log& log) {
  // The closing 1 tells SDL_image to close the memory stream itself, on failure too, so just the
  // surface is left to free.
  SDL_Surface* raw =
      IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  if (!raw) {
    log.error("image " + where + " cannot be read (" + IMG_GetError() +
              "); re-export it as an 8-bit RGBA PNG");
    return nullptr;
  }
  // RGBA32 fixes the byte order as R, G, B, A, which lets the rows be copied raw below.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!rgba) {
    log.error("image " + where + " cannot be converted to RGBA: " + SDL_GetError());
    return nullptr;
  }
  auto tex = std::make_shared<Texture>(rgba->w, rgba->h);
  auto& px = tex->mutablePixels();
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // SDL's row 0 is the top one and the texture's is the bottom one: with four rows, source row 0
    // lands at index 3 * w. Rows are copied singly because pitch may include padding beyond w * 4
    // bytes.
    std::memcpy(&px[static_cast<std::size_t>((rgba->h - 1 - y) * rgba->w)],
                static_cast<const std::uint8_t*>(rgba->pixels) +
                    static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  tex->name = where;
  return tex;
}

std::shared_ptr<Texture> loadTextureAsset(const Resources& resources, Log& log,
                                          const std::string& path) {
  static constexpr std::string_view kExt[] = {".png"};
  const auto file = resources.resolve(path, kExt);
  if (!file) return nullptr;
  const auto bytes = resources.readStored(*file);
  if (!bytes) return nullptr;
  auto tex = decodeTexture(*bytes, resources.describe(*file), log);
  // Replaces the file description used in decoding errors with the resource path.
  if (tex) tex->name = path;
  return tex;
}

std::shared_ptr<Sprite> makeSpriteAsset(const Resources& resources, Log& log,
                                        const std::string& path, std::shared_ptr<Texture> texture) {
  if (!texture) return nullptr;
  auto sprite = Sprite::create(texture);
  sprite->name = path;
  const std::string sidecar = path + ".sprite.json";
  const auto text = resources.loadText(sidecar);
  if (!text) return sprite;
  const auto fail = [&](const std::string& what) {
    log.error(sidecar + ": " + what +
              "; expected {\"pivot\": [x, y], \"pixelsPerUnit\": n, "
              "\"rect\": [x, y, w, h], \"filter\": \"Point\"|\"Bilinear\"}. Using the defaults");
  };
  // With exceptions off, malformed text gives a discarded value, which then fails the object test.
  const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (!j.is_object()) {
    fail("not a JSON object");
    return sprite;
  }
  // Checked ahead of get<float>(), which throws on a value of another type.
  const auto numbers = [](const nlohmann::json& a, std::size_t n) {
    if (!a.is_array() || a.size() != n) return false;
    for (const auto& e : a) {
      if (!e.is_number()) return false;
    }
    return true;
  };
  // nlohmann::json keeps keys sorted, so they are visited as filter, pivot, pixelsPerUnit, rect,
  // whatever their order in the file.
  for (auto it = j.begin(); it != j.end(); ++it) {
    const auto& v = it.value();
    if (it.key() == "pivot") {
      // fail returns nothing; the comma lets one statement log and then return the sprite.
      if (!numbers(v, 2)) return fail("\"pivot\" must be [x, y]"), sprite;
      sprite->pivot = {v[0].get<float>(), v[1].get<float>()};
    } else if (it.key() == "pixelsPerUnit") {
      if (!v.is_number() || v.get<float>() <= 0) {
        return fail("\"pixelsPerUnit\" must be a positive number"), sprite;
      }
      sprite->pixelsPerUnit = v.get<float>();
    } else if (it.key() == "rect") {
      if (!numbers(v, 4)) return fail("\"rect\" must be [x, y, width, height]"), sprite;
      sprite->rectPixels = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
                            v[3].get<float>()};
    } else if (it.key() == "filter") {
      if (v == "Point") {
        // The filter belongs to the texture, so whatever else draws with this texture object
        // changes too.
        texture->setFilter(FilterMode::Point);
      } else if (v == "Bilinear") {
        texture->setFilter(FilterMode::Bilinear);
      } else {
        return fail("\"filter\" must be \"Point\" or \"Bilinear\""), sprite;
      }
    } else {
      return fail("unknown key \"" + it.key() + "\""), sprite;
    }
  }
  return sprite;
}

}  // namespace engine
