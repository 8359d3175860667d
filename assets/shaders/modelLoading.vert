#version 430 core

// Scene models (maze, roof, door, crate, TV, key). Positions are in the model file's coordinates;
// "model" takes them to world space (metres, y up), "view" and "projection" to clip space.

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aTexCoords;

uniform mat4 model;
uniform mat4 view;
uniform mat4 projection;

out vec3 worldPosition;
out vec3 worldNormal;
out vec2 texCoords;

// Invariant, so that the position is worked out the same way, bit for bit, wherever these models are
// drawn: the designed frames stay exactly as they were.
invariant gl_Position;

void main() {
    vec4 world = model * vec4(aPosition, 1.0);
    worldPosition = world.xyz;
    // Inverse transpose keeps normals perpendicular under the TV's non-uniform scale.
    worldNormal = mat3(transpose(inverse(model))) * aNormal;
    texCoords = aTexCoords;
    gl_Position = projection * view * world;
}
