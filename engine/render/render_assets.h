#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {

class Log;
class Resources;

/// Decodes a PNG (or any image SDL_image reads) held in memory into a texture, row 0 at the
/// bottom. Null, with one logged error naming `where`, when it cannot be decoded.
std::shared_ptr<Texture> decodeTexture(std::string_view bytes, const std::string& where, Log& log);

/// The texture at a resource path without extension ("Sprites/star" -> Sprites/star.png).
/// Missing: null, nothing logged (the caller names the context); broken: logged.
std::shared_ptr<Texture> loadTextureAsset(const Resources& resources, Log& log,
                                          const std::string& path);

/// A sprite over a whole texture asset, pivot at the centre and 100 pixels per unit unless
/// a sidecar "<path>.sprite.json" {"pivot": [x, y], "pixelsPerUnit": n,
/// "rect": [x, y, w, h], "filter": "Point"|"Bilinear"} says otherwise.
std::shared_ptr<Sprite> makeSpriteAsset(const Resources& resources, Log& log,
                                        const std::string& path, std::shared_ptr<Texture> texture);

}  // namespace engine
