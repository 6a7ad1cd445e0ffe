#include <gmock/gmock.h>

#include <QCoreApplication>

#include "support/sandbox.h"

int main(int argc, char** argv) {
  const velmora::test::Sandbox sandbox;
  ::testing::InitGoogleMock(&argc, argv);
  const QCoreApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
