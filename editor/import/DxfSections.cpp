/*
 * Decides which pairs inside a section become layers and curves. DxfImport hands over one pair at
 * a time; where a record needs more, the section or the reader it starts pulls the rest straight
 * from the importer's stream. The code-0 pair that ends such a run is pushed back, so that the
 * next record or ENDSEC passes through DxfImport again.
 */
#include "editor/import/DxfSections.h"

#include "common/core/TextCompare.h"
#include "common/geometry/GCurve.h"
#include "editor/import/DxfEntities.h"
#include "editor/import/DxfImport.h"
#include "editor/import/DxfSpline.h"

bool DxfSection::ProcessPair(DxfEntity& pair) {
    return true;
}

bool DxfHeaderSection::ProcessPair(DxfEntity& pair) {
    if (pair.code != 9) {
        return false;  // anything but a variable here is not a header we can follow
    }
    // The variable's values run up to the next variable or the end of the section.
    DxfGroupStream& stream = importer->Stream();
    DxfPairView value;
    // Without this loop the variable's first value would come back as a pair that is not a
    // variable and end the import.
    while (stream.NextPair(value)) {
        if (value.code == 0 || value.code == 9) {
            stream.UnreadPair(value);
            break;
        }
    }
    return true;
}

bool DxfTablesSection::ProcessPair(DxfEntity& pair) {
    // Each call sees one pair, so inTable and layerTable carry the place within the section from
    // call to call.
    if (inTable == 0) {
        if (pair.code != 0 || pair.value != "TABLE") {
            return true;
        }
        DxfEntity& name = importer->ScratchPair();
        if (!importer->Stream().NextGroup(name) || name.code != 2) {
            return false;
        }
        inTable = 1;
        layerTable = EqualsIgnoringCase(name.value, "LAYER") ? 1 : 0;
        return true;
    }
    if (pair.code == 0 && pair.value == "ENDTAB") {
        inTable = 0;
        return true;
    }
    // This also drops the LAYER table's own pairs before its first entry.
    if (layerTable == 0 || pair.code != 0) {
        return true;
    }
    // Within the LAYER table a code-0 pair has to start a LAYER entry or be ENDTAB; another one
    // ends the import.
    if (!EqualsIgnoringCase(pair.value, "LAYER")) {
        return false;
    }
    // An entry that fails adds no layer; its remaining pairs are dropped above.
    DxfLayer layer(*importer);
    if (layer.Read()) {
        importer->AddLayer(layer.name);
    }
    return true;
}

namespace {

enum class EntityKind {
    kNone,
    kPolyline,
    kLightweightPolyline,
    kLine,
    kArc,
    kCircle,
    kEllipse,
    kSpline
};

EntityKind entityKind(const std::string& name) {
    struct Known {
        const char* name;
        EntityKind kind;
    };
    static const Known known[] = {
        {"LINE", EntityKind::kLine},         {"LWPOLYLINE", EntityKind::kLightweightPolyline},
        {"ARC", EntityKind::kArc},           {"CIRCLE", EntityKind::kCircle},
        {"POLYLINE", EntityKind::kPolyline}, {"SPLINE", EntityKind::kSpline},
        {"ELLIPSE", EntityKind::kEllipse},
    };
    for (const Known& entry : known) {
        if (EqualsIgnoringCase(name, entry.name)) {
            return entry.kind;
        }
    }
    return EntityKind::kNone;
}

}  // namespace

bool DxfEntitiesSection::ProcessPair(DxfEntity& pair) {
    // Unknown entities need no skipping of their own: their remaining pairs arrive here one by one
    // and are dropped.
    if (pair.code != 0) {
        return true;
    }
    EntityKind kind = entityKind(pair.value);
    if (kind == EntityKind::kNone) {
        return true;  // dropped with its pairs
    }
    importer->BeginCurve(GCurve::kTypeTyped, true);
    // Stays empty for kinds other than the two polylines; EndCurve then decides by the distance
    // between the curve's ends.
    std::optional<bool> closed;
    switch (kind) {
        case EntityKind::kPolyline: {
            DxfPolyline polyline(*importer);
            polyline.Read();
            closed = polyline.IsClosed();
            break;
        }
        case EntityKind::kLightweightPolyline: {
            DxfPolyline polyline(*importer);
            polyline.ReadLightweight();
            closed = polyline.IsClosed();
            break;
        }
        case EntityKind::kLine:
            DxfLine(*importer).Read();
            break;
        case EntityKind::kArc:
            DxfArc(*importer).Read();
            break;
        case EntityKind::kCircle:
            DxfCircle(*importer).Read();
            break;
        case EntityKind::kEllipse:
            DxfEllipse(*importer).Read();
            break;
        case EntityKind::kSpline: {
            DxfSpline spline(*importer);
            spline.Read();
            // Read only gathers the arrays and adds no points. Flatten adds the vertices, or none
            // when the degree, counts and knots do not fit together.
            spline.Flatten();
            break;
        }
        case EntityKind::kNone:
            break;
    }
    // Runs after a failed point too, because this call is what discards the unfinished curve.
    importer->EndCurve(closed);
    // A point out of range drops the entity and ends the import; earlier curves stay.
    return !importer->CoordinateFailed();
}
