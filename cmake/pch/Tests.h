// The test programs' shared headers, precompiled once (see COBRANCA_PCH).
#pragma once

#include "Common.h"

#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
