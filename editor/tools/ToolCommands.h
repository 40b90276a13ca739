#pragma once

// The bodies of the preparation commands on the job. Each asks its questions first (Cancel:
// no change, no undo record), then records the whole job for one undo step, changes it, marks
// the document modified and updates the views. The shell wires its menu commands to them.
class CorvaneData;

// "Tool offset" (command 32832): the warning about open curves, the "Tool Compensation"
// dialog, then the contours of the selected curves into the chosen layer.
void MakeContour(CorvaneData& data);

// "Glue Line" (command 32833): the warning about open curves, with showDialog the "Glue Line"
// dialog (without it, as for command scripts, the stored settings and a layer with an empty
// name), then the glue lines, weeding frame and spike circles.
void MakeGlueLines(CorvaneData& data, bool showDialog);

// "Optimize Curves" (command 32829): the dialog, then the selected curves smoothed, broken
// and their corners made sharp or round, in place or into a new layer.
void OptimizeCurves(CorvaneData& data);
