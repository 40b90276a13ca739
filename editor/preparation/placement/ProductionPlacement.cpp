/*
 * Holds the process-wide placement; a reset assigns it a default-constructed value.
 */
#include "editor/preparation/placement/ProductionPlacement.h"

ProductionPlacement productionPlacement;

void ResetProductionSettings() {
    productionPlacement = ProductionPlacement();
}
