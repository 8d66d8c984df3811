#pragma once

namespace vzt {

/// The order in which waiting operations start.
enum class QueuePriority { VeryLow = -8, Low = -4, Normal = 0, High = 4, VeryHigh = 8 };

} // namespace vzt
