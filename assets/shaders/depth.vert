#version 430 core

// Depth-only pre-pass of the scene models. The position is computed exactly as the scene and lava
// shaders compute it, and declared invariant in all three, so the colour pass meets equal depths.

layout(location = 0) in vec3 aPosition;

uniform mat4 model;
uniform mat4 view;
uniform mat4 projection;

invariant gl_Position;

void main() {
    vec4 world = model * vec4(aPosition, 1.0);
    gl_Position = projection * view * world;
}
