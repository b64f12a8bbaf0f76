/*
 * Builds the Content-Security-Policy text for the app's pages. directives() lists each directive
 * with its sources, join_directives() flattens the list in that order, and
 * content_security_policy() keeps the one result for the life of the process.
 */
#include "config/content_security_policy.h"

#include "config/deployment_hosts.h"

#include <vector>

namespace config {
namespace {

struct Directive {
    std::string name;
    std::vector<std::string> sources;
};

std::string https_host(std::string_view host) { return "https://" + std::string(host); }
// In a policy the wildcard matches subdomains but not the bare domain, which is why the widget
// host and its domain's subdomains are separate entries.
std::string https_subdomains(std::string_view domain) { return "https://*." + std::string(domain); }

// A custom scheme reaches pages both as "name:" and as the origin http://name.localhost.
void add_scheme(std::vector<std::string>& sources, std::string_view scheme) {
    sources.push_back(std::string(scheme) + ":");
    sources.push_back("http://" + std::string(scheme) + ".localhost");
}

std::vector<Directive> directives() {
    const std::string widget_host = https_host(kWidgetHost);
    const std::string widget_domain = https_subdomains(kWidgetProviderDomain);

    std::vector<std::string> media = {"'self'", "blob:", "data:"};
    add_scheme(media, "qxsound");
    add_scheme(media, "asset");

    std::vector<std::string> connect = {"'self'"};
    add_scheme(connect, "ipc");
    add_scheme(connect, "qxsound");
    // The bare schemes allow connections to any host, provided they use TLS.
    connect.insert(connect.end(), {"https:", "wss:"});

    std::vector<std::string> frames;
    for (const auto domain : kExchangeDomains) frames.push_back(https_subdomains(domain));
    frames.insert(frames.end(), {widget_host, widget_domain});

    // default-src covers fetch directives not listed here, but base-uri, form-action and
    // frame-ancestors do not fall back to it and have to be written out. Browsers ignore
    // 'unsafe-inline' once a hash or nonce stands beside it, so style-src depends on being served
    // unchanged.
    return {
        {"default-src", {"'self'"}},
        {"script-src", {"'self'", widget_host, widget_domain}},
        {"style-src", {"'self'", "'unsafe-inline'", widget_host, widget_domain}},
        {"img-src", {"'self'", "data:", "blob:", "https:"}},
        {"font-src", {"'self'", "data:", "https:"}},
        {"media-src", media},
        {"connect-src", connect},
        {"frame-src", frames},
        {"worker-src", {"'self'", "blob:"}},
        {"child-src", {"'self'", "blob:"}},
        {"object-src", {"'none'"}},
        {"base-uri", {"'self'"}},
        {"form-action", {"'none'"}},
        {"frame-ancestors", {"'none'"}},
    };
}

std::string join_directives() {
    std::string policy;
    for (const auto& directive : directives()) {
        // Gives "default-src 'self'; script-src 'self' ..." with no separator at either end.
        if (!policy.empty()) policy += "; ";
        policy += directive.name;
        for (const auto& source : directive.sources) policy += ' ' + source;
    }
    return policy;
}

}  // namespace

const std::string& content_security_policy() {
    static const std::string policy = join_directives();
    return policy;
}

}  // namespace config
