# The platform room talks HTTP(S) through libcurl. ICU (Unicode normalisation, character
# categories and case mapping) is linked here too, PUBLIC, for the game's text helpers:
# the game target takes its libraries from kestro_engine.
find_package(CURL REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
target_link_libraries(kestro_engine PUBLIC ICU::uc ICU::i18n PRIVATE CURL::libcurl)
