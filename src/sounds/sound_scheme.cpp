/*
 * Answers requests for a stored sound. The path is reduced to an id, the id is checked and looked
 * up in the store, and the bytes read are moved into the answer.
 */
#include "sounds/sound_scheme.h"

#include "net/header_check.h"
#include "shell/app_origin.h"

namespace custom_sounds {
namespace {

shell::SchemeAnswer empty_answer(int status) {
    return {status, {{"Access-Control-Allow-Origin", std::string(shell::kAppOrigin)}}, {}};
}

}  // namespace

shell::SchemeAnswer serve_custom_sound(SoundStore& store, std::string_view path) {
    const auto query = path.find('?');
    if (query != std::string_view::npos) path = path.substr(0, query);
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // The extension is not compared with the stored one: "0123456789abcdef.wav" and the bare id
    // reach the same sound.
    const std::string_view id = path.substr(0, path.find('.'));
    if (!is_valid_id(id)) return empty_answer(404);
    auto sound = store.read(id);
    if (!sound) return empty_answer(404);
    // The stored type is about to become a header value, so it is checked before the answer is
    // built.
    if (!net::is_safe_header_value(sound->mime)) return {500, {}, {}};
    return {200,
            {{"Content-Type", sound->mime},
             {"X-Content-Type-Options", "nosniff"},
             {"Access-Control-Allow-Origin", std::string(shell::kAppOrigin)},
             {"Cache-Control", "no-cache"}},
            std::move(sound->bytes)};
}

shell::CustomScheme custom_sound_scheme() {
    // The store is fetched on each request, so registering the scheme does not create it.
    return {std::string(kSoundScheme), [](std::string_view path) { return serve_custom_sound(INDEX(), path); }};
}

}  // namespace custom_sounds
