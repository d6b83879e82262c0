# The audio room decodes WAV and drives its output device with SDL2 audio, and decodes Ogg
# Vorbis with libvorbisfile (SDL2 alone reads no OGG; SDL2_mixer would own playback, which
# here follows game time).
find_package(SDL2 REQUIRED)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
target_link_libraries(kestro_audio PUBLIC SDL2::SDL2 PRIVATE PkgConfig::VORBISFILE)
