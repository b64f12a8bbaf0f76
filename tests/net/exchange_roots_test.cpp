#include "net/exchange_roots.h"

#include "fake_exchange/fake_exchange.h"
#include "stream/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace net {
namespace {

using namespace std::chrono_literals;

// The stream and every HTTPS client take their roots from here; a test build adds the fake's CA.
TEST(ExchangeRoots, ThePublicRootsAndTheTestCaTheTestNames) {
    fake_exchange::Scenario scenario;
    scenario.lifetime = 30s;
    auto fake = fake_exchange::FakeExchange::start(scenario);
    ASSERT_TRUE(fake.ok()) << (fake.ok() ? "" : fake.error());
    stream_test::ScratchDir dir;
    auto ca_file = (*fake)->write_ca_file(dir.root());
    ASSERT_TRUE(ca_file.ok()) << ca_file.error();
    ::setenv("KELVARIN_TEST_CA_FILE", ca_file->c_str(), 1);

    const auto& roots = exchange_roots();
    ::unsetenv("KELVARIN_TEST_CA_FILE");
    ASSERT_TRUE(roots.ok()) << roots.error();
    auto public_only = RootCertificates::compiled_in();
    ASSERT_TRUE(public_only.ok());
    EXPECT_EQ(roots->size(), public_only->size() + 1);
    EXPECT_EQ(&exchange_roots(), &roots) << "read once";
}

}  // namespace
}  // namespace net
