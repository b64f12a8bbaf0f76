#pragma once

#include <string>
#include <vector>

#include "util/result.h"

namespace fake_exchange {

// A key pair and its certificate, both PEM.
struct PemIdentity {
    std::string certificate;
    std::string private_key;
};

// What the servers present. `trusted` chains to `ca`; `wrong_name` chains to `ca` but names
// no test host; `untrusted` names the test hosts but chains to a CA nobody is given.
struct TlsIdentities {
    std::string ca_certificate;
    PemIdentity trusted;
    PemIdentity wrong_name;
    PemIdentity untrusted;
};

// Generates a fresh test CA and the three server certificates, valid for a day, for the given
// DNS names and 127.0.0.1. Nothing is written to disk.
util::Result<TlsIdentities> generate_identities(const std::vector<std::string>& host_names);

}  // namespace fake_exchange
