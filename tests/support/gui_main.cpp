/*
 * Runs the tests with one QApplication, which the sandbox encloses and outlives.
 */
#include <gmock/gmock.h>

#include <QApplication>

#include "support/sandbox.h"

int main(int argc, char** argv) {
  const velmora::test::Sandbox sandbox;
  ::testing::InitGoogleMock(&argc, argv);
  const QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
