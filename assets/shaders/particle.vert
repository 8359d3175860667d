#version 430 core

// Fountain sparks: one 0.1 m vertical segment per particle, instanced. Particle positions are
// relative to the fountain's world origin "particleOrigin" (metres).

layout(location = 0) in vec3 aSegmentVertex;
layout(location = 1) in vec3 aParticlePosition;
layout(location = 2) in vec4 aParticleColor;

uniform vec3 particleOrigin;
uniform mat4 view;
uniform mat4 projection;

out vec4 sparkColor;

void main() {
    // The head of a spark (top vertex) is brighter than its tail.
    float head = clamp(aSegmentVertex.y / 0.1, 0.0, 1.0);
    sparkColor = vec4(aParticleColor.rgb * mix(0.6, 1.0, head), clamp(aParticleColor.a, 0.0, 1.0) * mix(0.5, 1.0, head));
    gl_Position = projection * view * vec4(particleOrigin + aParticlePosition + aSegmentVertex, 1.0);
}
