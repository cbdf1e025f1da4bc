#pragma once
// Where analytics reports go. The game's own sink is a local file (JsonLinesSink); tests and tools
// plug in others. A sink never throws and reports its own failures to the log.

#include "engine/analytics/AnalyticsReport.h"

namespace engine {

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void Write(const AnalyticsReport& report) = 0;
};

}  // namespace engine
