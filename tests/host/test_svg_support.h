// The fixture of the SVG tests: a host with every suite served and no bundle loaded, so the
// document model read and written is the host's own.
#pragma once

#include "khost/Testing.h"
#include "khost/TestingDocument.h"
#include "support/BundleHost.h"

#include <gtest/gtest.h>

#include <memory>

namespace svgtest {

template <class Base = ::testing::Test>
class HostOnly : public Base {
protected:
    void SetUp() override
    {
        khost::HostConfig config;
        config.root = kvtest::freshRoot();
        config.bundle.clear();
        host_ = std::make_unique<khost::Host>(config);
    }
    void TearDown() override
    {
        khost::testdoc::close();
        host_.reset();
    }
    std::unique_ptr<khost::Host> host_;
};

} // namespace svgtest
