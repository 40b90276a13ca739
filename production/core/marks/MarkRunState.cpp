/*
 * Resets what a run has learned by assigning a default-constructed state.
 */
#include "production/core/marks/MarkRunState.h"

void MarkRunState::FreeTableMarkLists() {
    *this = MarkRunState();
}
