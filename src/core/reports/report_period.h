#pragma once

namespace korvi::core {

// The periods of the dashboard and the period reports.
enum class ReportPeriod { day, week, month };

// The tabs of the reports screen; the first three match the periods of the same name.
enum class ReportsTab { day, week, month, year, custom };

} // namespace korvi::core
