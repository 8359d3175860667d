/*
 * Counts down the metres to the next footstep and refills by one stride each time the count
 * reaches zero.
 */
#include "game/FootstepCadence.h"

bool FootstepCadence::walked(float metres) {
    if (!(metres > 0.0f))
        return false;
    untilNextStep -= metres;
    if (untilNextStep > 0.0f)
        return false;
    untilNextStep += kStride;
    // For example, 6 m walked with 2.6 m left gives -0.8 after the refill, so a full stride is
    // set: one footstep, not a burst.
    if (untilNextStep <= 0.0f)
        untilNextStep = kStride;
    return true;
}

void FootstepCadence::stopped() {
    untilNextStep = kFirstStep;
}

void FootstepCadence::landed() {
    untilNextStep = kStride;
}
