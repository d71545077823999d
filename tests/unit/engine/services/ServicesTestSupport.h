#pragma once
// The service tests' helpers: the shared temporary folder, log capture and file reads.
#include "support/TempDir.h"

namespace servicestest {
using testsupport::Lines;
using testsupport::LogCapture;
using testsupport::ReadAll;
using testsupport::TempDir;
}  // namespace servicestest
