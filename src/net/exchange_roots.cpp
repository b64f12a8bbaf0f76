/*
 * Builds the trusted roots once per process and hands out a reference to the stored result, an
 * error included. A test build adds the certificates of a file on top; with the variable unset or
 * empty, the compiled-in set stays as it is.
 */
#include "net/exchange_roots.h"

#if KELVARIN_TEST_BUILD
#include <cstdlib>
#include <fstream>
#include <sstream>
#endif

namespace net {
namespace {

#if KELVARIN_TEST_BUILD
util::Result<util::Unit> add_test_ca(RootCertificates& roots) {
    const char* path = std::getenv("KELVARIN_TEST_CA_FILE");
    if (!path || !*path) return util::Unit{};
    std::ifstream file(path);
    std::stringstream pem;
    pem << file.rdbuf();
    // A file that cannot be opened leaves the text empty, which add_pem refuses, so a wrong path
    // fails the whole load.
    return roots.add_pem(pem.str());
}
#endif

util::Result<RootCertificates> load() {
    auto roots = RootCertificates::compiled_in();
#if KELVARIN_TEST_BUILD
    if (roots) {
        if (auto added = add_test_ca(*roots); !added) return util::err(added.error());
    }
#endif
    return roots;
}

}  // namespace

const util::Result<RootCertificates>& exchange_roots() {
    static const util::Result<RootCertificates> EXCHANGE_ROOTS = load();
    return EXCHANGE_ROOTS;
}

}  // namespace net
