#pragma once

// The sections of a DXF file. The reader holds one object of each kind and hands every pair
// inside a section to that section's object; the classes, blocks and objects sections keep
// the base behaviour and drop all their pairs.
#include <cstdint>

struct DxfEntity;
class DxfImport;

class DxfSection {
public:
    virtual ~DxfSection() = default;
    // Handles one pair of the section; false ends the import (what was read stays).
    virtual bool ProcessPair(DxfEntity& pair);

    DxfImport* importer = nullptr;
};

class DxfClassesSection : public DxfSection {};
class DxfBlocksSection : public DxfSection {};
class DxfObjectsSection : public DxfSection {};

// Header variables are read and dropped; anything but a variable ends the import.
class DxfHeaderSection : public DxfSection {
public:
    bool ProcessPair(DxfEntity& pair) override;
};

// The entries of the LAYER table become layers, in table order; other tables are dropped.
class DxfTablesSection : public DxfSection {
public:
    bool ProcessPair(DxfEntity& pair) override;
    void Reset() { inTable = 0, layerTable = 0; }

    uint8_t inTable = 0;
    uint8_t layerTable = 0;
};

// The known entities become curves; every other entity is dropped with its pairs.
class DxfEntitiesSection : public DxfSection {
public:
    bool ProcessPair(DxfEntity& pair) override;
};
