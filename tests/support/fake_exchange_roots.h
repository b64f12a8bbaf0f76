#pragma once

#include "fake_exchange/fake_exchange.h"
#include "net/root_certificates.h"

#include <gtest/gtest.h>

namespace test_support {

// Roots that trust the fake exchange's test CA and nothing else.
inline net::RootCertificates fake_exchange_roots(const fake_exchange::FakeExchange& fake) {
    net::RootCertificates roots;
    EXPECT_TRUE(roots.add_pem(fake.ca_pem()).ok());
    return roots;
}

}  // namespace test_support
