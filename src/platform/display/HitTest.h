#pragma once

namespace platform {

class Container;
class DisplayObject;

// The topmost element under a stage point among `root`'s descendants (the
// root itself is never a target), honouring visibility, masks, mouseEnabled
// and containers that take touches as one (mouseChildren off); null if none.
DisplayObject* hitTest(const Container& root, double x, double y);

}  // namespace platform
