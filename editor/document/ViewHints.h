#pragma once

// What the views of the job are told after a change (CDocument::UpdateAllViews).
#include <cstdint>

namespace view_hints {

inline constexpr intptr_t kChanged = 0;        // layers or job changed: the default repaint
inline constexpr intptr_t kWorkArea = 1;       // the work area changed: fit it in again
inline constexpr intptr_t kRepaint = 200;      // repaint the whole drawing
inline constexpr intptr_t kRepaintRect = 201;  // repaint the rectangle passed with the hint
inline constexpr intptr_t kRefitLater = 202;   // fit the work area in at the next layout

}  // namespace view_hints
