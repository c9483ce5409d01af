// The buttons of screens 1 and 2 (elements 1 and 4): a body that is exactly
// the box the program clicks around the bar it finds, crossed by that bar, a
// band of the button's face that sticks out of the body where the box does
// not hold it. Each look gives the body its own style; the band's pixels
// where a template lies are the face's.
#pragma once

#include "tools/artgen/art_kit.h"

namespace artgen {

struct BodyStyle {
    ksim::Rgb outline;
    ksim::Rgb top, bottom;  // the body's gradient
    ksim::Rgb label;        // a label the body carries below the band
    ksim::Rgb tail;         // the fold of a band that ends beside the body
    int shadow;             // opacity 0..255 of a drop shadow right and below
};

// The picture of element 1 or 4 in a state ('n', 'h', 'p'), drawn from
// PlaceOf(element).pos on; its body is PlaceOf(element).hit.
ksim::Sprite BoxedButton(const Fonts& f, int element, char state, const BodyStyle& style);

}  // namespace artgen
