#pragma once

#include "net/root_certificates.h"
#include "util/result.h"

namespace net {

// The one trust store of every exchange connection: the compiled-in public roots and, in a test
// build, the CA the fake exchange made at its start, from the file KELVARIN_TEST_CA_FILE names.
// Read on the first call; the same for the rest of the process.
const util::Result<RootCertificates>& exchange_roots();

}  // namespace net
