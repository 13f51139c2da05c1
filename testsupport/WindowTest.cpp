// SPDX-License-Identifier: MIT
#include "testsupport/WindowTest.h"

#include <QTest>

namespace fomiru::test {

// Gives each test function its own active window; when QVERIFY fails here, Qt Test skips that
// function.
void WindowTest::init()
{
    fixture_ = std::make_unique<WindowFixture>();
    QVERIFY(fixture_->ShowActive());
}

void WindowTest::cleanup() { fixture_.reset(); }

} // namespace fomiru::test
