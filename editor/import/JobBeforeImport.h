#pragma once

// What an import may change of the job's layers, kept while the importer reads, so that a
// refused file leaves the job exactly as it was: the number of layers, each layer's settings
// and, when the import replaces the curves, the curves themselves (taken out of the layers
// for the import and deleted only once the file is accepted).
#include <cstdint>
#include <memory>
#include <vector>

class GCurveTree;
class Layer;
class Layers;

class JobBeforeImport {
public:
    // Keeps the layers' count and settings; with takeCurves every layer's curves are taken
    // out and kept.
    JobBeforeImport(Layers& layers, bool takeCurves);
    // Deletes the kept curves (the file was accepted: they are replaced).
    ~JobBeforeImport();
    JobBeforeImport(const JobBeforeImport&) = delete;
    JobBeforeImport& operator=(const JobBeforeImport&) = delete;

    // Puts the layers back: the layers the import appended are deleted with their curves, and
    // every earlier layer gets back its settings and, when they were taken, its curves (what
    // the import put there is deleted).
    void Restore();

private:
    Layers& layers_;
    bool curvesTaken_;
    // Per layer of the job: a layer holding its settings, and its curves when taken.
    std::vector<std::unique_ptr<Layer>> settings_;
    std::vector<std::unique_ptr<GCurveTree>> curves_;
};
