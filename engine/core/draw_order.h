#pragma once
// What draws an object knows its place in the draw order; hit tests ask it, so the part drawn on
// top is the one a touch finds.
namespace brasslyn {

class DrawOrdered {
  public:
    virtual ~DrawOrdered() = default;
    virtual int DrawOrder() const = 0;
};

}  // namespace brasslyn
