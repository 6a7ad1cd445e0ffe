#pragma once

#include <QTest>

namespace velmora::test {

// Runs the event loop until `condition` holds. The limit only keeps a broken test from hanging.
template <class Condition>
[[nodiscard]] bool eventually(Condition condition) {
  return QTest::qWaitFor([&] { return static_cast<bool>(condition()); }, 120'000);
}

}  // namespace velmora::test
