// The two statuses a run ends with: no other is ever returned.
#pragma once

namespace frame {

inline constexpr int normal_end_status = 0;
inline constexpr int failure_status = 1;

} // namespace frame
