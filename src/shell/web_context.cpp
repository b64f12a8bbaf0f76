/*
 * Builds a WebKit context whose custom schemes are answered inside the process. create_web_context
 * chooses the storage and registers a callback with its data for each scheme; WebKit later calls
 * serve_app_request or serve_custom_request, which obtain an answer and pass it to finish_request
 * to become a response. The assets and the custom scheme entries are borrowed from the
 * ShellConfig, so they must outlive the context and stay at the same address.
 */
#include "shell/web_context.h"

#include "shell/app_origin.h"
#include "shell/app_response.h"

#include <webkit2/webkit2.h>

#include <string>
#include <utility>
#include <vector>

namespace shell {
namespace {

// The policy is copied but the assets are only pointed to. WebKit's destroy callback frees this
// struct, not the assets.
struct SchemeState {
    const Assets* assets;
    std::string policy;
};

void free_string(gpointer data) { delete static_cast<std::string*>(data); }

// Answers a scheme request with a status, a body and headers; a "Content-Type" header also
// sets the response's content type.
void finish_request(WebKitURISchemeRequest* request, int status, std::string body_text,
                    const std::vector<std::pair<std::string, std::string>>& header_list) {
    // The text lives on the heap so that GBytes can use its buffer without a copy. free_string
    // deletes it when the last reference to the bytes goes, which can be after this function has
    // returned.
    auto* body = new std::string(std::move(body_text));
    GBytes* bytes = g_bytes_new_with_free_func(body->data(), body->size(), free_string, body);
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    WebKitURISchemeResponse* response =
        webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
    webkit_uri_scheme_response_set_status(response, status, nullptr);
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    for (const auto& [name, value] : header_list) {
        if (name == "Content-Type") webkit_uri_scheme_response_set_content_type(response, value.c_str());
        // Appending keeps a name that occurs twice, where replacing would lose the first value.
        soup_message_headers_append(headers, name.c_str(), value.c_str());
    }
    // The response takes ownership of the headers, which is why they are not released below.
    webkit_uri_scheme_response_set_http_headers(response, headers);
    webkit_uri_scheme_request_finish_with_response(request, response);
    // These drop only the local references; the response holds the stream and the stream holds the
    // bytes for as long as WebKit still reads them.
    g_object_unref(response);
    g_object_unref(stream);
    g_bytes_unref(bytes);
}

void serve_app_request(WebKitURISchemeRequest* request, gpointer data) {
    const auto& state = *static_cast<const SchemeState*>(data);
    const char* uri = webkit_uri_scheme_request_get_uri(request);
    GUri* parsed = g_uri_parse(uri, G_URI_FLAGS_NONE, nullptr);
    // Copied before the GUri is released, since the host string belongs to it. A URI that does not
    // parse, or has no host, gives an empty host.
    const std::string host = parsed && g_uri_get_host(parsed) ? g_uri_get_host(parsed) : "";
    if (parsed) g_uri_unref(parsed);

    AppResponse answer = respond_to_app_request(*state.assets, state.policy, host,
                                                webkit_uri_scheme_request_get_path(request));
    std::vector<std::pair<std::string, std::string>> headers{{"Content-Type", answer.mime_type}};
    if (answer.content_security_policy) headers.emplace_back("Content-Security-Policy", *answer.content_security_policy);
    finish_request(request, answer.status, std::move(answer.body), headers);
}

void serve_custom_request(WebKitURISchemeRequest* request, gpointer data) {
    // The data is the address of an entry in config.schemes, not a copy.
    const auto& scheme = *static_cast<const CustomScheme*>(data);
    SchemeAnswer answer = scheme.serve(webkit_uri_scheme_request_get_path(request));
    finish_request(request, answer.status, std::move(answer.body), answer.headers);
}

// GLib's string has to go back through g_free, so it is copied into a std::string first.
std::string profile_dir(const char* base, const std::string& identifier) {
    char* path = g_build_filename(base, identifier.c_str(), nullptr);
    std::string result(path);
    g_free(path);
    return result;
}

}  // namespace

// The caller receives a new reference to the context and has to release it.
WebKitWebContext* create_web_context(const ShellConfig& config, WebContextStorage storage) {
    const std::string data_dir = profile_dir(g_get_user_data_dir(), config.identifier);
    const std::string cache_dir = profile_dir(g_get_user_cache_dir(), config.identifier);
    WebKitWebsiteDataManager* data_manager =
        storage == WebContextStorage::Ephemeral
            ? webkit_website_data_manager_new_ephemeral()
            : webkit_website_data_manager_new("base-data-directory", data_dir.c_str(), "base-cache-directory",
                                              cache_dir.c_str(), nullptr);
    WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data_manager);
    // The context keeps its own reference to the data manager.
    g_object_unref(data_manager);

    webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    auto* state = new SchemeState{config.assets, config.content_security_policy};
    // The state is not deleted here: WebKit runs the lambda when it drops the registration. The
    // temporary string supplies the terminating null and lasts until the call returns.
    webkit_web_context_register_uri_scheme(
        context, std::string(kAppScheme).c_str(), serve_app_request, state,
        [](gpointer data) { delete static_cast<SchemeState*>(data); });
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    // Secure keeps WebKit from treating the scheme as insecure content; CORS-enabled lets pages of
    // another origin request it under the CORS rules.
    webkit_security_manager_register_uri_scheme_as_secure(security, std::string(kAppScheme).c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, std::string(kAppScheme).c_str());
    // Windows that keep nothing (outside pages) get none of the user's own files.
    if (storage == WebContextStorage::Persistent) {
        for (const auto& scheme : config.schemes) {
            // There is no destroy callback because the entry belongs to config. The const_cast is
            // there only to fit gpointer, and serve_custom_request puts the const back.
            webkit_web_context_register_uri_scheme(context, scheme.name.c_str(), serve_custom_request,
                                                   const_cast<CustomScheme*>(&scheme), nullptr);
            webkit_security_manager_register_uri_scheme_as_secure(security, scheme.name.c_str());
            webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.name.c_str());
        }
    }
    return context;
}

}  // namespace shell
