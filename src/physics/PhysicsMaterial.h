#pragma once

// Surface properties of a body. Where two bodies touch, each value is the average of the two (0.5 and
// 0.5 stay 0.5). Bullet has one friction coefficient: the dynamic one is used for sliding and resting
// alike; the static one is kept for the record of what the level asked for.
struct PhysicsMaterial {
    float staticFriction = 0.5f;
    float dynamicFriction = 0.5f;
    float restitution = 0.6f;
};
