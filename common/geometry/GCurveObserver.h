#pragma once

// Told of every change of a curve's points or closed flag, whoever makes it and through
// whatever pointer, so that an owner that keeps facts read from the curve (a curve tree's
// sibling index keeps its rectangle) knows to read them again; and told when the curve is
// deleted, so that it stops using it.
class GCurve;

class GCurveObserver {
public:
    virtual void CurveChanged(GCurve& curve) = 0;
    virtual void CurveDestroyed(GCurve& curve) = 0;

protected:
    ~GCurveObserver() = default;
};
