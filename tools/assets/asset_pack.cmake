# The assets as one pack file, build/kestro-assets.pack, remade when an asset changes: what
# the web build and an Android package read (kestro --asset-root build/kestro-assets.pack
# plays from it natively).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB_RECURSE KESTRO_ASSET_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set(KESTRO_ASSET_PACK ${PROJECT_BINARY_DIR}/kestro-assets.pack)
add_custom_command(
  OUTPUT ${KESTRO_ASSET_PACK}
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/assets/pack_assets.py
          ${PROJECT_SOURCE_DIR}/assets ${KESTRO_ASSET_PACK}
  DEPENDS ${KESTRO_ASSET_FILES} ${PROJECT_SOURCE_DIR}/tools/assets/pack_assets.py
  COMMENT "Packing the assets into kestro-assets.pack"
  VERBATIM)
add_custom_target(kestro_asset_pack ALL DEPENDS ${KESTRO_ASSET_PACK})
