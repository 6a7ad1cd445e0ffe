/*
 * Tries three session bus addresses in turn; a write must fail and a read must report the store as
 * unavailable, without throwing.
 */
#include "base/secrets.h"

#include <gmock/gmock.h>

#include <QByteArray>

namespace velmora {
namespace {

TEST(Secrets, SaysSoWhenNoStoreRuns) {
  for (const char* bus : {"", "disabled:", "unix:path=/no/such/bus"}) {
    SCOPED_TRACE(bus);
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
    EXPECT_FALSE(secret_store().write("test_key", "value"));
    EXPECT_FALSE(secret_store().read("test_key").store_available);
  }
}

}  // namespace
}  // namespace velmora
