#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

namespace engine {

/// Loaded assets (sprites, clips, skeleton data...) by type and resource path. The rooms
/// that own an asset type register its loader; a loaded asset is shared and kept for
/// the whole run.
class AssetCache {
 public:
  template <class T>
  using Loader = std::function<std::shared_ptr<T>(const std::string& path)>;

  template <class T>
  void registerLoader(Loader<T> loader) {
    loaders_[typeid(T)] = [loader = std::move(loader)](const std::string& path) {
      return std::static_pointer_cast<void>(loader(path));
    };
  }
  template <class T>
  bool hasLoader() const {
    return loaders_.contains(typeid(T));
  }

  /// The asset at path, loading it once; null when it cannot be found or read.
  template <class T>
  std::shared_ptr<T> load(const std::string& path) {
    const Key key{typeid(T), path};
    if (auto it = cache_.find(key); it != cache_.end())
      return std::static_pointer_cast<T>(it->second);
    auto loader = loaders_.find(typeid(T));
    if (loader == loaders_.end()) return nullptr;
    std::shared_ptr<void> asset = loader->second(path);
    if (asset) cache_[key] = asset;
    return std::static_pointer_cast<T>(asset);
  }

  /// Puts an asset made in code under a path, so that scenes can refer to it.
  template <class T>
  void put(const std::string& path, std::shared_ptr<T> asset) {
    cache_[Key{typeid(T), path}] = std::move(asset);
  }

 private:
  using Key = std::pair<std::type_index, std::string>;
  std::map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>> loaders_;
  std::map<Key, std::shared_ptr<void>> cache_;
};

/// A scene's reference to an asset: the resource path it was named by and the asset.
template <class T>
struct AssetRef {
  std::string path;
  std::shared_ptr<T> asset;

  T* get() const { return asset.get(); }
  T* operator->() const { return asset.get(); }
  explicit operator bool() const { return asset != nullptr; }
};

}  // namespace engine
