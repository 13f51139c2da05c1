// SPDX-License-Identifier: MIT
#pragma once

#include "testsupport/WindowFixture.h"

#include <QObject>

#include <memory>

namespace fomiru::test {

// A Qt Test class whose every test function gets a fresh program, shown and
// active, and loses it afterwards. A test class that needs more around each
// function calls these from its own init() and cleanup().
class WindowTest : public QObject {
    Q_OBJECT
protected:
    WindowFixture& Fixture() const { return *fixture_; }

protected slots:
    void init();
    void cleanup();

private:
    std::unique_ptr<WindowFixture> fixture_;
};

} // namespace fomiru::test
